// The digitizer window under a pointer whose events reach it as the window
// system delivers them (Qt finds the control under the pointer and keeps a
// pressed control's moves and release to it): set-up icons dragged and
// dropped, the secondary press on the image, the Digitize button of the
// tablet modes.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/setup_icon_table.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "support/fixtures.h"
#include "support/input_box_script.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"
#include "pointer.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace pq {
namespace {

class Pointer : public test::DigitizerStartTest {
protected:
    void open(int sm, int sm2, const QImage& image = fixture::BlankImage({400, 300})) {
        SM = sm, SM2 = sm2, SETM = 1, PAM = 1, GREM = 1, MLM = 2, PA = 1, CT = 1, ICT = 1, PS = 1, NUMFOR = 0;
        FV5 = 40, FV6 = 60, FV7 = 538, FV8 = 459;
        w.OpenOnPicture(std::make_shared<const Picture>(image, 24), QStringLiteral("g.png"));
        DoEvents(100);
    }
    // One image pixel per unit, y downward, as the trace tests read it.
    static void plainCalibration() {
        XX0 = YY0 = XV0 = YV2 = 0;
        THETA = STHE = TTHE = QCAL = 0;
        CTHE = XFACT = YFACT = 1;
        NUM = 0, MNUM = 30000, EFLAG = 0, DUMCT9 = DUMCT13 = 0;
    }
    void TearDown() override {
        w.Close();
        DoEvents(0);
    }
    QWidget* client() const { return w.client(); }
    static QPoint onScreen(QPoint image) { return {ImageToWindowX(image.x()), ImageToWindowY(image.y())}; }
    QWidget* icon(const char* code) const { return w.canvas(SetupIconByCode(QString::fromLatin1(code))->icon); }
    // Drags an icon gripped at (3, 3) so that its marked pixel ends on image
    // pixel `to`, and releases the button there. The last two moves are even
    // steps: the icon skips a drag event that finds the pointer where the
    // last one did within the icon, as the second of them does.
    void drag(const char* code, QPoint to) {
        const QPoint grip(3, 3);
        const QPoint start = QPoint(ControlLeft(icon(code)), ControlTop(icon(code))) + grip;
        const QPoint end = onScreen(to) - SetupIconByCode(QString::fromLatin1(code))->marked + grip;
        const QPoint odd((end - start).x() & 1, (end - start).y() & 1);
        const QPoint step = (end - start - odd) / 2;
        test::PointerPress(client(), start);
        test::PointerMove(client(), start + odd);
        test::PointerMove(client(), start + odd + step);
        test::PointerMove(client(), end);
        test::PointerRelease(client(), end);
    }
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < 4; ++c) cells << w.Grid1()->Cell(r, c);
        return cells;
    }
    test::ScriptedServices services;
    test::InputBoxScript input;
    FORMDIG& w = FORMDIG::instance();
};

// The drop takes the release's position, also past the last move taken; an icon
// released over another placed icon is the one placed; the tilt row follows
// the X icons when they are dragged again.
TEST_F(Pointer, IconLandsWhereReleasedAndTheTableFollows) {
    open(1, 1);
    input.answers << "0" << "10" << "0";
    drag("X1", {50, 250});
    drag("X2", {350, 250});
    drag("Y1", {50, 250});  // released over the Xmin icon
    EXPECT_EQ(QPointF(XX0, YY0), QPointF(50, 250));
    EXPECT_EQ(QPointF(XX1, YY1), QPointF(350, 250));
    EXPECT_EQ(QPointF(XX2, YY2), QPointF(50, 250));
    EXPECT_EQ(input.prompts, QStringList({"Enter the Value of Xmin...", "Enter the Value of Xmax...",
                                          "Enter the Value of Ymin..."}));
    EXPECT_TRUE(services.messages.isEmpty());
    EXPECT_EQ(row(DDGTILT), QStringList({"Tilt", "N/A", "N/A", "0.00"}));
    input.answers << "10";
    drag("X2", {350, 229});  // 21 pixels up over 300
    EXPECT_EQ(QPointF(XX1, YY1), QPointF(350, 229));
    EXPECT_EQ(row(DDGX2), QStringList({"Xmax", "350", "70", "10"}));
    EXPECT_EQ(row(DDGTILT), QStringList({"Tilt", "N/A", "N/A", "4.00"}));
}

// While a value entry waits for its answer, no other icon is picked up: the
// one input box serves one question, and each value stays in its own row.
TEST_F(Pointer, NoIconIsPickedUpWhileAValueIsAsked) {
    open(1, 1);
    input.answers << "0" << "0";
    drag("X1", {50, 250});
    drag("Y1", {40, 260});
    QPoint ymaxBefore, ymaxDuring;
    SetInputBoxWindow([&] {
        if (IBV1a == QLatin1String("Enter the Value of Xmax...")) {
            ymaxBefore = QPoint(ControlLeft(icon("Y2")), ControlTop(icon("Y2")));
            drag("Y2", {40, 60});
            ymaxDuring = QPoint(ControlLeft(icon("Y2")), ControlTop(icon("Y2")));
        }
        IBV = "10", KK = 1, IBFLAG = 1;
    });
    drag("X2", {350, 250});
    SetInputBoxWindow(nullptr);
    EXPECT_EQ(ymaxDuring, ymaxBefore);
    EXPECT_EQ(QPointF(XX3, YY3), QPointF(0, 0));
    EXPECT_EQ(XV1, 10.0f);
    EXPECT_EQ(row(DDGX2).at(3), "10");
    EXPECT_EQ(row(DDGY2), QStringList({"", "", "", ""}));
    // Once answered, the icons are picked up again.
    test::InputBoxScript again;
    again.answers << "1.5";
    drag("Y2", {40, 60});
    EXPECT_EQ(YV3, 1.5f);
    EXPECT_EQ(row(DDGY2).at(3), "1.5");
}

// In a tablet mode a right press stores a point where it is made, as a press
// with Control held does; a plain press moves the crosshair only; the
// Digitize button stores one point at the crosshair.
TEST_F(Pointer, TabletSecondaryPressesAndTheDigitizeButton) {
    open(4, 9);
    plainCalibration();
    XX3 = 50, YY3 = 50, AUTOM = 2;
    w.Command1()->setText("Digitize");
    const auto idle = [] { return DUM6 == 0 && SP == 0; };
    test::ActWhen(idle, [this] { test::PointerClick(client(), Qt::RightButton, onScreen({100, 120})); });
    test::ActWhen([&] { return idle() && NUM == 1; }, [this] {
        services.modifiers = Qt::ControlModifier;
        test::PointerClick(client(), Qt::LeftButton, onScreen({150, 80}));
        services.modifiers = Qt::NoModifier;
    });
    test::ActWhen([&] { return idle() && NUM == 2; }, [this] {
        test::PointerClick(client(), Qt::LeftButton, onScreen({200, 60}));
        DoEvents(50);
        test::PointerClick(w.Command1());
    });
    test::ActWhen([&] { return idle() && NUM == 3; }, [] {
        DoEvents(100);
        EFLAG = 1;
    });
    w.DUNLM();
    ASSERT_EQ(NUM, 3);
    EXPECT_EQ(QPointF(XTT(1), YTT(1)), QPointF(100, 120));
    EXPECT_EQ(QPointF(XTT(2), YTT(2)), QPointF(150, 80));
    EXPECT_EQ(QPointF(XTT(3), YTT(3)), QPointF(200, 60));
}

// The semi-automatic follow waits for its start press: a right press starts
// it where it is made, as a press with Control held does.
TEST_F(Pointer, RightPressStartsTheSemiAutomaticFollow) {
    QImage image = fixture::BlankImage({400, 300});
    fixture::DrawLine(image, {20, 150}, {380, 150}, Qt::black, 3);
    open(2, 6, image);
    plainCalibration();
    CT = 1, ICT = 1, FC = 0, GREM = 1, DTOTAL = 12, DEMOVAR1 = 1, PWARN4 = 1;
    XDELAY = 1, RS = 1, LW = 1, PA = 1, LA = 1, LD = 1, LL = 1, MLM = 1, CRM = 1;
    DLM = 2, VSW = 25, XAB = 30, YAB = 151;
    test::ActWhen([] { return DUMCT6 == 99; },
                  [this] { test::PointerClick(client(), Qt::RightButton, onScreen({200, 149})); });
    test::ActWhen([] { return NUM >= 5; }, [] { EFLAG = 1; });
    w.DUNLA();
    ASSERT_GE(NUM, 5);
    EXPECT_EQ(QPointF(XTT(1), YTT(1)), QPointF(200, 150));
}

// DIGACTIVE follows the window's activation.
TEST_F(Pointer, DigactiveWhileTheWindowIsActive) {
    open(1, 1);
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    DoEvents(50);
    EXPECT_TRUE(DIGACTIVE);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    DoEvents(50);
    EXPECT_FALSE(DIGACTIVE);
}

}  // namespace
}  // namespace pq
