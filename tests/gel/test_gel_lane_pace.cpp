// Digitize on a many-lane gel drawn by our generator: every lane profile
// equals the plain row sums of the drawn grey values, and the live drawing
// is shown at a screen's pace rather than once per row.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel_samples.h"
#include "gel_two_lane_session.h"
#include "platform/canvas.h"
#include "platform/events.h"
#include "support/scripted_services.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

constexpr int kWidth = 1200, kHeight = 900, kLanes = 8, kLaneWidth = 60;

// Counts the paints of one control.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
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
    QElapsedTimer measuring;
    qint64 measuredMs = 0;
    int lanePaints = 0;
    bool checked = false;
    test::ActWhen([&] { return w.passDepth() == 1 && KK == 0 && w.Command1()->text() == "Digitize"; }, [&] {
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
        test::ActWhen([&] { return GCOUNT == 1; }, [&] { counter.paints = 0, measuring.start(); }, 20000);
        test::ActWhen([&] { return GCOUNT == 2; }, [&] { measuredMs = measuring.elapsed(), lanePaints = counter.paints; },
                      60000);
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
    test::RunGelSessionOn(w, gel, QStringLiteral("many_lanes.png"), 120000);
    EXPECT_TRUE(checked);
    // The traces show as the lanes are measured: at most once per screen
    // frame (30 ms), as the stage starts and once at its end, where showing
    // every row would paint once for each of the 7000 rows.
    EXPECT_GE(lanePaints, 1 + measuredMs / 300) << measuredMs << " ms";
    EXPECT_LE(lanePaints, measuredMs / 30 + 5) << measuredMs << " ms";
}

}  // namespace
}  // namespace pq
