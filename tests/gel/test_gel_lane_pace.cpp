// Digitize on a many-lane gel drawn by our generator: every lane profile
// equals the plain row sums of the drawn grey values, and the live drawing
// is shown at a screen's pace rather than once per row.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/formdig2_pace.h"
#include "gel_samples.h"
#include "gel_two_lane_session.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "support/scripted_services.h"

#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

constexpr int kWidth = 1200, kHeight = 900, kLanes = 8, kLaneWidth = 60;

// Counts the paints of one control while the boxes are measured.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && GCOUNT == 1) ++paints;
        return false;
    }
};

TEST(GelLanePace, ProfilesAreThePlainRowSumsAndTheTracesShowAtScreenPace) {
    test::ScriptedServices services;
    test::SetGreyLaneSettings();
    GDELAY = 1;  // the fastest speed: no pause between rows
    const QImage gel = samples::DrawLargeGel(kWidth, kHeight, kLanes, kLaneWidth);
    const std::vector<QRect> lanes = samples::LargeGelLanes(kWidth, kHeight, kLanes, kLaneWidth);
    FORMDIG2& w = FORMDIG2::instance();
    w.ChooseGelMode = test::ChooseGreyLanes;
    w.LaneResults = nullptr;  // the session ends with the profiles
    PaintCounter counter;
    const int framesBefore = MeasuringPace().shown();
    bool checked = false;
    test::ActWhen([&] { return w.passDepth() == 1 && DROI == 1 && KK == 0 && w.Command1()->text() == "Digitize"; }, [&] {
        for (int i = 1; i <= kLanes; ++i) {
            const QRect& r = lanes[static_cast<size_t>(i - 1)];
            GBOXL(i) = r.left(), GBOXT(i) = r.top(), GBOXR(i) = r.right(), GBOXB(i) = r.bottom();
            w.AddBoxControls(i);
        }
        DINDEX = kLanes + 1;
        w.canvas("Picture1")->installEventFilter(&counter);
        // Digitize as the user clicks it.
        const QPoint at = w.Command1()->mapTo(&w, w.Command1()->rect().center());
        QWidget* target = w.childAt(at);
        ASSERT_NE(target, nullptr);
        test::ActWhen([&] { return GCOUNT == 2 && BINDEX == 1 && w.PCOUNT > 0; }, [&] {
            checked = true;
            for (int i = 1; i <= kLanes; ++i) {
                const QRect& r = lanes[static_cast<size_t>(i - 1)];
                ASSERT_EQ(w.NLANE[i], r.height() - 1) << "lane " << i;
                for (int n = 1; n <= w.NLANE[i]; ++n) {
                    const int y = r.top() + n;
                    const uchar* row = gel.constScanLine(y);
                    int sum = 0;
                    for (int x = r.left() + 1; x <= r.right(); ++x) sum += 255 - row[x];
                    ASSERT_EQ(w.XLANE[i][n], float(y)) << "lane " << i << " row " << n;
                    ASSERT_EQ(w.YLANE[i][n], float(sum)) << "lane " << i << " row " << n;
                }
            }
            w.close();
        }, 60000);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&w, at));
    }, 20000);
    test::RunGelSessionOn(w, gel, QStringLiteral("many_lanes.png"));
    EXPECT_TRUE(checked);
    // The traces show as the lanes are measured: at most once per frame of
    // the measuring's screen pace, as the stage starts and once after each
    // lane, where showing every row would paint once for each of the 7000
    // rows. How often the pace shows a frame is the pace's own test.
    const int frames = MeasuringPace().shown() - framesBefore;
    EXPECT_GE(counter.paints, 1);
    EXPECT_LE(counter.paints, frames + kLanes + 2) << frames << " frames";
}

// The pace on a clock the test sets.
double paceClock = 0;
double PaceClock() { return paceClock; }

TEST(GelLanePace, TheScreenPaceShowsAtMostOnceAFrame) {
    paceClock = 1e6;
    ScreenPace pace(PaceClock);
    EXPECT_TRUE(pace.due());  // the first showing comes at once
    paceClock += 29999;
    EXPECT_FALSE(pace.due());
    paceClock += 1;
    EXPECT_TRUE(pace.due());
    // A forced showing is shown and starts the next frame.
    paceClock += 10;
    EXPECT_TRUE(pace.due(true));
    paceClock += 29999;
    EXPECT_FALSE(pace.due());
    EXPECT_EQ(pace.shown(), 3);

    // 7000 rows asking every 0.5 ms: one showing every 60 rows.
    pace.restart();
    for (int row = 0; row < 7000; ++row, paceClock += 500) pace.due();
    EXPECT_EQ(pace.shown(), 3 + 117);
}

}  // namespace
}  // namespace pq
