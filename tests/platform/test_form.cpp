#include "platform/form.h"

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

}  // namespace
}  // namespace pq
