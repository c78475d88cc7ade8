// Lane sessions on a gel drawn here with known bands: the profiles as the
// engine measures them, the peaks where the bands are, band values exact
// against the drawing, the captions in their order, Exit in mid-lane;
// segment lines; peak editing through the stage's tools.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/engine/lane_profile.h"
#include "gel/formdig2.h"
#include "gel/formdig2_menu.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "gel_two_lane_session.h"
#include "support/scripted_services.h"

#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Drives the one shared gel window through whole sessions and checks what it measures, stores and
// draws. A test hands Run a callback, which runs after the lane boxes are placed and before
// digitizing starts, and there it arms an ActWhen step that acts once the globals show the wanted
// stage. In these steps GCOUNT is 1 while rows are measured and 2 in the profile stage, BINDEX is
// the current lane, and DINDEX is one past the last box. Arrays are counted from 1, and bands are
// numbered on through the lanes. A step ends its session through _MNUEX_Action or by stepping past
// the last lane.
constexpr int kBackground = 10;

using Band = test::GelBand;
// Lane 1: two bands; lane 2: one.
const Band kBands[] = {{1, 60, 75, 120}, {1, 150, 160, 80}, {2, 100, 119, 200}};

// Holds what a session needs and puts back what it changes. The window is a singleton, so a hook
// left set on it would reach the next test; that is why SetUp and TearDown work as a pair.
class GelLanes : public ::testing::Test {
protected:
    // The settings and the picture are made afresh for each test, because sessions write to
    // globals. The two results hooks are taken off the window and kept in the fixture until
    // TearDown.
    void SetUp() override {
        fileroot = QCoreApplication::applicationDirPath() + "/";
        test::SetGreyLaneSettings();
        picture = std::make_shared<const Picture>(test::DrawTwoLaneGel(kBackground, kBands));
        // These sessions end with the measurements: no results stage.
        laneResults = std::exchange(w.LaneResults, nullptr);
        segmentResults = std::exchange(w.SegmentResults, nullptr);
    }
    // The order matters: the boxes must exist before inDrawing runs, and inDrawing must arm its
    // watcher before DigitizeBoxes starts the stages it waits for. EFLAG is set only after
    // digitizing has returned. The callbacks capture by reference, so the flags they set are read
    // by the tests after Run comes back.
    void Run(const std::function<void()>& inDrawing) {
        w.ChooseGelMode = test::ChooseGreyLanes;
        w.OpenOnPicture(picture, QStringLiteral("lanes.png"), [&] {
            test::AddTwoLaneBoxes(w);
            inDrawing();
            w.DigitizeBoxes();
            EFLAG = 1;
        });
        DoEvents(0);
    }
    // ChooseGelMode is cleared rather than restored, while the results hooks get back the values
    // SetUp saved.
    void TearDown() override {
        w.ChooseGelMode = nullptr;
        w.LaneResults = laneResults;
        w.SegmentResults = segmentResults;
    }
    // A reference to the shared window, so sizes and arrays from an earlier test may still be
    // there when a new one starts.
    FORMDIG2& w = FORMDIG2::instance();
    std::function<void()> laneResults, segmentResults;
    test::ScriptedServices services;
    PictureHandle picture;
};

// Follows one session through both lanes. Totals can be compared exactly because they are whole
// numbers small enough for a float: band 1 gives (120 - 10) * 30 * 16 = 52800 and band 2 gives (80
// - 10) * 30 * 11 = 23100.
TEST_F(GelLanes, ProfilesPeaksAndBandValuesMatchTheDrawing) {
    QStringList captions;
    QTimer sampler;
    // Polls the caption from the event loop while the lanes are measured. A caption equal to the
    // last one kept is dropped, since the timer can fire many times between two changes and the
    // later check wants strictly rising percentages.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const QString c = w.Command1()->text();
        if (c.contains("Complete") && (captions.isEmpty() || captions.back() != c)) captions << c;
    });
    bool checkedLane1 = false, checkedLane2 = false;
    Run([&] {
        NPEAK(1) = 7, NPEAK2(1) = 1;  // left by an earlier pass: found anew, not restored
        sampler.start(0);
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            sampler.stop();
            // The profiles are the engine's.
            for (int lane = 1; lane <= 2; ++lane) {
                // Built from the same globals the window uses, so the expected profile is measured
                // under the settings of the session itself.
                GelKernelSettings settings = GelKernelSettings::FromGlobals();
                const LaneProfile expected =
                    MeasureLane(*picture, GelKernel(settings), GelBox{GBOXL(lane), GBOXT(lane), GBOXR(lane), GBOXB(lane)},
                                1, false, 240, {});
                // Asserted before the rows are compared, because the loop below indexes the
                // expected vectors by the window's own count. The window counts rows from 1 and
                // the vectors from 0.
                ASSERT_EQ(w.NLANE[lane], static_cast<int>(expected.value.size()));
                for (int n = 1; n <= w.NLANE[lane]; ++n) {
                    EXPECT_EQ(w.XLANE[lane][n], expected.position[n - 1]);
                    EXPECT_EQ(w.YLANE[lane][n], expected.value[n - 1]);
                }
            }
            EXPECT_EQ(w.Command1()->text(), "Lane 1 of 2");
            for (const auto& m : services.messages) ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
            // A wrong count leaves through the Exit action before returning, so the session ends
            // instead of waiting on a lane nobody will step through.
            if (w.PCOUNT != 2) {
                ADD_FAILURE() << "peaks " << w.PCOUNT;
                w._MNUEX_Action();
                return;
            }
            // The same action has two steps on each lane: the first call shows the band values,
            // the next moves on to the following lane.
            w.GTool2C1_Action();  // band values of lane 1
            EXPECT_TRUE(w.BandValuesShown());
            for (int k = 1; k <= 2; ++k) {
                const Band& b = kBands[k - 1];
                EXPECT_EQ(SEGTOTA(k), float((b.value - kBackground) * 30 * (b.bottom - b.top + 1))) << "band " << k;
                // RCPP is the limit before the band's first row and LCPP the one after its last,
                // so LCPP - RCPP is a positive row count. Times the 30 columns it gives the area,
                // and 10 per pixel of that area gives the background.
                EXPECT_LT(w.RCPP(k), b.top);
                EXPECT_GT(w.LCPP(k), b.bottom);
                EXPECT_EQ(SEGAREA(k), float(30 * (w.LCPP(k) - w.RCPP(k))));
                EXPECT_EQ(SEGBACK(k), float(kBackground * SEGAREA(k)));
                EXPECT_EQ(SEGCENT(k), float(b.top)) << "the first of the highest rows";
            }
            // Percentages are shares of one lane, not of the gel: here about 69.6 and 30.4, while
            // the single band of lane 2 gets 100 by itself.
            EXPECT_FLOAT_EQ(SEGTOTP(1) + SEGTOTP(2), 100.0f);
            checkedLane1 = true;
            w.GTool2C1_Action();  // on to lane 2, its peak found
            EXPECT_EQ(BINDEX, 2);
            EXPECT_EQ(w.Command1()->text(), "Lane 2 of 2");
            if (w.PCOUNT != 1) {
                ADD_FAILURE() << "peaks " << w.PCOUNT;
                w._MNUEX_Action();
                return;
            }
            w.GTool2C1_Action();
            // Lane 2's only band is number 3, because numbering goes on from the two bands of lane
            // 1.
            EXPECT_EQ(SEGTOTA(3), float(190 * 30 * 20));
            EXPECT_EQ(SEGTOTP(3), 100.0f);
            checkedLane2 = true;
            w.GTool2C1_Action();  // past the last lane
        }, 20000);
    });
    EXPECT_TRUE(checkedLane1);
    EXPECT_TRUE(checkedLane2);
    // Stepping past the last lane leaves BINDEX at DINDEX, which is 3 for two boxes. PINDEX is
    // also 3, but as the count of bands: two and one.
    EXPECT_EQ(BINDEX, DINDEX);
    EXPECT_EQ(PINDEX, 3);
    EXPECT_EQ(NPEAK(1), 2);
    EXPECT_EQ(NPEAK(2), 1);
    for (const auto& m : services.messages) EXPECT_FALSE(m.title.contains("Missing File")) << m.text.toStdString();
    // Captions: lane 1 before lane 2, each counting up to 100.
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.back(), QString("Lane 2 of 2") + QChar(13) + "100% Complete");
    int lane = 1, last = -1;
    for (const QString& c : captions) {
        const int at = c.startsWith("Lane 1") ? 1 : 2;
        // Takes the number out of the caption's second line: "Lane 2 of 2", a carriage return and
        // "35% Complete" give "35% Complete" and then 35.
        const int pct = c.section(QChar(13), 1).section('%', 0, 0).toInt();
        ASSERT_GE(at, lane) << c.toStdString();
        // A new lane starts its own count, so last goes back to -1 and a first caption of 0% still
        // counts as rising.
        if (at != lane) lane = at, last = -1;
        EXPECT_GT(pct, last) << c.toStdString();
        EXPECT_EQ(pct % 5, 0);
        last = pct;
    }
}

TEST_F(GelLanes, ExitInMidLaneKeepsTheRowsMeasured) {
    GDELAY = 2;  // a pause after every row
    Run([&] {
        // The size is tested before the element is read: three entries mean that the array has
        // been set up for two lanes, with index 0 unused.
        test::ActWhen([&] { return GCOUNT == 1 && w.NLANE.size() == 3 && w.NLANE[1] >= 20; },
                      [&] {
                          // While measuring only the Exit menu is usable.
                          EXPECT_TRUE(FORMDIG2_menu().item("MNUEXIT").Enabled());
                          EXPECT_FALSE(FORMDIG2_menu().item("MNUOPT").Enabled());
                          EXPECT_FALSE(FORMDIG2_menu().item("MNUHELP").Enabled());
                          w._MNUEX_Action();
                      },
                      20000);
    });
    ASSERT_EQ(w.NLANE.size(), 3u);
    EXPECT_GE(w.NLANE[1], 20);
    // Between 20 and 219 rows shows that the lane was cut short, yet its rows were kept. The
    // positions checked below run on from the box top without a gap, so row 20 stands at 30.
    EXPECT_LT(w.NLANE[1], 220);
    EXPECT_EQ(w.NLANE[2], 0);
    EXPECT_EQ(GCOUNT, 1) << "no profile stage";
    for (int n = 1; n <= w.NLANE[1]; ++n) EXPECT_EQ(w.XLANE[1][n], float(10 + n));
}

TEST_F(GelLanes, AutoFindLevelsAndRestoringAfterAResize) {
    bool checked = false;
    Run([&] {
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            checked = true;
            const int before = BeepCount();
            // Serves as a marker: a new search would overwrite the 5, so finding it unchanged
            // proves that the peaks were left alone.
            w.GL1X1(1) = 5;  // a peak end moved by hand
            struct Case {
                const char* answer;
                int level, beeps;
            };
            // 25 and 0 are refused with a beep and the level stays at 5. The third case queues no
            // answer at all and expects no beep.
            for (const Case c : {Case{"25", 5, 1}, Case{"0", 5, 1}, Case{"", 5, 0}}) {
                services.inputAnswers.enqueue(c.answer[0] ? std::optional<QString>(c.answer) : std::nullopt);
                const int beeps = BeepCount();
                w.GTool2C4_Action();
                EXPECT_EQ(BeepCount() - beeps, c.beeps) << c.answer;
                EXPECT_EQ(GTHRESH1, c.level);
                EXPECT_EQ(w.GL1X1(1), 5.0f) << "the lane's peaks stay as they were";
            }
            services.inputAnswers.enqueue(QString("15.7"));
            w.GTool2C4_Action();
            // The fraction is cut off, not rounded: 15.7 becomes 15. This time the search does run
            // again, which replaces the marker.
            EXPECT_EQ(GTHRESH1, 15);
            EXPECT_EQ(GTHRESH2, 0.022f);
            EXPECT_EQ(w.PCOUNT, 2) << "found again with the narrower window";
            EXPECT_NE(w.GL1X1(1), 5.0f);
            EXPECT_EQ(BeepCount() - before, 2);
            // Lane 1 stored, lane 2 shown; a wider window; back to lane 1.
            w.GTool2C1_Action();
            w.GTool2C1_Action();
            ASSERT_EQ(BINDEX, 2);
            // Read while lane 2 is shown, when lane 1 has been stored. Stored values do not depend
            // on the window size; multiplied by PSW and PSH they give places on the graph as it is
            // now.
            const float stored = NPEAKX1(1), storedTop = NPEAKY1(1);
            w.SetSize(w.Width() + 200, w.Height());
            w.REDRAW();
            w.GTool2C1a_Action();  // Backup
            ASSERT_EQ(BINDEX, 1);
            EXPECT_EQ(w.PCOUNT, 2);
            EXPECT_FLOAT_EQ(w.GL1X1(1), stored * w.PSW);
            EXPECT_FLOAT_EQ(w.GL1Y1(1), storedTop * w.PSH);
            // The line element is placed in window coordinates, so the graph's left edge is taken
            // off before comparing with the rounded graph position.
            EXPECT_EQ(w.element("GLINE1", 1)->X1() - ControlLeft(w.canvas("Picture2")), WholePixels(stored * w.PSW));
            w._MNUEX_Action();
        }, 20000);
    });
    EXPECT_TRUE(checked);
}

// Bands past the 500th (the earlier lanes' bands counted in PINDEX) keep
// their image rows and background like the first ones.
TEST_F(GelLanes, BandsPastFiveHundredKeepTheirRowsAndBackground) {
    bool checked = false;
    Run([&] {
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT == 2; }, [&] {
            checked = true;
            // Set before the band values are worked out, so that lane 1's two bands become numbers
            // 701 and 702 without drawing hundreds of others.
            PINDEX = 700;
            w.GTool2C1_Action();
            EXPECT_EQ(PINDEX, 702);
            for (int k = 701; k <= 702; ++k) {
                const Band& b = kBands[k - 701];
                EXPECT_LT(w.RCPP(k), b.top);
                EXPECT_GT(w.LCPP(k), b.bottom);
                EXPECT_FLOAT_EQ(w.SEGAVGB(k), float(kBackground));
            }
            EXPECT_TRUE(services.messages.isEmpty());
            w._MNUEX_Action();
        }, 20000);
    });
    EXPECT_TRUE(checked);
}

// A lane of 3000 rows, flat but for one band near its far end: the search
// goes along the whole lane and finds the band, with no message.
TEST_F(GelLanes, ALaneOfThreeThousandRowsIsSearchedToItsEnd) {
    // The band is drawn wider than the box, so all 20 columns measured lie inside it. Values are
    // drawn as 255 minus the value, which makes bands darker than the background. The expected
    // total is (120 - 10) * 20 * 20 = 44000.
    constexpr int kTop = 10, kBottom = 3030, kBandTop = 2950, kBandBottom = 2969, kValue = 120;
    QImage gel(60, 3040, QImage::Format_RGB32);
    gel.fill(qRgb(255 - kBackground, 255 - kBackground, 255 - kBackground));
    for (int y = kBandTop; y <= kBandBottom; ++y)
        for (int x = 15; x <= 45; ++x) gel.setPixel(x, y, qRgb(255 - kValue, 255 - kValue, 255 - kValue));
    picture = std::make_shared<const Picture>(gel);
    bool checked = false;
    w.ChooseGelMode = test::ChooseGreyLanes;
    w.OpenOnPicture(picture, QStringLiteral("long lane.png"), [&] {
        GBOXL(1) = 20, GBOXT(1) = kTop, GBOXR(1) = 40, GBOXB(1) = kBottom;
        w.AddBoxControls(1);
        // One past the single box, as the stages expect.
        DINDEX = 2;
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            checked = true;
            EXPECT_GE(w.NLANE[1], kBottom - kTop);
            for (const auto& m : services.messages) ADD_FAILURE() << m.title.toStdString() << ": " << m.text.toStdString();
            EXPECT_EQ(w.PCOUNT, 1);
            w.GTool2C1_Action();  // the band's values
            EXPECT_LT(w.RCPP(1), kBandTop);
            EXPECT_GT(w.LCPP(1), kBandBottom);
            EXPECT_EQ(SEGTOTA(1), float((kValue - kBackground) * 20 * (kBandBottom - kBandTop + 1)));
            w._MNUEX_Action();
        }, 60000);
        w.DigitizeBoxes();
        EFLAG = 1;
    });
    DoEvents(0);
    EXPECT_TRUE(checked);
}

// Runs only when the environment variable names a folder. It saves two pictures for a person to
// judge and compares nothing itself.
TEST_F(GelLanes, LookAtAProfileWithItsBandValues) {
    const QString shots = qEnvironmentVariable("PQ_GEL_LOOK");
    if (shots.isEmpty()) GTEST_SKIP() << "set PQ_GEL_LOOK to a folder to look at the window";
    const int32_t colours[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                               0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int c = 0; c < 16; ++c) QBColor(c) = colours[c];
    QBColor(23) = 0xE1E1E1;
    D2COL3 = 12, D2COL4 = 13;
    Run([&] {
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            DoEvents(300);
            w.grab().save(shots + "/profile_peaks.png");
            w.GTool2C1_Action();
            DoEvents(300);
            w.grab().save(shots + "/profile_values.png");
            w._MNUEX_Action();
        }, 20000);
    });
}

// The window resized as the window system does it: the size arrives as a
// window-system event, and the window lays itself out in its own queued
// step after that event's delivery.
// `width` and `height` are the window's inside, below its menu bar.
void ResizeAsTheUserDoes(FORMDIG2& w, int width, int height, const std::function<bool()>& laidOut) {
    // The native size includes the menu bar and Width and Height do not, so the wanted change is
    // added to the native size instead of setting it outright.
    w.windowHandle()->resize(w.windowHandle()->size() + QSize(width - w.Width(), height - w.Height()));
    // Size alone is not enough to wait for, since the layout runs in a later step; laidOut must
    // test something that only the layout changes.
    ASSERT_TRUE(test::WaitFor([&] { return w.Width() == width && w.Height() == height && laidOut(); }));
}

// Every peak's number on the graph stands at its rescaled place, and the
// number on the lane strip beside its band marker.
void ExpectPeakNumbersInPlace(FORMDIG2& w, const std::vector<QPointF>& places, double sx, double sy,
                              const char* step) {
    // Checks two things for each peak: the stored graph position, scaled in double and then
    // narrowed to float, and the element's window position, which adds the graph's corner and
    // rounds to whole pixels.
    const QWidget* graph = w.canvas("Picture2");
    for (int k = 1; k <= w.PCOUNT; ++k) {
        const QPointF& was = places[size_t(k - 1)];
        EXPECT_EQ(w.GL1L(k), float(was.x() * sx)) << step << ", peak " << k;
        EXPECT_EQ(w.GL1T(k), float(was.y() * sy)) << step << ", peak " << k;
        const Record* number = w.element("GLABEL1", k);
        EXPECT_EQ(number->Left(), ControlLeft(graph) + WholePixels(w.GL1L(k))) << step << ", peak " << k;
        EXPECT_EQ(number->Top(), ControlTop(graph) + WholePixels(w.GL1T(k))) << step << ", peak " << k;
        const Record* band = w.element("GSHAPE", k);
        const Record* beside = w.element("GLABEL2", k);
        EXPECT_EQ(beside->Left(), band->Left() + 1) << step << ", peak " << k;
        EXPECT_EQ(beside->Top(), band->Top()) << step << ", peak " << k;
    }
}

TEST_F(GelLanes, PeakNumbersFollowTheWindowsOwnResize) {
    bool checked = false;
    Run([&] {
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            checked = true;
            std::vector<QPointF> places;
            for (int k = 1; k <= w.PCOUNT; ++k) places.emplace_back(w.GL1L(k), w.GL1T(k));
            const double psw = w.PSW, psh = w.PSH;
            const int width = w.Width() + 507, height = w.Height() + 348;
            // Wider, then taller: the layout has run once it has recorded
            // the graph's new size.
            ResizeAsTheUserDoes(w, width, w.Height(), [&] { return w.PSWOLD == width - 154; });
            const double sx = w.PSW / psw;
            // Guards the test itself: with a scale close to 1, numbers that had not moved could
            // pass.
            EXPECT_GT(sx, 1.5);
            ExpectPeakNumbersInPlace(w, places, sx, 1.0, "wider");
            // The places are taken again after the first step, so the second one is checked for
            // height alone, with a width scale of 1.
            places.clear();
            for (int k = 1; k <= w.PCOUNT; ++k) places.emplace_back(w.GL1L(k), w.GL1T(k));
            ResizeAsTheUserDoes(w, width, height, [&] { return w.PSHOLD == height - 130; });
            const double sy = w.PSH / psh;
            EXPECT_GT(sy, 1.5);
            ExpectPeakNumbersInPlace(w, places, 1.0, sy, "taller");
            w._MNUEX_Action();
        }, 20000);
    });
    EXPECT_TRUE(checked);
}

// While the boxes are measured the live display stands in the status
// panel's place, whatever the window's size.
TEST_F(GelLanes, TheMeasuringDisplayFollowsTheWindowsOwnResize) {
    // Slows the measuring so that it is still going on while the window is resized three times.
    GDELAY = 2;  // a pause after every row
    bool checked = false;
    Run([&] {
        test::ActWhen([&] { return GCOUNT == 1 && w.NLANE.size() > 1 && w.NLANE[1] > 0; }, [&] {
            checked = true;
            const QWidget* status = w.Panel3D1();
            const QWidget* live = w.canvas("Picture1");
            // The hidden status panel must still be moved, as the live display is set from the
            // same edge, 3 pixels in and 3 down. In a window 600 by 420 the panel's top is 361 and
            // the display stands at 3, 364 and is 446 by 53.
            const auto expectInPlace = [&](const char* step) {
                EXPECT_EQ(ControlLeft(status), 0) << step;
                EXPECT_EQ(ControlTop(status), w.Height() - 59) << step;
                EXPECT_EQ(QRect(ControlLeft(live), ControlTop(live), live->width(), live->height()),
                          QRect(3, w.Height() - 56, w.Width() - 154, 53))
                    << step;
                EXPECT_TRUE(ControlVisible(live)) << step;
                EXPECT_FALSE(ControlVisible(status)) << step;
            };
            expectInPlace("as measuring starts");
            const int width = w.Width() + 300, height = w.Height() + 200;
            // Only the width changes here, so the panel's top would already match before any
            // layout; the image control's left edge is what shows that the layout has run.
            ResizeAsTheUserDoes(w, width, w.Height(), [&] { return ControlLeft(w.ImageControl1()) == width - 143; });
            expectInPlace("wider");
            ResizeAsTheUserDoes(w, width, height, [&] { return ControlTop(status) == height - 59; });
            expectInPlace("taller");
            ResizeAsTheUserDoes(w, 600, 420, [&] { return ControlTop(status) == 420 - 59; });
            expectInPlace("smaller");
            w._MNUEX_Action();
        }, 20000);
    });
    EXPECT_TRUE(checked);
}

// Borrows the fixture for its picture, services and clean-up; the test opens the window itself
// because Run would choose lanes.
class GelSegments : public GelLanes {};

TEST_F(GelSegments, YLinesStandAtTheLargestRows) {
    GSM = 2;
    w.ChooseGelMode = [] {
        GSM = 2, GSQ = 1, GNEG = 0, GLL = 1, GCT = 2;
        DUMCT4 = 2;
        DHV2 = 0;
    };
    w.OpenOnPicture(picture, QStringLiteral("segments.png"), [&] {
        const int boxes[2][4] = {{20, 50, 50, 90}, {100, 90, 130, 130}};
        for (int i = 1; i <= 2; ++i) {
            GBOXL(i) = boxes[i - 1][0], GBOXT(i) = boxes[i - 1][1];
            GBOXR(i) = boxes[i - 1][2], GBOXB(i) = boxes[i - 1][3];
            w.AddBoxControls(i);
        }
        DINDEX = 3;
        w.DigitizeBoxes();
        // Segments take the middle of the highest rows, (60 + 75) / 2 = 67.5, where a lane's band
        // takes the first of them.
        EXPECT_EQ(SEGCENT(1), 67.5f) << "the middle of rows 60..75";
        EXPECT_EQ(SEGCENT(2), 109.5f);
        // The background is part of this total, unlike the band totals of a lane: 30 * 40 * 10 =
        // 12000 plus 30 * 16 * 110 = 52800 makes 64800.
        EXPECT_EQ(SEGTOT(1), float(30 * 40 * kBackground + 30 * 16 * 110));
        const double f = double(SSX) / 200;
        for (int i = 1; i <= 2; ++i) {
            const Record* line = w.Line1(i);
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(line->Visible());
            const double width = GBOXR(i) - GBOXL(i);
            // The line covers the middle 30% of the box, drawn from pixel centres. At a scale of
            // 1, box 1 gives 20.5 + 10.5 = 31 to 50.5 - 10.5 = 40, at height 67.5 + 0.5 = 68.
            EXPECT_EQ(line->X1(), WholePixels(f * (GBOXL(i) + 0.5) + 0.35 * f * width));
            EXPECT_EQ(line->X2(), WholePixels(f * (GBOXR(i) + 0.5) - 0.35 * f * width));
            EXPECT_EQ(line->Y1(), WholePixels(double(SSY) / 240 * (SEGCENT(i) + 0.5)));
            EXPECT_EQ(line->Y2(), line->Y1());
        }
        EXPECT_EQ(w.label("GTool1aL1")->Caption(), "Digitizing Segment 2 of 2");
        EFLAG = 1;
    });
    DoEvents(0);
}

}  // namespace
}  // namespace pq
