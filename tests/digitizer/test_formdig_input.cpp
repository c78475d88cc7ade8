// Keys and presses on the digitizer window: the arrow keys at the image
// edges, Return on the command button, Esc and the space bar as codes, the
// command wait and the command button, and a press on the image by mode.
#include "formdig_session_fixture.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"

#include "platform/services.h"

#include <QApplication>
#include <QTest>

namespace pq {
namespace {

using test::FormDigSession;

class WindowInput : public FormDigSession {
protected:
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        services.modifiers = mods;
        QTest::keyClick(&w, static_cast<Qt::Key>(k), mods);
        services.modifiers = Qt::NoModifier;
    }
    void press(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        services.modifiers = mods;
        QTest::mouseClick(w.client(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        services.modifiers = Qt::NoModifier;
    }
};

TEST_F(WindowInput, ArrowKeysStopAtTheImageEdges) {
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int from, to;  // VX for left/right, VY for up/down
    };
    const Case cases[] = {
        {Qt::Key_Left, {}, 0, 0},         {Qt::Key_Left, {}, 5, 4},          {Qt::Key_Left, ctrl, 10, 10},
        {Qt::Key_Left, ctrl, 11, 1},      {Qt::Key_Right, {}, 399, 399},     {Qt::Key_Right, {}, 398, 399},
        {Qt::Key_Right, ctrl, 389, 389},  {Qt::Key_Right, ctrl, 388, 398},   {Qt::Key_Up, {}, 0, 0},
        {Qt::Key_Up, ctrl, 11, 1},        {Qt::Key_Down, {}, 360, 360},      {Qt::Key_Down, ctrl, 349, 359},
        {Qt::Key_Down, ctrl, 350, 350},   {Qt::Key_Left, Qt::ShiftModifier, 50, 50},
        {Qt::Key_Left, Qt::AltModifier, 50, 50}, {Qt::Key_Left, ctrl | Qt::AltModifier, 50, 50},
    };
    for (const Case& c : cases) {
        const bool horizontal = c.key == Qt::Key_Left || c.key == Qt::Key_Right;
        VX = horizontal ? c.from : 200;
        VY = horizontal ? 150 : c.from;
        key(c.key, c.mods);
        EXPECT_EQ(horizontal ? VX : VY, c.to) << c.key << " from " << c.from;
    }
    // Locked crosshair or busy window: no move.
    VX = 50, DUMCT6 = 1;
    key(Qt::Key_Left);
    EXPECT_EQ(VX, 50);
    DUMCT6 = 0, MousePointerV = 11;
    key(Qt::Key_Left);
    EXPECT_EQ(VX, 50);
    MousePointerV = 0;
    // A modifier alone is no key.
    key(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Keycode, 0);
    EXPECT_EQ(VX, 50);
}

TEST_F(WindowInput, ReturnEscapeAndSpaceGiveTheirCodes) {
    w.Command1()->setText(QStringLiteral("OK"));
    // Return presses the command button only while it is the default button,
    // and then even while busy.
    key(Qt::Key_Return);
    EXPECT_EQ(KK, 0.0f);
    EXPECT_EQ(Keycode, 13);
    w.setDefaultButton(w.Command1());
    MousePointerV = 11, JJ = 1;
    key(Qt::Key_Return);
    EXPECT_EQ(KK, 1.0f);
    MousePointerV = 0, JJ = 0, KK = 0;
    // Esc: a code while a "Please Wait" operation runs or the value field is open.
    key(Qt::Key_Escape);
    EXPECT_EQ(KK, 0.0f);
    w.Panel3D1()->SetCaption(QStringLiteral("Please Wait") + QChar(13) + "Measuring Line Thickness...");
    key(Qt::Key_Escape);
    EXPECT_EQ(KK, 27.0f);
    w.Panel3D1()->SetCaption(QString());
    KK = 0;
    w.Text1()->setVisible(true);
    VX = 50;
    key(Qt::Key_Escape);
    EXPECT_EQ(KK, 27.0f);
    w.Text1()->setVisible(false);
    // Space: a pause bar while they are being inserted, else a manual point.
    KK = 0, SM = 4, DUMCT3 = 0;
    key(Qt::Key_Space);
    EXPECT_EQ(SP, 1.0f);
    SP = 0, SM2 = 2, MLM = 1, DUMCT3 = 1;
    key(Qt::Key_Space);
    EXPECT_EQ(KK, 999.0f);
    EXPECT_EQ(SP, 0.0f);
    // JJ = 1: the key counts as none.
    KK = 0, DUMCT3 = 0, JJ = 1;
    key(Qt::Key_Space);
    EXPECT_EQ(SP, 0.0f);
    EXPECT_EQ(Keycode, 0);
}

TEST_F(WindowInput, HeldIconFollowsOnEveryKeyButNotWhileLocked) {
    int follows = 0;
    w.HeldIconFollowsKeys = [&] { ++follows; };
    DDICON = QStringLiteral("Y1");
    key(Qt::Key_A);
    key(Qt::Key_Left, Qt::ShiftModifier);  // Shift, then the arrow
    EXPECT_EQ(follows, 3);
    DUMCT6 = 1;
    key(Qt::Key_Left);
    EXPECT_EQ(follows, 3);
    DDICON.clear();
}

TEST_F(WindowInput, CommandWaitKeepsTheGuardAndRedrawsOnANewSetup) {
    KK = 98;
    test::ActLater(30, [] { EXPECT_EQ(KK, 98.0f); KK = 2; });
    test::ActLater(60, [] { KK = 1000; });
    w.DIGKEY();
    EXPECT_EQ(KK, 1000.0f);
    // A stray code before the wait does not end it; the button does.
    KK = 1;
    w.Command1()->setText(QStringLiteral("Digitize"));
    w.Command1()->setVisible(true);
    w.Command1()->setEnabled(true);
    SM = 4;
    test::ActLater(30, [&] {
        EXPECT_EQ(KK, 0.0f);
        w.Command1()->click();
    });
    w.DIGKEY();
    EXPECT_EQ(KK, 1.0f);
    EXPECT_EQ(SP, 1.0f);
}

TEST_F(WindowInput, PressOnTheImageByMode) {
    const int x = 200, y = 150;
    // Plain press: the crosshair to the pixel.
    press(x, y);
    EXPECT_EQ(QPoint(VX, VY), QPoint(WindowToImageX(x), WindowToImageY(y)));
    EXPECT_EQ(QPoint(M1, M2), QPoint(x, y));
    // Outside the area: nothing, M1 kept.
    press(SSX + 1, 10);
    EXPECT_EQ(M1, x);
    // On the last column: the crosshair stays on the image.
    press(SSX, 10);
    EXPECT_LE(VX, iWidth - 1);
    // Busy: nothing.
    MousePointerV = 11;
    press(20, 20);
    EXPECT_EQ(M1, SSX);
    MousePointerV = 0;
    // Locked crosshair, Control press in a manual mode: a point at the old place.
    SM = 4, DUMCT6 = 1, VX = 7, VY = 8;
    press(x, y, Qt::ControlModifier);
    EXPECT_EQ(SP, 1.0f);
    EXPECT_EQ(QPoint(VX, VY), QPoint(7, 8));
    // Semi-automatic start press.
    SM = 2, DUMCT6 = 99, SP = 0;
    press(x, y);
    EXPECT_EQ(KK, 0.0f);
    press(x, y, Qt::ControlModifier);
    EXPECT_EQ(KK, 99.0f);
    EXPECT_EQ(SP, 0.0f);
}

// The secondary press as the user gives it: Control held in the press's own
// event (the keyboard's state as the handler reads it says nothing), or the
// right button; sent to the widget under the point.
TEST_F(WindowInput, ASecondaryPressIsControlHeldInTheEventOrTheRightButton) {
    struct Case {
        const char* name;
        float sm;
        int dumct6;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        float sp, kk;  // after the press
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Case cases[] = {
        {"tablet point, Control", 4, 0, Qt::LeftButton, ctrl, 1, 0},
        {"tablet point, right button", 4, 0, Qt::RightButton, {}, 1, 0},
        {"tablet point, plain", 4, 0, Qt::LeftButton, {}, 0, 0},
        {"manual symbols point, Control", 5, 0, Qt::LeftButton, ctrl, 1, 0},
        {"semi-automatic start, Control", 2, 99, Qt::LeftButton, ctrl, 0, 99},
        {"semi-automatic start, right button", 2, 99, Qt::RightButton, {}, 0, 99},
        {"semi-automatic start, plain", 2, 99, Qt::LeftButton, {}, 0, 0},
    };
    const QPoint at(200, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SM = c.sm, DUMCT6 = c.dumct6, SP = 0, KK = 0;
        QWidget* under = QApplication::widgetAt(w.client()->mapToGlobal(at));
        ASSERT_EQ(under, w.client());
        QTest::mouseClick(under, c.button, c.modifiers, under->mapFrom(w.client(), at));
        EXPECT_EQ(SP, c.sp);
        EXPECT_EQ(KK, c.kk);
        EXPECT_FALSE(ControlKeyDown());  // only while the press is handled
    }
}

TEST_F(WindowInput, StepWiseSetupExplainsPressesBelowTheImage) {
    SETM = 2;
    press(10, SSY + 5);
    press(0, SSY + 6);
    EXPECT_TRUE(services.messages.isEmpty());
    press(10, SSY + 6);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "Step Wise Setup");
    EXPECT_EQ(services.messages[0].code, 64);
    EXPECT_TRUE(services.messages[0].text.startsWith(QStringLiteral("Setup Method: Step Wise") + QChar(13)));
}

}  // namespace
}  // namespace pq
