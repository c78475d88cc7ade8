#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form.h"
#include "support/scripted_services.h"

#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

class MouseWindow : public Form {
public:
    MouseWindow() : Form(QStringLiteral("FORMTEST")) { SetSize(200, 100); }
    QStringList log;
    bool take = true;

protected:
    bool EventMouseDown(int x, int y) override {
        log << QStringLiteral("down %1,%2").arg(x).arg(y);
        return take;
    }
    void EventMouseDrag(int x, int y) override { log << QStringLiteral("drag %1,%2").arg(x).arg(y); }
    void EventMouseUp(int x, int y) override { log << QStringLiteral("up %1,%2").arg(x).arg(y); }
    void EventMouseMove(int x, int y) override { log << QStringLiteral("move %1,%2").arg(x).arg(y); }
};

TEST(FormMouse, ATakenPressDragsAndReleasesAnotherOnlyMoves) {
    MouseWindow w;
    w.show();
    QWidget* c = w.client();
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(10, 20));
    QMouseEvent held(QEvent::MouseMove, QPointF(30, 40), c->mapToGlobal(QPointF(30, 40)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(c, &held);
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(31, 41));
    EXPECT_EQ(w.log, (QStringList{"down 10,20", "drag 30,40", "up 31,41"}));

    w.log.clear();
    w.take = false;
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::sendEvent(c, &held);
    QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(w.log, (QStringList{"down 5,5", "move 30,40"}));
}

// A window whose activation handler waits in an event loop, as the start
// screens do.
class WaitingWindow : public Form {
public:
    WaitingWindow() : Form(QStringLiteral("FORMWAIT")) { SetSize(120, 80); }
    std::function<void()> whileWaiting;
    int runs = 0;
    int depth = 0;
    int deepest = 0;
    int deactivations = 0;

protected:
    void EventActivate() override {
        ++runs;
        deepest = std::max(deepest, ++depth);
        if (runs == 1 && whileWaiting) whileWaiting();
        --depth;
    }
    void EventDeactivate() override { ++deactivations; }
};

TEST(FormEvents, ActivationWaitsForTheDeliveryRunsOnceAtATimeAndRepeatsOnce) {
    WaitingWindow a;
    Form other(QStringLiteral("FORMOTHER"));
    other.SetSize(80, 60);
    other.show();
    a.whileWaiting = [&] {
        // Activation changes keep arriving while the first handler waits.
        for (int i = 0; i < 6; ++i) {
            other.activateWindow();
            DoEvents(15);
            a.activateWindow();
            DoEvents(15);
        }
    };
    a.show();
    a.activateWindow();
    ASSERT_TRUE(test::WaitFor([&] { return a.runs >= 2; }));
    DoEvents(100);
    EXPECT_EQ(a.deepest, 1);
    EXPECT_EQ(a.runs, 2);  // the repeats made one more run, after the first
    EXPECT_GE(a.deactivations, 1);

    // The handler never runs inside the event's own delivery.
    QEvent change(QEvent::ActivationChange);
    QCoreApplication::sendEvent(&a, &change);
    EXPECT_EQ(a.runs, 2);
    DoEvents(0);
    EXPECT_EQ(a.runs, a.isActiveWindow() ? 3 : 2);
}

// A window that closes itself from its waiting activation handler stays
// whole until the handler has returned.
class ClosingWindow : public Form {
public:
    ClosingWindow() : Form(QStringLiteral("FORMCLOSE")) { SetSize(120, 80); }
    int afterClose = 0;

protected:
    void EventActivate() override {
        Close();
        DoEvents(30);
        ++afterClose;
    }
};

TEST(FormEvents, AWindowClosedByItsActivationHandlerGoesAfterIt) {
    QPointer<ClosingWindow> w = new ClosingWindow;
    w->show();
    w->activateWindow();
    EXPECT_TRUE(test::WaitFor([&] { return w.isNull(); }));
}

// A window that closes itself from its activation handler, then waits
// there while its timer would tick.
class TickingWindow : public Form {
public:
    explicit TickingWindow(int& ticksAfterClose) : Form(QStringLiteral("FORMTICK")), after_(ticksAfterClose) {
        SetSize(120, 80);
        timer_ = new Timer(client());
        timer_->Action = [this] {
            ++ticks_;
            DoEventsOnce();
        };
        timer_->SetPeriod(5);
        timer_->SetMode(2);
    }

protected:
    void EventActivate() override {
        test::WaitFor([&] { return ticks_ > 0; });
        Close();
        const int closedAt = ticks_;
        DoEvents(60);
        after_ = ticks_ - closedAt;
    }

private:
    Timer* timer_ = nullptr;
    int ticks_ = 0;
    int& after_;
};

// A closed window's timers stop: a tick that pumped events could otherwise
// delete the window under its own handler.
TEST(FormEvents, AClosedWindowsTimersTickNoMore) {
    int ticksAfterClose = -1;
    QPointer<TickingWindow> w = new TickingWindow(ticksAfterClose);
    w->show();
    w->activateWindow();
    EXPECT_TRUE(test::WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(ticksAfterClose, 0);
}

}  // namespace
}  // namespace pq
