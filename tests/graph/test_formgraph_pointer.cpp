// The graph window under a user's pointer: the secondary button.
#include "formgraph_fixture.h"

#include <QApplication>
#include <QTest>

namespace pq::test {
namespace {

// The area command waits for a click: a secondary click (the right button)
// adds the area to the temporary list, a primary one only ends the wait.
TEST_F(FormGraphTest, TheRightButtonAddsTheAreaAsAControlClickDoes) {
    struct Case {
        Qt::MouseButton button;
        int entries;
    };
    for (const Case c : {Case{Qt::RightButton, 1}, Case{Qt::LeftButton, 0}}) {
        TNUM = 0;
        RunSession([c](FORMGRAPH& w) {
            ActWhen([] { return TOTAR == 1; }, [c, &w] {
                const QPoint at = ControlWindowPos(w.Picture1()) + QPoint(200, 100);
                QWidget* target = QApplication::widgetAt(w.client()->mapToGlobal(at));
                ASSERT_EQ(target, w.Picture1());
                QTest::mouseClick(target, c.button, {}, target->mapFrom(w.client(), at));
            });
            w.RunCommand("Command1_Action");
            EXPECT_EQ(TOTAR, 0);
            EXPECT_EQ(TNUM, c.entries) << (c.button == Qt::RightButton ? "right" : "left");
        });
    }
}

}  // namespace
}  // namespace pq::test
