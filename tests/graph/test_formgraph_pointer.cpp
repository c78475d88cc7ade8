// The graph window under a user's hands: the secondary button, and the
// keyboard after a message box.
#include "formgraph_fixture.h"

#include <QApplication>
#include <QTest>

#include "platform/events.h"
#include "platform/services.h"
#include "platform/shapes.h"

namespace pq::test {
namespace {

// The area command waits for a click: a secondary click (the right button,
// or the left with Control held) on the canvas or the window background adds
// the area to the temporary list; a primary one, or a click on the frame,
// only ends the wait. As a user does it, Control goes down before the click
// and up after it: pressing it alone ends nothing.
TEST_F(FormGraphTest, ASecondaryClickAddsTheArea) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        const char* target;  // "canvas", "background" or "frame"
        int entries;
    };
    const Case cases[] = {
        {"right on the canvas", Qt::RightButton, {}, "canvas", 1},
        {"Control-left on the canvas", Qt::LeftButton, Qt::ControlModifier, "canvas", 1},
        {"left on the canvas", Qt::LeftButton, {}, "canvas", 0},
        {"Control-left on the background", Qt::LeftButton, Qt::ControlModifier, "background", 1},
        {"right on the background", Qt::RightButton, {}, "background", 1},
        {"left on the background", Qt::LeftButton, {}, "background", 0},
        {"Control-left on the frame", Qt::LeftButton, Qt::ControlModifier, "frame", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TNUM = 0;
        TOTAR2 = 0;
        float lcp = 0, rcp = 0, area = 0;
        RunSession([&](FORMGRAPH& w) {
            LCP = 10;
            RCP = 30;
            ActWhen([] { return TOTAR == 1; }, [&] {
                area = TOTAR2;
                lcp = LCP, rcp = RCP;
                const QString target = QString::fromLatin1(c.target);
                QPoint at = ControlWindowPos(w.Picture1()) + QPoint(30, 100);
                if (target == "background") at = QPoint(ControlWindowPos(w.Picture1()).x() - 40, w.client()->height() - 5);
                if (target == "frame") at = ControlWindowPos(w.Picture1()) + QPoint(-1, 100);
                QWidget* under = QApplication::widgetAt(w.client()->mapToGlobal(at));
                ASSERT_NE(under, nullptr);
                const QWidget* expected = target == "canvas" ? static_cast<QWidget*>(w.Picture1())
                                          : target == "frame" ? static_cast<QWidget*>(w.Panel3D6())
                                                              : w.client();
                ASSERT_EQ(under, expected);
                QWidget* keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w;
                if (c.modifiers & Qt::ControlModifier) QTest::keyPress(keys, Qt::Key_Control, Qt::ControlModifier);
                QTest::mouseClick(under, c.button, c.modifiers, under->mapFrom(w.client(), at));
                if (c.modifiers & Qt::ControlModifier) QTest::keyRelease(keys, Qt::Key_Control);
            });
            w.RunCommand("Command1_Action");
            EXPECT_EQ(TOTAR, 0);
            // The click only ends the area mode: no cursor moves.
            EXPECT_EQ(LCP, lcp);
            EXPECT_EQ(RCP, rcp);
        });
        ASSERT_EQ(TNUM, c.entries);
        if (c.entries == 1) {
            EXPECT_EQ(TGX(1), -99999.0f);
            EXPECT_EQ(TGY(1), area);
            EXPECT_NE(area, 0.0f);
        }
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
