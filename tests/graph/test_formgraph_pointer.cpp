// The graph window under a user's hands: the secondary button, and the
// keyboard after a message box.
#include "formgraph_fixture.h"

#include <QApplication>
#include <QTest>

#include "platform/events.h"
#include "platform/services.h"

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

// Once a message box over the window is answered, the window has the
// keyboard again: the first Ctrl+S saves.
TEST_F(FormGraphTest, AfterAMessageBoxTheFirstShortcutReachesTheWindow) {
    RunSession([this](FORMGRAPH& w) {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Two questions in a row, as the transform asks them: each opens
        // over the window.
        for (int question = 1; question <= 2; ++question) {
            // Answered once the box has the keyboard, as a user answers it.
            ActWhen([] {
                QWidget* box = QApplication::activeModalWidget();
                return box != nullptr && box->isVisible() && QApplication::activeWindow() == box;
            }, [&w] {
                QWidget* box = QApplication::activeModalWidget();
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->parentWidget(), &w);
                QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier);
            });
            EXPECT_EQ(QtServices().messageBox("Replace the data?", 36, "Transform Data"), MsgYes);
        }
        DoEvents(50);
        EXPECT_EQ(QApplication::activeWindow(), &w);
        services.fileAnswers.enqueue(QString());
        QWidget* keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(keys, nullptr);
        QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(test::WaitFor([&] { return !services.fileRequests.isEmpty(); }));
    });
}

}  // namespace
}  // namespace pq::test
