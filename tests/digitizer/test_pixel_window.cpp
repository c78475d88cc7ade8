// The pixel engine in the digitizer window: the zoom box and scan view, the
// crosshair and its readout, the re-centring of the scan tile, the data
// pixel test at the scan point, the line thickness walk and the colour
// sampling command.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/pixel_test.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/shapes.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Every pixel tells where it is: red x, green y, blue 77.
uint32_t PatternAt(int x, int y) { return uint32_t(x & 255) << 16 | uint32_t(y & 255) << 8 | 77u; }
// The low eight bits of each coordinate are kept, so columns 256 apart look alike: in a 300 pixel
// wide picture x 0 and x 256 share a colour. Points checked against the pattern stay below 256.
QImage Pattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, 0xFF000000u | PatternAt(x, y));
    return image;
}

// Each pair is the first row of a line and its thickness, which grows downward: {97, 7} covers
// rows 97 to 103. The lines run over the full width, so a walk down any column meets them.
QImage WithLines(QSize size, std::initializer_list<std::pair<int, int>> rowsAndThicknesses, QColor colour = Qt::black) {
    QImage image = fixture::BlankImage(size);
    for (auto [row, thickness] : rowsAndThicknesses)
        fixture::DrawLine(image, {0, row}, {size.width() - 1, row}, colour, thickness);
    return image;
}

// The window is one shared instance and its settings are globals, so values carry over from test
// to test. Each test therefore sets the globals it depends on, and the window is closed after each
// one.
class PixelWindow : public test::DigitizerStartTest {
protected:
    void open(const QImage& image) {
        FV5 = 40, FV6 = 60, FV7 = 538, FV8 = 459;
        w.OpenOnPicture(std::make_shared<const Picture>(image, 24), QStringLiteral("graph.png"));
        // The layout after the first resize runs once events run.
        DoEvents(200);
    }
    // Another picture of the same size in the image holder.
    void swap(const QImage& image) { w.ImageControl1i()->SetBackdrop(std::make_shared<const Picture>(image, 24)); }
    uint32_t zoom(int u, int v) const { return w.ImageControl1()->graphics().Pixel(u, v); }
    // DCMOVE2 takes its position from VX and VY, so both must be set before the call.
    void crosshair(int x, int y) {
        VX = x;
        VY = y;
        w.DCMOVE2();
    }
    void TearDown() override {
        w.Close();
        DoEvents(0);
    }
    test::ScriptedServices services;
    FORMDIG& w = FORMDIG::instance();
};

// ---- Zoom box ----

TEST_F(PixelWindow, ZoomBoxShowsTheImageAtFullSizeAroundTheCrosshair) {
    open(Pattern({300, 200}));
    // With the crosshair on, row and column 64 of the zoom box show the line colour, and the
    // centre pixel could not be compared with the image.
    w.LINEOFF();
    crosshair(150, 100);
    // The box is 128 pixels wide with its centre at 64, so its corner is at 150 - 64 = 86 and 100
    // - 64 = 36. Box pixel (0, 127) is then image pixel (86, 163).
    EXPECT_EQ(QPoint(w.ScaleLeft, w.ScaleTop), QPoint(86, 36));
    EXPECT_EQ(zoom(64, 64), PatternAt(150, 100));
    EXPECT_EQ(zoom(0, 127), PatternAt(86, 163));
    // At the corner the zoom box is cleared first: the old view does not
    // show beyond the image, and the corner pixel sits at its centre.
    crosshair(0, 0);
    EXPECT_EQ(QPoint(w.ScaleLeft, w.ScaleTop), QPoint(-64, -64));
    EXPECT_EQ(zoom(10, 10), uint32_t(DREFCOL));
    // Box column 63 is image column -1, the last one outside the image.
    EXPECT_EQ(zoom(63, 64), uint32_t(DREFCOL));
    EXPECT_EQ(zoom(64, 64), PatternAt(0, 0));
    EXPECT_EQ(zoom(127, 127), PatternAt(63, 63));
    // One pixel inside half a zoom box of the edge still clears; at half a box it need not.
    crosshair(63, 64);
    // The corner is now at (-1, 0): box column 0 lies outside the image and column 1 shows image
    // column 0.
    EXPECT_EQ(zoom(0, 0), uint32_t(DREFCOL));
    EXPECT_EQ(zoom(1, 0), PatternAt(0, 0));
    crosshair(64, 64);
    EXPECT_EQ(zoom(0, 0), PatternAt(0, 0));
}

TEST_F(PixelWindow, ZoomCrosshairIsDrawnThroughTheCentre) {
    open(Pattern({300, 200}));
    crosshair(150, 100);
    w.LINEON();
    const uint32_t colour = w.line("Line3")->LineColor();
    EXPECT_EQ(zoom(10, 64), colour);
    EXPECT_EQ(zoom(64, 120), colour);
    // One row above the horizontal line the image shows through: 86 + 10 = 96 and 36 + 63 = 99.
    EXPECT_EQ(zoom(10, 63), PatternAt(96, 99));
    w.LINEOFF();
    EXPECT_FALSE(ControlVisible(w.line("Line3")));
    // Hiding the line must also bring back the image pixels it covered.
    EXPECT_EQ(zoom(10, 64), PatternAt(96, 100));
}

TEST_F(PixelWindow, ScanViewIsClearedAndDrawnAroundTheTileWithoutCrosshair) {
    open(Pattern({100, 100}));
    // The crosshair is turned on first so that the checks below show DPVIEW itself hiding it.
    w.LINEON();
    XA = 50, YA = 50;
    w.DPVIEW();
    EXPECT_EQ(QPoint(w.ScaleLeft, w.ScaleTop), QPoint(-14, -14));
    EXPECT_FALSE(ControlVisible(w.line("Line3")));
    EXPECT_FALSE(ControlVisible(w.line("Line4")));
    // Box pixel 127 is image pixel 127 - 14 = 113, beyond the last column, 99.
    EXPECT_EQ(zoom(127, 127), uint32_t(DREFCOL));  // an image smaller than the zoom box
    EXPECT_EQ(zoom(64, 64), PatternAt(50, 50));
}

TEST_F(PixelWindow, CrosshairArmsAndReadouts) {
    QImage image = Pattern({300, 200});
    // The readout counts y from the bottom, 199 - 154 = 45, and gives the intensity as 255 less
    // the red value, 255 - 55 = 200. The zero green and blue show that red alone decides it.
    image.setPixel(120, 154, qRgb(55, 0, 0));
    open(image);
    crosshair(0, 0);
    EXPECT_EQ(QPoint(CX, CY), QPoint(0, 0));
    // At window point (0, 0) each arm starts 8 pixels before the point along its own direction.
    EXPECT_EQ(QPoint(ControlLeft(w.control("Line1")), ControlTop(w.control("Line1"))), QPoint(0, -8));
    EXPECT_EQ(QPoint(ControlLeft(w.control("Line2")), ControlTop(w.control("Line2"))), QPoint(-8, 0));
    const struct {
        int ct, numfor;
        QString readout;
    } cases[] = {
        {1, 0, "(120,45)"},       {4, 0, "(120,45)"},         {2, 0, "(120,45),200"},
        {2, 1, "(120,45),200"},   {3, 0, "(120,45),55,0,0"},  {7, 0, "(120,45),55,0,0"},  // unknown type: unchanged
    };
    // The order of the cases matters: type 7 writes no readout, so the text expected for it is the
    // one the type 3 case left.
    for (const auto& c : cases) {
        CT = c.ct;
        NUMFOR = c.numfor;
        crosshair(120, 154);
        EXPECT_EQ(w.label("Label9")->Caption(), c.readout) << c.ct;
    }
    EXPECT_EQ(QPoint(CX, CY), QPoint(ImageToWindowX(120), ImageToWindowY(154)));
}

// ---- Re-centring the scan tile ----

TEST_F(PixelWindow, RecentringMovesTheTileOnlyNearItsEdge) {
    open(Pattern({300, 200}));
    SM = 1;
    // The tile moves once an offset reaches 63 - RS in either direction: 62 for RS 1, 53 for RS
    // 10. The cases sit on both sides of that limit.
    const struct {
        int rs, txa, tya;
        bool moved;
    } cases[] = {
        {1, 61, 0, false}, {1, 62, 0, true}, {1, -62, 0, true}, {1, 0, 62, true},
        {10, 52, 0, false}, {10, 53, 0, true}, {1, 62, -62, true},
    };
    for (const auto& c : cases) {
        RS = c.rs;
        XA = 150, YA = 100, TXA = c.txa, TYA = c.tya, DFLAG = 0;
        // A corner no view can have here: if it is still there after the call, the scan view was
        // not redrawn.
        w.ScaleLeft = -1000;
        w.DRANGE();
        SCOPED_TRACE(testing::Message() << "RS " << c.rs << ", offsets " << c.txa << "," << c.tya);
        // Moving the tile only shifts the offset into the centre; the scan point, their sum, must
        // stay the same.
        EXPECT_EQ(XA + TXA, 150 + c.txa);
        EXPECT_EQ(YA + TYA, 100 + c.tya);
        EXPECT_EQ(DFLAG2, c.moved ? 1 : 0);
        EXPECT_EQ(DFLAG, c.moved ? 1 : 0);
        if (c.moved) {
            // Each axis is folded on its own: only an offset that reached the limit becomes 0.
            EXPECT_EQ(QPoint(TXA, TYA), QPoint(std::abs(c.txa) >= 63 - c.rs ? 0 : c.txa, std::abs(c.tya) >= 63 - c.rs ? 0 : c.tya));
            EXPECT_EQ(w.ScaleLeft, XA - 64);
        } else {
            EXPECT_EQ(w.ScaleLeft, -1000);
        }
    }
}

TEST_F(PixelWindow, SemiAutomaticFollowWaitsForTheMouseAheadOfTheTrace) {
    open(Pattern({300, 200}));
    SM = 2, DLM = 1, LD = 1, RS = 1;
    // The measuring point is 100 + 5 = 105. The wait holds while VSDUM is 0 or VXT is still short
    // of that point.
    XA = 100, TXA = 5, VSDUM = 0, VSDUMCT = 0;
    bool ahead = false;
    // DRANGE does not return while it waits, so whatever ends the wait has to be scheduled before
    // the call.
    test::ActLater(30, [] { VSDUM = 1, VXT = 104; });  // behind the measuring point: still waits
    test::ActLater(80, [&] { ahead = true, VXT = 105; });
    w.DRANGE();
    EXPECT_TRUE(ahead);
    EXPECT_EQ(VSDUMCT, 1);
    // Leaving the session ends the wait.
    VSDUM = 0;
    // VXT still holds 105, but VSDUM is 0 again, so EFLAG is the only thing that can end this
    // second wait.
    test::ActLater(30, [] { EFLAG = 1; });
    w.DRANGE();
    EXPECT_EQ(EFLAG, 1);
}

// ---- Markers and delay ----

TEST_F(PixelWindow, SearchWindowAroundAPoint) {
    open(Pattern({300, 200}));
    VSW = 25, TEMP1 = 50, TEMP2 = 100;
    w.DCSHOW5();
    // Image y runs downward, so the lower limit is the larger number: 100 + 25 = 125 below and 100
    // - 25 = 75 above.
    EXPECT_EQ(MINAX, 125.0f);
    EXPECT_EQ(MAXAX, 75.0f);
    EXPECT_EQ(MINAX2, 125.0f);
    EXPECT_EQ(MAXAX2, 75.0f);
    const QWidget* lower = w.control("Imagell");
    const QWidget* upper = w.control("Imageul");
    // Both marks start 13 pixels left of the column. The lower one has its top on row 125, the
    // upper one is raised 7 pixels above row 75.
    EXPECT_EQ(QPoint(ControlLeft(lower), ControlTop(lower)), QPoint(ImageToWindowX(50) - 13, ImageToWindowY(125)));
    EXPECT_EQ(QPoint(ControlLeft(upper), ControlTop(upper)), QPoint(ImageToWindowX(50) - 13, ImageToWindowY(75) - 7));
    EXPECT_TRUE(ControlVisible(lower) && ControlVisible(upper));
}

TEST_F(PixelWindow, SpeedDelayLetsEventsRunOnlyWhenSlowed) {
    open(Pattern({300, 200}));
    bool ran = false;
    // This is due at once, so it would run during the first call if DIGDELAY let events through at
    // speed 1.
    test::ActLater(0, [&] { ran = true; });
    XDELAY = 1;
    w.DIGDELAY();
    EXPECT_FALSE(ran);
    XDELAY = 3;
    // The 20 ms delay outlasts a timer due before its end.
    bool waited = false;
    // The timer belongs to this object, which is destroyed before the flag, so a late timer cannot
    // write to a variable that is gone.
    QObject scope;
    QTimer::singleShot(15, &scope, [&] { waited = true; });
    w.DIGDELAY();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(waited);
}

// ---- The data pixel test at the scan point ----

class DataPixelWindow : public PixelWindow {
protected:
    void SetUp() override {
        open(WithLines({200, 200}, {}));
        CT = 1, ICT = 1, FC = 0, SM = 1, DTOTAL = 12, RS = 1;
        // The probe lies between the grid line's thickness, 1, and the data line's, 3, so a one
        // pixel line is filtered out and a seven pixel line is kept.
        GW1 = 3, GW2 = 1, HSW = 50;  // thickness probe 2
    }
    // The scan point (x, y) reached from a tile centre 10 pixels to its left.
    bool testAt(int x, int y) {
        // The offset of 10 is far below the re-centring limit, so a tile that has moved afterwards
        // was moved by the pixel test itself.
        XA = x - 10, YA = y, TXA = 10, TYA = 0;
        w.DPVIEW();
        return w.DGP();
    }
};

TEST_F(DataPixelWindow, GridFiltersMatchThePlainTestAndEndOnTheScanPoint) {
    QImage diagonal = fixture::BlankImage({200, 200});
    fixture::DrawLine(diagonal, {0, 0}, {199, 199}, Qt::black, 1);
    const struct {
        const char* what;
        QImage image;
        int gridFilter;
        bool data;
    } cases[] = {
        {"horizontal line, H/V filter", WithLines({200, 200}, {{100, 1}}), 4, false},
        {"diagonal line, H/V filter", diagonal, 4, true},
        {"thick line, H/V filter", WithLines({200, 200}, {{97, 7}}), 4, false},
        {"horizontal line, thickness filter", WithLines({200, 200}, {{100, 1}}), 3, false},
        {"diagonal line, thickness filter", diagonal, 3, true},
        {"thick line, thickness filter", WithLines({200, 200}, {{97, 7}}), 3, true},
    };
    // Filter 4 goes by direction and drops even the thick horizontal line; filter 3 goes by
    // thickness and keeps it. The diagonal passes both.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        swap(c.image);
        GREM = c.gridFilter;
        EXPECT_EQ(testAt(100, 100), c.data);
        EXPECT_EQ(QPoint(TXA, TYA), QPoint(0, 0));
        EXPECT_EQ(QPoint(XA, YA), QPoint(100, 100));
        const Picture plain(c.image);
        // The test without a window, given the same globals and picture, must reach the same
        // verdict.
        EXPECT_EQ(DataPixelTest(plain, DataPixelSettings::FromGlobals())(100, 100), c.data);
    }
}

TEST_F(DataPixelWindow, FiltersAreTheColourMatchBeforeScanningAndOutsideTheFollowFamilies) {
    swap(WithLines({200, 200}, {{100, 1}}));
    for (int grem : {3, 4}) {
        GREM = grem;
        // Either condition alone switches the filter off: DTOTAL 10 in mode 1, then DTOTAL 12 in
        // mode 3. The thin horizontal line, which both filters would drop, then counts as data.
        DTOTAL = 10, SM = 1;
        EXPECT_TRUE(testAt(100, 100)) << grem;
        DTOTAL = 12, SM = 3;
        EXPECT_TRUE(testAt(100, 100)) << grem;
        EXPECT_EQ(QPoint(XA, TXA), QPoint(90, 10));  // no filter: the tile stays
    }
}

TEST_F(DataPixelWindow, IntensityFilterAndTheRawRead) {
    swap(WithLines({200, 200}, {{100, 1}}, QColor(155, 155, 155)));  // intensity 100
    // The line's intensity equals the threshold TCC, so a pixel exactly at the threshold counts as
    // data.
    CT = 2, GREM = 2, TCC = 100;
    EXPECT_TRUE(testAt(50, 100));
    EXPECT_EQ(GPA, 100.0f);
    EXPECT_FALSE(testAt(50, 101));
    // Other colour types read raw channels and leave the intensity.
    CT = 3;
    // A marker value: it survives only if neither the test nor the raw read writes the intensity.
    GPA = 7;
    testAt(50, 100);
    w.DPIXEL();
    EXPECT_EQ(RGB4, 155);
    EXPECT_EQ(GPA, 7.0f);
}

TEST_F(DataPixelWindow, ScanPointOutsideTheImageReusesThePreviousRead) {
    swap(WithLines({200, 200}, {{0, 1}}));
    GREM = 1;
    EXPECT_TRUE(testAt(10, 0));
    EXPECT_TRUE(testAt(10, -1));
    EXPECT_TRUE(testAt(200, 50));
    // Column 199 is the last one inside, so this is a real read of a white pixel, and its verdict
    // is what the far outside point below repeats.
    EXPECT_FALSE(testAt(199, 50));
    EXPECT_FALSE(testAt(-100000, 50));
}

TEST_F(DataPixelWindow, StoredSymbolTest) {
    RST3 = 0;
    XA = 15, TXA = 0, YA = 35, TYA = 0;
    EXPECT_TRUE(w.DGP5());
    // One stored rectangle, columns 10 to 15 and rows 30 to 40. The point (15, 35) lies on its
    // right edge and counts as inside; column 16 is free again.
    RST3 = 1, RSL1(1) = 10, RSL2(1) = 15, RSL3(1) = 30, RSL4(1) = 40;
    EXPECT_FALSE(w.DGP5());
    EXPECT_FALSE(w.DGP5V);
    XA = 16;
    EXPECT_TRUE(w.DGP5());
}

// ---- Line thickness ----

class Thickness : public PixelWindow {
protected:
    void SetUp() override {
        open(WithLines({100, 100}, {}));
        // A key code or stop flag left by an earlier test would otherwise count as a cancel here,
        // so KK and EFLAG start at 0.
        CT = 1, ICT = 1, FC = 0, GREM = 1, SM = 1, SM2 = 1, KK = 0, EFLAG = 0;
    }
};

TEST_F(Thickness, LinesOneToFivePixelsThick) {
    // Half the thickness, rounded up, indexed by thickness: 3 gives 2 and 5 gives 3. Entry 0 is
    // not used.
    const int halves[] = {0, 1, 1, 2, 2, 3};
    for (int t = 1; t <= 5; ++t) {
        swap(WithLines({100, 100}, {{50, t}}));
        // The walk starts on blank rows, two above the line, and goes down.
        XX5 = 40, YY5 = 48;
        w.DTHICK();
        EXPECT_EQ(GW1, t);
        EXPECT_EQ(LW, halves[t]) << t;
        EXPECT_EQ(QPoint(VX, VY), QPoint(40, 50 + t));  // on the first pixel below the line
        EXPECT_EQ(EFLAG, 0);
        EXPECT_TRUE(w.Command1()->isEnabled());
    }
    EXPECT_TRUE(services.messages.isEmpty());
}

TEST_F(Thickness, ALineRunningIntoTheBottomIsNotFound) {
    // The line fills rows 97 to 99, the last of the image, so no blank pixel below it ever ends
    // the count.
    swap(WithLines({100, 100}, {{97, 3}}));
    XX5 = 40, YY5 = 95;
    // A marker value: a walk that fails must leave the earlier thickness alone.
    GW1 = 9;
    w.DTHICK();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "Data Line Not Found. Check Data Color and Flat Spot Location... ");
    EXPECT_EQ(services.messages[0].code, 48);
    EXPECT_EQ(services.messages[0].title, "Line Thickness");
    EXPECT_EQ(EFLAG, 2);
    EXPECT_EQ(GW1, 9);
    EXPECT_EQ(QPoint(VX, VY), QPoint(40, 95));
}

TEST_F(Thickness, GridPassAndItsRatioWarning) {
    swap(WithLines({100, 100}, {{30, 4}, {70, 3}}));
    GREM = 3;
    // The first point starts the walk for the data line at row 30, the second the one for the grid
    // line at row 70.
    XX5 = 20, YY5 = 28, XX5A = 60, YY5A = 68;
    w.Grid1()->AddRow({"", "", "", ""});
    DDGFL = 0;
    w.DTHICK();
    EXPECT_EQ(GW1, 4);
    EXPECT_EQ(GW2, 3);
    EXPECT_EQ(LW, 2);
    EXPECT_EQ(EFLAG, 0);
    EXPECT_EQ(DUMCT4, 0);
    EXPECT_EQ(w.Grid1()->Cell(0, 0), "FlatW");
    EXPECT_EQ(w.Grid1()->Cell(0, 1), "20");
    // The table counts y from the bottom: 99 - 28 = 71.
    EXPECT_EQ(w.Grid1()->Cell(0, 2), "71");
    EXPECT_EQ(w.Grid1()->Cell(0, 3), "4/3");
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Grid Line Filter");
    // 4 / 3 is printed as a single precision value, hence the last digit.
    EXPECT_TRUE(services.messages[0].text.startsWith("The Thickness Ratio Between the Data Line and the Grid Line is 1.3333334."));
}

TEST_F(Thickness, EscCancelsAndModesWithoutLinesSkip) {
    // The line is far below the starting row, which leaves time for Esc to arrive before the walk
    // reaches it.
    swap(WithLines({100, 100}, {{90, 2}}));
    XX5 = 40, YY5 = 10;
    GW1 = 9;
    test::ActWhen([] { return VY > 12; }, [] { KK = 27; });  // Esc once the walk from row 10 is under way
    w.DTHICK();
    EXPECT_EQ(EFLAG, 2);
    // The key is used up by the cancel, so it cannot cancel the next wait as well.
    EXPECT_EQ(KK, 0.0f);
    EXPECT_EQ(GW1, 9);
    EXPECT_LT(VY, 60);

    // The cancel left EFLAG at 2, so it is cleared first. In this mode DTHICK only sets LW to 0
    // and leaves the crosshair where it is.
    EFLAG = 0, SM2 = 4, LW = 5;
    VY = 33;
    w.DTHICK();
    EXPECT_EQ(LW, 0);
    EXPECT_EQ(VY, 33);
}

// ---- Colour sampling ----

TEST_F(PixelWindow, WhiteLineNoteOnceAndGreyscaleWarningEveryTime) {
    QImage image = WithLines({100, 100}, {});
    // Blue differs from red and green, so the pixel is not a pure grey. Its inverted channels are
    // 200, 200 and 189.
    image.setPixel(20, 20, qRgb(55, 55, 66));
    open(image);
    QBColor(15) = 0xFFFFFF;
    CT = 1, ICT = 1, TWARN1 = 0;
    crosshair(50, 50);
    w.DGP4();
    w.DGP4();
    EXPECT_EQ(FC, 0xFFFFFF);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Data Line Color");
    EXPECT_EQ(services.messages[0].code, 64);
    EXPECT_EQ(TWARN1, 1);

    CT = 2, ICT = 2;
    crosshair(20, 20);
    w.DGP4();
    w.DGP4();
    // One white line note and two greyscale warnings: TWARN1 silences the repeat of the first,
    // while nothing silences the second.
    ASSERT_EQ(services.messages.size(), 3);
    EXPECT_EQ(services.messages[2].text, "This image is possibly not grayscale. You may wish to exit and change settings...");
    EXPECT_EQ(services.messages[2].title, "Grayscale Warning");
    EXPECT_EQ(QList<int>({RGB4A, RGB5A, RGB6A}), QList<int>({200, 200, 189}));
    EXPECT_EQ(GPA, 200.0f);
}

TEST_F(PixelWindow, ColourCommandWithTheIntensityFilterSamplesDataAndGridLines) {
    QImage image = WithLines({200, 200}, {{50, 1}}, QColor(55, 55, 55));
    fixture::DrawLine(image, {0, 150}, {199, 150}, QColor(155, 155, 155));
    open(image);
    CT = 2, ICT = 2, GREM = 2;
    DD2 = QStringLiteral("Before");
    w.Panel3D1()->SetCaption(DD2);
    w.Command1()->setText(QStringLiteral("Digitize"));
    crosshair(100, 50);
    // The command waits inside its own call, so both answers are set up beforehand, each tied to
    // the prompt it belongs to.
    test::ActWhen([&] { return w.Panel3D1()->Caption().contains("the Data Line Color You Wish"); }, [] { KK = 1; });
    test::ActWhen([&] { return w.Panel3D1()->Caption().contains("Main Grid Lines"); },
                  [&] {
                      // The crosshair has to be on the grid line before KK confirms, because the
                      // sample is taken where it stands.
                      crosshair(100, 150);
                      KK = 1;
                  });
    w.ZMNUCOL_Click();
    EXPECT_EQ(RGB4A, 200);
    EXPECT_EQ(FCC, 200);
    EXPECT_EQ(GCC, 100);
    // The threshold is midway between data and grid intensity: (200 + 100) / 2 = 150.
    EXPECT_EQ(TCC, 150);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(QPointF(XX4, YY4), QPointF(100, 150));
    EXPECT_EQ(QPoint(ControlLeft(w.control("Imagecol3")), ControlTop(w.control("Imagecol3"))), QPoint(CX - 27, CY - 27));
    // The swatches show the colours as they are in the image, 55 and 155 in each channel, not the
    // inverted intensities.
    EXPECT_EQ(w.shape("Picture2")->FillColor(), 0x373737);
    EXPECT_EQ(w.shape("Picture2a")->FillColor(), 0x9B9B9B);
    // What the command changed for its wait is back.
    EXPECT_EQ(DD2, "Before");
    EXPECT_EQ(w.Panel3D1()->Caption(), "Before");
    EXPECT_EQ(w.Command1()->text(), "Digitize");
    EXPECT_TRUE(w.Command3()->isEnabled());
    EXPECT_TRUE(ControlVisible(w.line("Line3")));
    EXPECT_EQ(KK, 0.0f);
}

TEST_F(PixelWindow, GridSampleCancelledKeepsTheOldIntensityAndStillChecks) {
    open(WithLines({200, 200}, {{50, 1}}, QColor(155, 155, 155)));
    // Esc leaves the grid intensity at 80, so the threshold is (100 + 80) / 2 = 90, and the
    // difference of 20 is small enough to bring the warning.
    CT = 2, GREM = 2, FCC = 100, GCC = 80;
    crosshair(100, 50);
    test::ActWhen([&] { return w.Panel3D1()->Caption().contains("Main Grid Lines"); }, [] { KK = 27; });
    w.DGCOL();
    EXPECT_EQ(GCC, 80);
    EXPECT_EQ(TCC, 90);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Grid Line Filter");
    EXPECT_TRUE(services.messages[0].text.startsWith("The Intensity Difference Between the Data Line and the Grid Line is 20."));
}

TEST_F(PixelWindow, SwatchesWaitForAColourPointAndNameTheBackground) {
    open(WithLines({100, 100}, {}));
    w.shape("Picture2")->SetFillColor(0xFFFFFF);
    CT = 4, ICT = 3, RGB4A = 1, RGB5A = 2, RGB6A = 3;
    w.Grid1()->AddRow({"Color", "", "", ""});
    DDGCOL1 = 0;
    // Both coordinates at 0 mean that no colour point has been taken, so the swatch keeps its
    // white. One coordinate other than 0 is enough to have it painted.
    XX4 = YY4 = 0;
    w.DDRAWGRID2();
    EXPECT_EQ(w.shape("Picture2")->FillColor(), 0xFFFFFF);
    XX4 = 5;
    w.DDRAWGRID2();
    // Three different values show the byte order: RGB4A goes into the high byte and RGB6A into the
    // low one.
    EXPECT_EQ(w.shape("Picture2")->FillColor(), 0x010203);
    EXPECT_EQ(w.Grid1()->Cell(0, 0), "Back");
}

}  // namespace
}  // namespace pq
