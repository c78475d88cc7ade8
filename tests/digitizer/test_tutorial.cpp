// The lesson on the sample graphs: recognition, presets, the advice after
// each item, the marker, Show Me! on the real sample images, and the
// sample chooser.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/globals_tutorial.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_tutorial.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/picture/loader.h"
#include "support/sample_chooser_script.h"
#include "support/scripted_services.h"
#include "tutorial/formdem1.h"
#include "digitizer_start.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

// The settings and positions these tests write are process-wide globals, so SetUp puts the shared
// ones back to a known start: the program folder as file root, colour 0 black and the rest white,
// the show loop off. The services member records the messages raised and hands out queued answers,
// so a test can count messages and choose replies.
class Tutorial : public test::DigitizerStartTest {
protected:
    void SetUp() override {
        fileroot = test::ProgramFolder();
        for (int i = 0; i < 16; ++i) QBColor(i) = i == 0 ? 0x000000 : 0xFFFFFF;
        SHOWLOOP = 0;
        PR = 0;
    }
    test::ScriptedServices services;
};

// The table fixes three rules: letter case in the file name does not matter, the file must lie
// directly in the program folder, and the whole name must match. "elsewhere/Demo-curve.tif" and
// "Demo-curve copy.tif" therefore both give 0.
TEST_F(Tutorial, RecognisesTheSamplesInTheProgramFolderOnly) {
    FORMDIG& w = FORMDIG::instance();
    const struct {
        QString path;
        int32_t sample;
    } cases[] = {
        {test::ProgramFolder() + "Demo-curve.tif", 1},     {test::ProgramFolder() + "demo-grid.JPG", 2},
        {test::ProgramFolder() + "DEMO-COLOR.BMP", 3},     {test::ProgramFolder() + "Demo-intersect.bmp", 4},
        {test::ProgramFolder() + "Demo-tablet.jpg", 5},    {test::ProgramFolder() + "elsewhere/Demo-curve.tif", 0},
        {test::ProgramFolder() + "Demo-curve copy.tif", 0},
    };
    for (const auto& c : cases) {
        PCXNAME = c.path;
        // 9 is neither a sample number nor the 0 for no match, so either result proves that
        // DEMOCHECK3 wrote the variable. Without it a leftover from the previous case could pass.
        DEMOVAR1 = 9;
        w.DEMOCHECK3();
        EXPECT_EQ(DEMOVAR1, c.sample) << c.path.toStdString();
    }
    w.Close();
}

// Row k - 1 of the table belongs to sample k. Sample 4 is the one with MLM 2, and sample 5 the one
// with PAM and AUTOM at 1.
TEST_F(Tutorial, PresetsSuitEachSample) {
    FORMDIG& w = FORMDIG::instance();
    const struct {
        int32_t sm2, sm, ct, grem, mlm, pam, autom;
    } expected[5] = {{1, 1, 1, 1, 3, 3, 2}, {1, 1, 2, 2, 3, 3, 2}, {1, 1, 3, 1, 3, 3, 2}, {2, 1, 1, 1, 2, 3, 2},
                     {9, 4, 2, 1, 3, 1, 1}};
    for (int k = 1; k <= 5; ++k) {
        DEMOVAR1 = k;
        // The settings checked for 1 start at 2 or 5 and XDELAY starts at 0, so the values found
        // later must come from DEMOCHECK4. MLM, PAM and AUTOM start at 3, 3 and 2, which most rows
        // expect as well; the rows for samples 4 and 5 are the ones that show these being changed.
        SETM = PS = PA = LL = LD = LA = 2, RS = 5, MLM = 3, PAM = 3, AUTOM = 2, XDELAY = 0;
        w.DEMOCHECK4();
        const auto& e = expected[k - 1];
        EXPECT_EQ(SM2, e.sm2);
        EXPECT_EQ(SM, e.sm);
        EXPECT_EQ(CT, e.ct);
        EXPECT_EQ(GREM, e.grem);
        EXPECT_EQ(MLM, e.mlm);
        EXPECT_EQ(PAM, e.pam);
        EXPECT_EQ(AUTOM, e.autom);
        for (int32_t v : {SETM, PS, PA, LL, LD, LA, RS}) EXPECT_EQ(v, 1);
        EXPECT_EQ(XDELAY, 2);
    }
    EXPECT_TRUE(services.messages.isEmpty());
    w.Close();
}

// Each advice boundary, one pixel or one step on either side.
TEST_F(Tutorial, AdviceBoundaries) {
    FORMDIG& w = FORMDIG::instance();
    struct Case {
        int32_t sample, item;
        // Called with false first and then true. It writes the globals that DEMOCHECK5 reads, so
        // the same row gives the last quiet value and the first one that warns.
        std::function<void(bool)> set;  // true: just past the boundary
        const char* start;
    };
    // Holds a reference to the global and copies of both values, so the returned function can
    // outlive this call. The bad value may lie on either side: XAB warns above its limit (450
    // quiet, 451 not), MINAX below it (1273 quiet, 1272 not).
    const auto at = [](float& v, float ok, float bad) { return [&v, ok, bad](bool past) { v = past ? bad : ok; }; };
    // Ignores its flag, because the colour here is a condition and not the thing tested. On sample
    // 3 the limit for item 9 depends on the curve's colour: 8/55/73 goes with 1060, and 208/50/80
    // with 1084.
    const auto colourHsb = [](int32_t h, int32_t s, int32_t b) {
        return [h, s, b](bool) { HSB4A = h, HSB5A = s, HSB6A = b; };
    };
    // Colour limits can have two sides: a grid colour GCC of 50 to 120 is quiet while 49 and 121
    // warn, hence two rows for it. Rows that depend on CT or GREM set them themselves, since
    // values left by earlier rows are not cleared in between.
    const std::vector<Case> cases = {
        {1, 7, at(XAB, 450, 451), "The Begin"},      {1, 8, at(MAXAX, 707, 708), "The Upper"},
        {1, 9, at(MINAX, 1273, 1272), "The Lower"},  {1, 11, at(XXAMAX, 1300, 1299), "The End"},
        {2, 7, at(XAB, 530, 531), "The Begin"},      {2, 8, at(MAXAX, 317, 318), "The Upper"},
        {2, 9, at(MINAX, 1037, 1036), "The Lower"},  {2, 11, at(XXAMAX, 1800, 1799), "The End"},
        {3, 7, at(XAB, 500, 501), "The Begin"},      {3, 8, at(MAXAX, 172, 173), "The Upper"},
        {3, 11, at(XXAMAX, 1200, 1199), "The End"},  {4, 7, at(XAB, 375, 376), "The Begin"},
        {4, 8, at(MAXAX, 305, 306), "The Upper"},    {4, 9, at(MINAX, 896, 895), "The Lower"},
        {4, 11, at(XXAMAX, 1510, 1509), "The End"},
        {1, 1, [](bool past) { CT = 1, FC = past ? 0x010101 : 0; }, "The Data Line Color"},
        {2, 1, [](bool past) { CT = 2, GREM = 2, FCC = past ? 199 : 200; }, "The Data Line Color"},
        {2, 2, [](bool past) { CT = 2, GREM = 2, GCC = past ? 49 : 50; }, "The Grid Line Color"},
        {2, 2, [](bool past) { CT = 2, GREM = 2, GCC = past ? 121 : 120; }, "The Grid Line Color"},
        {3, 1, [](bool past) { CT = 3, HSB4A = past ? 355 : 8, HSB5A = 55, HSB6A = 73; }, "The Data Line Color"},
        {3, 9, [&](bool past) { colourHsb(8, 55, 73)(past), MINAX = past ? 1059 : 1060; }, "The Lower"},
        {3, 9, [&](bool past) { colourHsb(208, 50, 80)(past), MINAX = past ? 1083 : 1084; }, "The Lower"},
    };
    for (const Case& c : cases) {
        for (bool past : {false, true}) {
            services.messages.clear();
            // LD 1 and SETM 1 are the plain case: LD 2 would silence the begin and end advice, and
            // SETM 2 would add the sentence about backing up that the last check in the loop rules
            // out.
            DEMOVAR1 = c.sample, DEMOVAR3 = c.item, LD = 1, SETM = 1;
            c.set(past);
            w.DEMOCHECK5();
            if (!past) {
                EXPECT_TRUE(services.messages.isEmpty()) << c.sample << "/" << c.item;
                continue;
            }
            // ASSERT and not EXPECT, because the lines below read message 0 and an empty list has
            // none.
            ASSERT_EQ(services.messages.size(), 1) << c.sample << "/" << c.item;
            EXPECT_EQ(services.messages[0].title, "Sample Image Setup Warning");
            EXPECT_TRUE(services.messages[0].text.startsWith(QLatin1String(c.start)));
            EXPECT_FALSE(services.messages[0].text.contains("Backup and "));
        }
    }
    // Step-wise set-up asks to back up; right-to-left following never
    // warns about begin and end; the tablet sample never warns.
    services.messages.clear();
    // 900 is far beyond the limit of 450 for the begin point on sample 1, so the warning is
    // certain and the ending of its text is what gets tested.
    DEMOVAR1 = 1, DEMOVAR3 = 7, SETM = 2, XAB = 900;
    w.DEMOCHECK5();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_TRUE(services.messages[0].text.endsWith("You May Wish to Backup and Select the Begin Icon Location Again..."));
    services.messages.clear();
    // XAB is still 900, so the change of direction alone has to silence the warning.
    LD = 2;
    w.DEMOCHECK5();
    // LD goes back to 1 so that direction cannot be the reason for silence. With XAB at 900 and
    // MAXAX at 9000, items 7 and 8 would warn on sample 1. The empty list below covers this loop
    // and the LD 2 call together.
    DEMOVAR1 = 5, LD = 1, MAXAX = 9000;
    for (int item = 1; item <= 11; ++item) DEMOVAR3 = item, w.DEMOCHECK5();
    EXPECT_TRUE(services.messages.isEmpty());
    w.Close();
}

TEST_F(Tutorial, ChangedPresetsAreCautionedInOrder) {
    FORMDIG& w = FORMDIG::instance();
    // Compared with the presets of sample 4, PS, LD, CT, GREM and MLM differ and PAM agrees at 3.
    // That is why five titles are expected and nothing follows the one for the multi-line method.
    DEMOVAR1 = 4, PS = 2, LD = 2, CT = 4, GREM = 2, MLM = 1, PAM = 3;
    w.DEMOCHECK2();
    QStringList titles;
    for (const auto& m : services.messages) titles << m.title;
    EXPECT_EQ(titles, QStringList({"Scale Change", "Line Follow Direction Change", "Color Type Change",
                                   "Grid Line Filter Change", "Multi-Line Method Change"}));
    services.messages.clear();
    // Colour type 2 and grid filter 2 are the presets of sample 2, so values that would draw
    // cautions on sample 4 are accepted here: the comparison is made per sample.
    DEMOVAR1 = 2, PS = 1, LD = 1, CT = 2, GREM = 2;
    w.DEMOCHECK2();
    EXPECT_TRUE(services.messages.isEmpty());
    w.Close();
}

// Show Me! on each real sample image: the preset values raise no caution,
// the points land inside the image, and the icons are placed.
class ShowMeOnSamples : public Tutorial, public ::testing::WithParamInterface<int> {};

// Follows the order of a real session: open the picture, recognise it from its path, load its
// presets, then press Show Me!. Each step feeds the next, as DEMOCHECK4 and the button both work
// from the DEMOVAR1 that DEMOCHECK3 sets.
TEST_P(ShowMeOnSamples, PlacesTheSampleSetUp) {
    const int k = GetParam();
    const QString path = test::ProgramFolder() + SampleImageFiles()[k - 1];
    const PictureLoad loaded = LoadPictureFile(path);
    ASSERT_NE(loaded.picture, nullptr);
    FV5 = 20, FV6 = 20, FV7 = 900, FV8 = 700;
    FORMDIG& w = FORMDIG::instance();
    w.OpenOnPicture(loaded.picture, path);
    DoEvents(50);
    PCXNAME = path;
    w.DEMOCHECK3();
    ASSERT_EQ(DEMOVAR1, k);
    w.DEMOCHECK4();
    // Drops anything said while opening, so the count of one below covers the button alone. A
    // second message would be a caution, meaning that presets and Show Me! disagree.
    services.messages.clear();
    Command9_Action(w);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Show Me!");
    EXPECT_EQ(TEMP88, 0);
    EXPECT_EQ(TEMP89, 0);
    const float xv1[5] = {40, 20, 20, 8, 8}, yv3[5] = {100, 100, 4, 2.5f, 2.5f};
    EXPECT_EQ(XV1, xv1[k - 1]);
    EXPECT_EQ(YV3, yv3[k - 1]);
    EXPECT_GT(XX1, XX0);
    // Pixel rows count from the top, so the upper end of the Y axis has the smaller number.
    EXPECT_LT(YY3, YY2);
    // Sample 1 is the one whose axes are expected to be tilted. THETAD is the same angle in
    // degrees: -0.001415427 times 180/pi is about -0.081098. Both are compared with a tolerance
    // because they come from floating-point work.
    if (k == 1) {
        EXPECT_NEAR(THETA, -0.0014154270, 1e-9);
        EXPECT_NEAR(THETAD, -0.08109801, 1e-7);
    } else {
        EXPECT_EQ(THETA, 0);
    }
    if (k == 5) {
        // The tablet sample has no colour point, begin, end or limits to place, so these must all
        // be zero.
        for (float v : {XX4, YY4, XX5, YY5, XAB, YAB, XXAMAX, MINAX, MAXAX}) EXPECT_EQ(v, 0);
    } else {
        // The colour point's pixel is the data line's colour.
        const uint32_t rgb = loaded.picture->rgb(static_cast<int>(XX4), static_cast<int>(YY4));
        // 0xBB6254 is red 187, green 98, blue 84, which works out to hue 8, saturation 55,
        // brightness 73, the same colour the advice test uses for sample 3. The other curves are
        // only required to be dark: qGray weighs the channels to 0 to 255, and 60 leaves room for
        // pixels that are not pure black.
        if (k == 3) EXPECT_EQ(rgb, 0xBB6254u);
        else EXPECT_LE(qGray(rgb), 60);
    }
    // The window is a single shared instance, so it is closed and the pending events are run
    // before the next test opens it again.
    w.Close();
    DoEvents(0);
}

// Range leaves out its end, so this runs samples 1 to 5.
INSTANTIATE_TEST_SUITE_P(EachSample, ShowMeOnSamples, ::testing::Range(1, 6));

TEST_F(Tutorial, ShowMeRestoresRequiredSettingsAndKeepsOptionalOnes) {
    FORMDIG& w = FORMDIG::instance();
    const QString path = test::ProgramFolder() + "Demo-color.bmp";
    FV5 = 20, FV6 = 20, FV7 = 900, FV8 = 700;
    w.OpenOnPicture(LoadPictureFile(path).picture, path);
    DoEvents(50);
    services.messages.clear();
    // Two values are wrong for sample 3: CT should be 3, a required setting, and LD should be 1,
    // an optional one. Each draws its own caution after the opening question, but CT alone is put
    // back.
    DEMOVAR1 = 3, CT = 1, LD = 2, GREM = 1, PS = 1, SETM = 1, PA = 1, LL = 1, LA = 1;
    DSHOWME(w);
    QStringList titles;
    for (const auto& m : services.messages) titles << m.title;
    EXPECT_EQ(titles, QStringList({"Show Me!", "Caution! Required Setup Values", "Caution! Optional Setup Values"}));
    EXPECT_EQ(CT, 3);
    EXPECT_EQ(LD, 2);
    // The show loop places without asking; Cancel places nothing.
    services.messages.clear();
    // LD is right again and CT was restored by the call before, so no caution is due either. XX0
    // is zeroed so that 92 can only come from this call.
    SHOWLOOP = -1, LD = 1, XX0 = 0;
    DSHOWME(w);
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(XX0, 92);
    SHOWLOOP = 0, XX0 = 0;
    // 2 is the Cancel answer to the Show Me! question. XX0 must then keep the zero written just
    // above.
    services.messageAnswers.enqueue(2);
    DSHOWME(w);
    EXPECT_EQ(XX0, 0);
    w.Close();
    DoEvents(0);
}

TEST_F(Tutorial, MarkerShowsTheItemsPlaceAndBlinks) {
    FORMDIG& w = FORMDIG::instance();
    const QString path = test::ProgramFolder() + "Demo-tablet.jpg";
    FV5 = 20, FV6 = 20, FV7 = 900, FV8 = 700;
    w.OpenOnPicture(LoadPictureFile(path).picture, path);
    DoEvents(50);
    Canvas* marker = w.canvas(QStringLiteral("Imagedem"));
    DEMOVAR1 = 5, DEMOVAR2 = 4;
    w.DEMOARROW();
    EXPECT_EQ(DEMOVARX, 891);
    EXPECT_EQ(DEMOVARY, 514);
    EXPECT_TRUE(marker->isVisible());
    // Scales the image pixel to the displayed size, adds the picture's offset, rounds, and then
    // moves the marker 2 left and 32 up. With SSX equal to iWidth and CXF 10, 891 becomes 901 and
    // the left edge 899. Writing 891.0 keeps the division from dropping its fraction.
    EXPECT_EQ(ControlLeft(marker), static_cast<int>(std::lround(891.0 / iWidth * SSX + CXF)) - 2);
    EXPECT_EQ(ControlTop(marker), static_cast<int>(std::lround(514.0 / iDepth * SSY + CYF)) - 32);
    // One timer turn flips a visible marker to hidden; the next turn shows it again, which is the
    // state that item 7 must leave alone.
    w.Timer2_Action();
    EXPECT_FALSE(marker->isVisible());
    // No begin point on the tablet sample: the marker stays as it was.
    w.Timer2_Action();
    DEMOVAR2 = 7;
    w.DEMOARROW();
    EXPECT_TRUE(marker->isVisible());
    DEMOVAR2 = 0;
    w.DEMOARROW();
    EXPECT_FALSE(marker->isVisible());
    // With item 0 the blinking has to stop too: a timer turn that merely flipped the marker would
    // bring it back.
    w.Timer2_Action();
    EXPECT_FALSE(marker->isVisible());
    w.Close();
    DoEvents(0);
}

// ---- The sample chooser ----

class SampleChooser : public Tutorial {
protected:
    // Returns once the chooser has been answered, so a test must arm its ActWhen step before
    // calling this. DHV2 is set to 14 for the chooser and is expected to be 0 afterwards.
    void open() {
        FV5 = 100, FV6 = 50, FV7 = 800, FV8 = 600;
        work = &FORMDIG::instance();
        DHV2 = 14;
        ShowSampleChooser(*work);
    }
    // Null until open() has run, so tests close the window through it only after that.
    FORMDIG* work = nullptr;
};

TEST_F(SampleChooser, ChoicesAndTheirPaths) {
    struct Case {
        int32_t before;
        QList<int> clicks;
        int key;  // Return or Escape
        int32_t after, result;
        QString path;  // DEMOVAR4 afterwards
    };
    // Return gives result 2 and Escape 1. Starting from 0 with no click counts as sample 1, and
    // tile 6 gives sample 0. The last row shows what Escape leaves: DEMOVAR1 already follows the
    // clicked tile 3, but DEMOVAR4 is not touched.
    const QList<Case> cases = {
        {0, {}, Qt::Key_Return, 1, 2, test::ProgramFolder() + "Demo-curve.tif"},
        {4, {}, Qt::Key_Return, 4, 2, test::ProgramFolder() + "Demo-intersect.bmp"},
        {1, {6}, Qt::Key_Return, 0, 2, QString()},
        {0, {2, 5}, Qt::Key_Return, 5, 2, test::ProgramFolder() + "Demo-tablet.jpg"},
        {1, {3}, Qt::Key_Escape, 3, 1, QStringLiteral("kept")},
    };
    for (const Case& c : cases) {
        DEMOVAR1 = c.before;
        DEMOVAR4 = QStringLiteral("kept");
        QList<int> visibleFrames;
        test::ActWhen(test::SampleChooserShowing, [&] {
            FORMDEM1& chooser = FORMDEM1::instance();
            for (int tile : c.clicks) QTest::mouseClick(chooser.tileButton(tile), Qt::LeftButton);
            // Read before the key is sent, because frames of a closed chooser no longer count as
            // visible.
            for (int n = 1; n <= 6; ++n) {
                EXPECT_EQ(chooser.frame(n)->isVisible(), chooser.markLine(n)->isVisible());
                if (chooser.frame(n)->isVisible()) visibleFrames << n;
            }
            QTest::keyClick(&chooser, static_cast<Qt::Key>(c.key));
        });
        open();
        EXPECT_EQ(DUMCT4, c.result);
        EXPECT_EQ(DHV2, 0);
        EXPECT_EQ(DEMOVAR1, c.after);
        EXPECT_EQ(DEMOVAR4, c.path);
        // The last click wins, so clicks 2 and 5 mark 5. Without clicks the mark stands on the
        // earlier sample, or on 1 if there was none.
        const int marked = c.clicks.isEmpty() ? (c.before == 0 ? 1 : c.before) : c.clicks.back();
        EXPECT_EQ(visibleFrames, QList<int>{marked});
        // exists() is asked first so that instance() is not called for a chooser that is gone.
        EXPECT_FALSE(FORMDEM1::exists() && FORMDEM1::instance().isVisible());
    }
    work->Close();
    DoEvents(0);
}

TEST_F(SampleChooser, CentredOverTheDigitizer) {
    DEMOVAR1 = 1;
    QPoint at;
    QString title;
    test::ActWhen(test::SampleChooserShowing, [&] {
        FORMDEM1& chooser = FORMDEM1::instance();
        at = QPoint(chooser.Left(), chooser.Top());
        title = chooser.windowTitle();
        QTest::keyClick(&chooser, Qt::Key_Return);
    });
    open();
    // 516 by 410 is the chooser's size. For a work window at left 100 and 800 wide, the left edge
    // should be 100 + 284 / 2 = 242. The check adds up the offsets of both axes and allows 2 in
    // total.
    const QPoint expected(work->Left() + (work->Width() - 516) / 2, work->Top() + (work->Height() - 410) / 2);
    EXPECT_LE((at - expected).manhattanLength(), 2);
    EXPECT_EQ(title, "Sample Graph Image");
    work->Close();
    DoEvents(0);
}

// Screen shots of each sample with its Show Me! set-up and of the chooser,
// for looking at: PQ_TUTORIAL_LOOK=<dir> with a real display.
TEST_F(Tutorial, Look) {
    const QString out = qEnvironmentVariable("PQ_TUTORIAL_LOOK");
    // Ends the test here unless the variable names a folder, so ordinary runs need no real
    // display.
    if (out.isEmpty()) GTEST_SKIP();
    const auto shoot = [&out](const QString& name) {
        // Window 0 means the whole screen, so whatever covers the form is in the shot too; this is
        // also why events are run for a while before each call.
        QGuiApplication::primaryScreen()->grabWindow(0).save(out + QLatin1Char('/') + name);
    };
    for (int k = 1; k <= 5; ++k) {
        const QString path = test::ProgramFolder() + SampleImageFiles()[k - 1];
        FV5 = 0, FV6 = 0, FV7 = 1100, FV8 = 820;
        FORMDIG& w = FORMDIG::instance();
        w.OpenOnPicture(LoadPictureFile(path).picture, path);
        DoEvents(100);
        PCXNAME = path;
        w.DEMOCHECK3();
        w.DEMOCHECK4();
        // Makes Show Me! place its points without asking, as nobody is there to answer.
        SHOWLOOP = -1;
        Command9_Action(w);
        DEMOVAR2 = 10;
        w.DEMOARROW();
        DoEvents(300);
        shoot(QStringLiteral("sample%1.png").arg(k));
        // The chooser is shot once, over the last sample, while its work window is still open. The
        // step that takes the shot is armed before ShowSampleChooser, which waits until Escape
        // closes the chooser.
        if (k == 5) {
            DEMOVAR1 = 5;
            test::ActWhen(test::SampleChooserShowing, [&] {
                DoEvents(200);
                shoot(QStringLiteral("chooser.png"));
                QTest::keyClick(&FORMDEM1::instance(), Qt::Key_Escape);
            });
            DHV2 = 14;
            ShowSampleChooser(w);
        }
        w.Close();
        DoEvents(50);
    }
}

}  // namespace
}  // namespace pq
