// The crosshair readout while the boxes are measured: Digitize hides it,
// and it stays hidden until the measurement is over.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "gel/formdig2.h"
#include "gel_two_lane_session.h"
#include "platform/control_geometry.h"
#include "platform/events.h"
#include "support/scripted_services.h"

#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

// The window's session runs inside RunGelSessionOn, so everything done to it is queued beforehand
// through nested ActWhen calls, and the results come back in locals captured by reference.
TEST(GelMeasureReadout, DigitizeHidesTheReadoutWhileTheLanesAreMeasured) {
    test::ScriptedServices services;
    test::SetGreyLaneSettings();
    GDELAY = 1;
    const test::GelBand bands[] = {{1, 60, 80, 120}, {2, 100, 130, 90}};
    const QImage gel = test::DrawTwoLaneGel(10, bands);
    FORMDIG2& w = FORMDIG2::instance();
    w.ChooseGelMode = test::ChooseGreyLanes;
    w.LaneResults = nullptr;
    QWidget* readout = nullptr;
    bool shownBefore = false;
    int measuringLooks = 0, shownWhileMeasuring = 0;
    // Starts as true so that the final check fails if the closing step never runs.
    bool shownAfter = true;
    test::ActWhen([&] { return w.passDepth() == 1 && DROI == 1 && KK == 0 && w.Command1()->text() == "Digitize"; }, [&] {
        readout = w.control(QStringLiteral("Panel3D3"));
        // A click on the image puts the crosshair there and shows the readout.
        QWidget* image = w.childAt(QPoint(100, 100));
        ASSERT_NE(image, nullptr);
        const QPoint onImage = image->mapFrom(&w, QPoint(100, 100));
        // The scripted button state is changed before each mouse event, so it already agrees with
        // the event when the window handles it.
        services.buttons = Qt::LeftButton;
        QTest::mousePress(image, Qt::LeftButton, {}, onImage);
        services.buttons = Qt::NoButton;
        QTest::mouseRelease(image, Qt::LeftButton, {}, onImage);
        DoEvents(40);
        shownBefore = ControlVisible(readout);
        test::AddTwoLaneBoxes(w);
        const QPoint at = w.Command1()->mapTo(&w, w.Command1()->rect().center());
        QWidget* target = w.childAt(at);
        ASSERT_NE(target, nullptr);
        // Queued before the click, so the watch is in place when measuring starts. The condition
        // doubles as a sampler: each evaluation with GCOUNT at 1 takes one look at the readout,
        // and GCOUNT at 2 ends the watch.
        test::ActWhen(
            [&] {
                if (GCOUNT == 1) {
                    ++measuringLooks;
                    if (ControlVisible(readout)) ++shownWhileMeasuring;
                }
                return GCOUNT == 2;
            },
            [&] {
                shownAfter = ControlVisible(readout);
                w.close();
            },
            60000);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&w, at));
    }, 20000);
    test::RunGelSessionOn(w, gel, QStringLiteral("two_lanes.png"));
    EXPECT_TRUE(shownBefore);
    // Without at least one look during measuring, the zero count below would pass without having
    // tested anything.
    EXPECT_GT(measuringLooks, 0);
    EXPECT_EQ(shownWhileMeasuring, 0);
    EXPECT_FALSE(shownAfter);
}

}  // namespace
}  // namespace pq
