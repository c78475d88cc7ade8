// The lesson on the sample graphs shipped beside the program: recognising a
// sample, presetting its settings, the cautions when the user changed them,
// the blinking marker on the place of the item asked for, the advice after
// each item and Show Me!, which places the whole set-up at once.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/globals_tutorial.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_tutorial.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace pq {

namespace {

// Matches the loaded image against a fixed list of sample files and keeps the result as a number
// in DEMOVAR1, 0 meaning no sample. The tables below are indexed by that number less one, so
// DEMOCHECK3 has to run before the presets, the marker, the advice and Show Me! can work.
// DEMOCHECK4 writes the preset settings, and DEMOCHECK2 later compares the current ones with them
// and only warns. DEMOARROW places the marker from the step in DEMOVAR2, while DEMOCHECK5 judges
// the item named by DEMOVAR3. DSHOWME bypasses the single steps: it corrects the required
// settings, copies one table row into the shared set-up variables and then has them drawn.
constexpr int kSamples = 5;

// The order here fixes the sample numbers. Moving a name means moving its entry in kPresets,
// kMarkers, kShowMe and kBounds, the sample numbers tested in the code, and the rows of
// SampleAxisValue.
const std::array<const char*, kSamples> kSampleFiles = {"Demo-curve.tif", "Demo-grid.jpg", "Demo-color.bmp",
                                                        "Demo-intersect.bmp", "Demo-tablet.jpg"};

struct SamplePreset {
    // Holds only the settings that differ between samples; DEMOCHECK4 sets the common ones to 1
    // itself. The rows of kPresets are filled by position, so the field order counts.
    int32_t sm2, sm, ct, grem;
};
// Sample 5, for example, gets SM2 = 9, SM = 4, CT = 2 and GREM = 1. DSHOWME takes its required CT
// from here too, but spells out GREM on its own, so a change of grem has to be made in both
// places.
constexpr std::array<SamplePreset, kSamples> kPresets = {{{1, 1, 1, 1}, {1, 1, 2, 2}, {1, 1, 3, 1}, {2, 1, 1, 1}, {9, 4, 2, 1}}};

// Marker points by tutorial step code 1..11 (rows) and sample (columns);
// {0, 0} where the item has no place on the sample.
struct Pt {
    int32_t x, y;
};
// Positions are pixels of the full image, not of the window. Step 4 on sample 2 reads
// kMarkers[3][1], which is {1941, 1083}.
constexpr Pt kMarkers[11][kSamples] = {
    {{495, 1189}, {339, 912}, {522, 872}, {226, 378}, {382, 121}},
    {{0, 0}, {373, 678}, {0, 0}, {0, 0}, {0, 0}},
    {{252, 1295}, {189, 1083}, {91, 1086}, {112, 922}, {53, 514}},
    {{1660, 1293}, {1941, 1083}, {1365, 1087}, {1712, 922}, {891, 514}},
    {{169, 1296}, {131, 1081}, {65, 1086}, {112, 922}, {53, 514}},
    {{169, 121}, {154, 273}, {66, 211}, {112, 92}, {53, 54}},
    {{251, 1262}, {196, 982}, {75, 1049}, {118, 545}, {0, 0}},
    {{924, 686}, {1567, 276}, {926, 75}, {1600, 180}, {0, 0}},
    {{1133, 1295}, {1381, 1064}, {777, 1090}, {1051, 914}, {0, 0}},
    {{1213, 1231}, {1092, 996}, {187, 1006}, {423, 193}, {0, 0}},
    {{1703, 1257}, {1962, 1003}, {1369, 1028}, {1704, 225}, {0, 0}},
};

// The set-up Show Me! stores for each sample.
struct TutorialShowMe {
    // The four axis points in image pixels, with their axis values in the next line. The values
    // repeat those SampleAxisValue offers in the step-wise entry, so the two tables must stay in
    // agreement.
    Pt x0, x1, y2, y3;
    float xv0, xv1, yv2, yv3;
    Pt colour, gridColour, flat, begin, end, lower, upper;
    // The tilt of the X axis in radians and again in degrees. For sample 1 the axis runs from
    // (250, 1295) to (1663, 1293): -2 / 1413 gives about -0.001415 radians, or -0.0811 degrees.
    // The other samples have both ends at the same y, hence 0.
    double theta, thetad;
    int32_t rgb[3], hsb[3], fcc, gcc, tcc;
};
// Rows are filled by position, so a new field must go into the same place in all five. The stored
// limits, begin and end points of samples 1 to 4 lie within kBounds, so an edit here should be
// checked against that table.
const std::array<TutorialShowMe, kSamples> kShowMe = {{
    {{250, 1295}, {1663, 1293}, {162, 1295}, {158, 121}, 0, 40, 0, 100,
     {494, 1192}, {0, 0}, {1221, 1220}, {250, 1258}, {1705, 1258}, {1141, 1289}, {935, 677},
     -0.0014154270, -0.08109801, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
    {{190, 1084}, {1942, 1084}, {123, 1081}, {151, 272}, 0, 20, 0, 100,
     {341, 915}, {373, 678}, {1101, 996}, {196, 984}, {1971, 1000}, {1393, 1063}, {1569, 275},
     0, 0, {83, 83, 83}, {0, 0, 0}, 254, 83, 168},
    {{92, 1088}, {1365, 1088}, {63, 1085}, {63, 210}, -50, 20, 0, 4,
     {524, 869}, {0, 0}, {194, 995}, {72, 1051}, {1370, 1030}, {784, 1083}, {928, 75},
     0, 0, {187, 98, 84}, {8, 55, 73}, 0, 0, 0},
    {{112, 922}, {1712, 922}, {112, 922}, {112, 92}, 0, 8, 0, 2.5f,
     {231, 372}, {0, 0}, {424, 194}, {116, 551}, {1708, 227}, {1052, 906}, {1609, 177},
     0, 0, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
    {{51, 514}, {891, 514}, {53, 514}, {53, 54}, 0, 8, 0, 2.5f,
     {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
     0, 0, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
}};

QString Advice(const QString& first, const QString& paragraph) {
    return first + kCr + kCr + paragraph + kCr + kCr +
           QStringLiteral("If setup difficulties occur, you may wish to exit the digitizing process and re-start this image.");
}

// The bound is exclusive: with centre 50, the values 31 to 69 pass and 30 or 70 do not.
bool Near(int32_t value, int32_t centre) { return std::abs(value - centre) < 20; }
// Tests the picked colour, not the curve itself. The colour Show Me! stores for sample 3, {8, 55,
// 73}, passes with differences of 0, 5 and 7.
bool PickedRed() { return Near(HSB4A, 8) && Near(HSB5A, 50) && Near(HSB6A, 80); }
// Differs from PickedRed only in the HSB4A window, 190 to 228 against -11 to 27. The windows do
// not overlap, so both can never be true at once.
bool PickedBlue() { return Near(HSB4A, 209) && Near(HSB5A, 50) && Near(HSB6A, 80); }

}  // namespace

void FORMDIG::DEMOCHECK3() {
    helpers_.Guarded([] {
        // Cleared first, so an image that matches no sample leaves 0 and not the number of the one
        // before.
        DEMOVAR1 = 0;
        DEMOVAR5 = fileroot;
        // Both sides are put in upper case, so the case of the path does not matter. The folder
        // counts, though: a sample copied elsewhere than fileroot is not recognised.
        const QString loaded = PCXNAME.toUpper();
        // The number is the index plus one: Demo-color.bmp at index 2 becomes sample 3.
        for (int k = 0; k < kSamples; ++k)
            if (loaded == (DEMOVAR5 + QLatin1String(kSampleFiles[k])).toUpper()) DEMOVAR1 = k + 1;
    });
}

void FORMDIG::DEMOCHECK4() {
    helpers_.Guarded([] {
        // Another image keeps its settings as they are; only the delay below is looked at for it.
        if (DEMOVAR1 >= 1 && DEMOVAR1 <= kSamples) {
            const SamplePreset& p = kPresets[DEMOVAR1 - 1];
            SM2 = p.sm2;
            SM = p.sm;
            CT = p.ct;
            GREM = p.grem;
            SETM = PS = PA = LL = LD = LA = RS = 1;
            // MLM is written for sample 4 alone, and PAM and AUTOM for sample 5 alone. On the
            // other samples they keep whatever value they had.
            if (DEMOVAR1 == 4) MLM = 2;
            if (DEMOVAR1 == 5) PAM = AUTOM = 1;
        }
        // Stands outside the sample test, so a zero delay becomes 2 for any image; a delay already
        // chosen is kept.
        if (XDELAY == 0) XDELAY = 2;
    });
}

// Warns without resetting anything. The checks are independent, so several changed settings bring
// several boxes in turn. There is no test for DEMOVAR1 = 0, and the scale, direction, colour and
// grid checks would then still speak of a sample, so it is meant to be called with one loaded.
void FORMDIG::DEMOCHECK2() {
    helpers_.Guarded([] {
        DoEventsOnce();
        const auto caution = [](const QString& title, const QString& text) { MBDUM = MsgBox(text, 48, title); };
        // The words put in for %1 carry their own trailing space: "color " gives "pre-defined
        // color setup locations", and an empty string gives "pre-defined setup locations".
        const QString changed = QStringLiteral(
            "The pre-defined %1setup locations may not completely apply to this image due to these changes, and "
            "will have to be altered by the user during the setup process.");
        if (PS != 1)
            caution(QStringLiteral("Scale Change"),
                    QStringLiteral("The sample image is graphed on a linear scale.  Using a logarithmic scale for this "
                                   "demo graph will give inaccurate digitizing results."));
        if (LD != 1)
            caution(QStringLiteral("Line Follow Direction Change"),
                    Advice(QStringLiteral("The default Line Follow Direction for this sample image was changed."),
                           QStringLiteral("The setup process for this demo image assumes the Line Follow Direction as "
                                          ">> Left to Right >>.  The pre-defined Start and End setup locations may not "
                                          "completely apply to this image due to these changes, and will have to be "
                                          "altered by the user during the setup process.")));
        // Only CT 4 is reported; a change among the other colour types passes without a caution.
        if (CT == 4)
            caution(QStringLiteral("Color Type Change"),
                    Advice(QStringLiteral("The default Color Type for this sample image was changed."),
                           QStringLiteral("The setup process for this demo image assumes a non-background type image.  ") +
                               changed.arg(QStringLiteral("color "))));
        // This check and the next split the samples between them, because sample 2 is preset to
        // GREM 2 and the others to 1. At most one of the two boxes appears.
        if (DEMOVAR1 != 2 && GREM != 1)
            caution(QStringLiteral("Grid Line Filter Change"),
                    Advice(QStringLiteral("The default Grid Line Filter for this sample image was changed."),
                           QStringLiteral("The setup process for this demo image assumes no Grid Line Filter.  ") +
                               changed.arg(QStringLiteral("grid line "))));
        if (DEMOVAR1 == 2 && GREM != 2)
            caution(QStringLiteral("Grid Line Filter Change"),
                    Advice(QStringLiteral("The default Grid Line Filter for this sample image was changed."),
                           QStringLiteral("The setup process for this demo image assumes a Grayscale Grid Line "
                                          "Filter.  ") +
                               changed.arg(QStringLiteral("grid line "))));
        if (DEMOVAR1 == 4 && MLM != 2)
            caution(QStringLiteral("Multi-Line Method Change"),
                    Advice(QStringLiteral("The default Multi-line Method for this sample image was changed."),
                           QStringLiteral("The setup process for this demo image assumes a Multi-line Method of "
                                          "Overlap Search with Auto Pause.  ") +
                               changed.arg(QStringLiteral("multi-line "))));
        if (DEMOVAR1 == 5 && PAM != 1)
            caution(QStringLiteral("Point Assignment Method Change"),
                    Advice(QStringLiteral("The default Point Assignment Method for this sample image was changed."),
                           QStringLiteral("The setup process for this demo image assumes a Point Assignment Method "
                                          "of Crosshair Position.  ") +
                               changed.arg(QString())));
    });
}

void FORMDIG::DEMOARROW() {
    helpers_.Guarded([this] {
        // Zero stands for no place, so a step or sample outside the table ends up like an empty
        // table entry.
        DEMOVARX = DEMOVARY = 0;
        if (DEMOVAR2 >= 1 && DEMOVAR2 <= 11 && DEMOVAR1 >= 1 && DEMOVAR1 <= kSamples) {
            const Pt p = kMarkers[DEMOVAR2 - 1][DEMOVAR1 - 1];
            DEMOVARX = p.x;
            DEMOVARY = p.y;
        }
        Canvas* marker = canvas(QStringLiteral("Imagedem"));
        // Guards the divisions below while no image size is known.
        if (iWidth > 0 && iDepth > 0) {
            // Scales the image pixel to the displayed size and adds the picture's offset. With
            // DEMOVARX 495, iWidth 1980, SSX 990 and CXF 0 this gives 247.5, rounded to 248. The
            // cast to double keeps the fraction, which an integer division would lose.
            const double left = static_cast<double>(DEMOVARX) / iWidth * SSX + CXF;
            const double top = static_cast<double>(DEMOVARY) / iDepth * SSY + CYF;
            // The offsets put the marked point 2 right of and 32 below the marker's top left
            // corner.
            MoveControl(marker, static_cast<int>(std::lround(left)) - 2, static_cast<int>(std::lround(top)) - 32);
        }
        // A step without a place on the sample takes neither branch, so visibility and timer stay
        // as they were; only step 0 switches the marker off.
        if (DEMOVAR2 >= 1 && DEMOVARX >= 1 && DEMOVARY >= 1) {
            marker->setVisible(true);
            marker->raise();
            Timer2()->SetPeriod(500);
            Timer2()->SetMode(2);
        } else if (DEMOVAR2 == 0) {
            marker->setVisible(false);
            Timer2()->SetMode(0);
        }
    });
}

void FORMDIG::DEMOCHECK5() {
    helpers_.Guarded([] {
        DoEventsOnce();
        // Goes between the two halves of a warning, so it must be set before any of the lambdas
        // below runs. With SETM 2 the text reads "You May Wish to Backup and Select...".
        CC = SETM == 2 ? QStringLiteral("Backup and ") : QString();
        const auto warn = [](const QString& first, const QString& closing) {
            MBDUM = MsgBox(first + CC + closing, 48, QStringLiteral("Sample Image Setup Warning"));
        };
        const auto colour = [&](const QString& should) {
            warn(QStringLiteral("The Data Line Color for this Sample Image Should be %1. You May Wish to ").arg(should),
                 QStringLiteral("Select the Data Line Color Again..."));
        };
        const auto begin = [&] {
            warn(QStringLiteral("The Begin Icon Location for this Sample Image Should be at the Left End of the Data "
                                "Line. You May Wish to "),
                 QStringLiteral("Select the Begin Icon Location Again..."));
        };
        const auto upper = [&] {
            warn(QStringLiteral("The Upper Limit Icon Location for this Sample Image Should be Above the Top of the "
                                "Highest Point on the Data Line. You May Wish to "),
                 QStringLiteral("Select the Upper Limit Icon Location Again..."));
        };
        const auto lower = [&] {
            warn(QStringLiteral("The Lower Limit Icon Location for this Sample Image Should be Below the Bottom of the "
                                "Lowest Point on the Data Line. You May Wish to "),
                 QStringLiteral("Select the Lower Limit Icon Location Again..."));
        };
        const auto end = [&] {
            warn(QStringLiteral("The End Icon Location for this Sample Image Should be at the Right End of the Data "
                                "Line. You May Wish to "),
                 QStringLiteral("Select the End Icon Location Again..."));
        };
        // Begin x at most, upper limit y at most, lower limit y at least, end x at least.
        struct Bounds {
            float begin, upper, lower, end;
        };
        // One row for each of samples 1 to 4. Image y grows downward, so "above the curve" means a
        // small y: on sample 1 an upper limit at 677 passes and one at 720 brings the warning.
        constexpr Bounds kBounds[4] = {{450, 707, 1273, 1300}, {530, 317, 1037, 1800}, {500, 172, 1060, 1200},
                                       {375, 305, 896, 1510}};
        // Sample 5 has no row, so this return also keeps the index below in range.
        if (DEMOVAR1 < 1 || DEMOVAR1 > 4) return;
        const Bounds& b = kBounds[DEMOVAR1 - 1];
        switch (DEMOVAR3) {
        case 1:
            // The colour is judged only while CT still has the sample's preset value; after a
            // change of colour type these tests would not fit, and nothing is said.
            if ((DEMOVAR1 == 1 || DEMOVAR1 == 4) && CT == 1 && FC != QBColor(0))
                colour(QStringLiteral("Black"));
            else if (DEMOVAR1 == 2 && CT == 2 && GREM == 2 && FCC < 200)
                colour(QStringLiteral("Dark Gray or Black"));
            else if (DEMOVAR1 == 3 && CT == 3 && !PickedRed() && !PickedBlue())
                colour(QStringLiteral("Either Red or Blue"));
            break;
        case 2:
            // 50 and 120 themselves are accepted. Show Me! stores 83.
            if (DEMOVAR1 == 2 && CT == 2 && GREM == 2 && (GCC < 50 || GCC > 120))
                warn(QStringLiteral("The Grid Line Color for this Sample Image Should be Medium Gray. You May Wish to "),
                     QStringLiteral("Select the Grid Line Color More Carefully..."));
            break;
        case 7:
            // Begin at the left and end at the right hold only for the left-to-right direction, so
            // with another LD this check and the one for step 11 are silent.
            if (LD == 1 && XAB > b.begin) begin();
            break;
        case 8:
            if (MAXAX > b.upper) upper();
            break;
        case 9:
            // Sample 3 has a red and a blue curve reaching down to different depths, so the limit
            // follows the picked colour. A lower limit at y 1070 is accepted for red but warned
            // about for blue. With neither colour picked there is no check.
            if (DEMOVAR1 != 3) {
                if (MINAX < b.lower) lower();
            } else if (PickedRed()) {
                if (MINAX < 1060) lower();
            } else if (PickedBlue()) {
                if (MINAX < 1084) lower();
            }
            break;
        case 11:
            if (LD == 1 && XXAMAX < b.end) end();
            break;
        default:
            break;
        }
    });
}

void Command9_Action(FORMDIG& w) {
    // DSHOWME catches its errors itself and also returns normally when the user declines, so the
    // focus is moved in those cases as well.
    DSHOWME(w);
    w.Picture1()->setFocus();
}

void DSHOWME(FORMDIG& w) {
    try {
        // Without a sample there is no table row to place; the user gets a message, and the set-up
        // stays untouched.
        if (DEMOVAR1 < 1 || DEMOVAR1 > kSamples) {
            MBDUM = MsgBox(
                QStringLiteral("The built-in context help and the tutorial on the sample images may not be enough to "
                               "set up an image of your own.  When you have difficulties with your image, the makers "
                               "of PLOTQUARRY will gladly help you directly: send the image by e-mail with a short "
                               "note on what you would like to digitize.") +
                    kCr + kCr +
                    QStringLiteral("PLOTQUARRY Support") + kCr + QStringLiteral("E-mail: support@plotquarry.example"),
                64, QStringLiteral("Show Me!"));
            return;
        }
        // A non-zero SHOWLOOP skips the question and places the set-up at once.
        if (SHOWLOOP == 0) {
            MBDUM = MsgBox(QStringLiteral("This Feature Will Automatically Place the Setup Icons on the Sample Image, "
                                          "and Enter the Corresponding Setup Values..."),
                           33, QStringLiteral("Show Me!"));
            // Leaves before any setting or coordinate has been written, so declining changes
            // nothing in the set-up.
            if (MBDUM == 2) return;
        }
        // The two flags collect the outcome of all the tests below, so the user sees at most one
        // box of each kind however many settings differ.
        TEMP88 = 0;
        TEMP89 = 0;
        // Corrects a setting that the stored coordinates depend on, and notes that it did. It
        // takes a reference for that reason; prefer takes a copy and only notes the difference.
        const auto require = [](int32_t& setting, int32_t value) {
            if (setting != value) {
                setting = value;
                TEMP88 = 1;
            }
        };
        const auto prefer = [](int32_t setting, int32_t value) {
            if (setting != value) TEMP89 = 1;
        };
        require(SETM, 1);
        require(CT, kPresets[DEMOVAR1 - 1].ct);
        require(PS, 1);
        require(PR, 0);
        prefer(PA, 1);
        prefer(LL, 1);
        require(GREM, DEMOVAR1 == 2 ? 2 : 1);
        prefer(LD, 1);
        prefer(LA, 1);
        if (TEMP88 == 1)
            MBDUM = MsgBox(QStringLiteral("Some of the Required Setup Options were Changed by the User and Do Not Match "
                                          "the Values Required for the Show Me Feature to Work Properly.  These Setup "
                                          "Options have Been Changed to Match their Original Values..."),
                           64, QStringLiteral("Caution! Required Setup Values"));
        if (TEMP89 == 1)
            MBDUM = MsgBox(QStringLiteral("Some of the Optional Setup Options were Changed by the User and Do Not Match "
                                          "the Values for the Show Me Feature to Work Ideally.  These Optional Setup "
                                          "Values Have Not Been Changed, and have Remained at their User Selected "
                                          "Values..."),
                           64, QStringLiteral("Caution! Optional Setup Values"));

        const TutorialShowMe& s = kShowMe[DEMOVAR1 - 1];
        const auto put = [](float& x, float& y, Pt p) {
            x = static_cast<float>(p.x);
            y = static_cast<float>(p.y);
        };
        // These are the same variables the icon drops and DIGNUM2 work on, so the points can be
        // edited afterwards as if placed by hand. DIGNUM2 takes (0, 0) as not placed.
        put(XX0, YY0, s.x0);
        put(XX1, YY1, s.x1);
        put(XX2, YY2, s.y2);
        put(XX3, YY3, s.y3);
        XV0 = s.xv0;
        XV1 = s.xv1;
        YV2 = s.yv2;
        YV3 = s.yv3;
        // From here on sample 5 stores zeros, which also clears what an earlier set-up left in
        // these variables.
        put(XX4, YY4, s.colour);
        put(XX4A, YY4A, s.gridColour);
        put(XX5, YY5, s.flat);
        put(XAB, YAB, s.begin);
        put(XXAMAX, YYAMAX, s.end);
        // The second variable takes the y: MINAX becomes 1289 on sample 1. That y, not MINAXX, is
        // what DEMOCHECK5 compares with its limit.
        put(MINAXX, MINAX, s.lower);
        put(MAXAXX, MAXAX, s.upper);
        THETA = static_cast<float>(s.theta);
        THETAD = static_cast<float>(s.thetad);
        RGB4A = s.rgb[0];
        RGB5A = s.rgb[1];
        RGB6A = s.rgb[2];
        HSB4A = s.hsb[0];
        HSB5A = s.hsb[1];
        HSB6A = s.hsb[2];
        FCC = s.fcc;
        GCC = s.gcc;
        TCC = s.tcc;
        FC = BC = 0;
        // The table has no values for the items from here to the polar points, so they are zeroed
        // to keep leftovers of an earlier set-up out of the new one.
        XX5A = YY5A = XX6 = YY6 = 0;
        XXAMAX1 = XXAMAX2 = 0;
        XARMAX = YARMAX = XARMIN = YARMIN = 0;
        MAXAX2 = 0;
        LW = GW1 = GW2 = 0;
        PXX0 = PYY0 = PXV0 = PYV0 = PXX1 = PYY1 = PXV1 = PYV1 = 0;
        // The drawing calls get no values passed and so come last, once the shared variables are
        // complete.
        w.DDRAWGRID();
        w.DDRAWGRID2();
        w.DDRAWICON1();
    } catch (...) {
        // Nothing is rolled back here: settings and points written before the error keep their new
        // values.
        w.DERROR();
    }
}

}  // namespace pq
