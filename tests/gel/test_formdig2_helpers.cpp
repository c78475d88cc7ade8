// The gel window's helpers and events: its error report, cursor codes, key
// wait, the palettes freed from their frames and placed on the strip, the
// paint that keeps the image, the resize and the activation.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/formdig2_menu.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/shapes.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace pq {
namespace {

// Opens the window on a five-lane gel and runs the body as its session. Setting EFLAG afterwards
// ends the session, and the last event pass lets the closing finish, so the body must not keep the
// window reference.
void RunSession(const std::function<void(FORMDIG2&)>& body) {
    FV9 = 30, FV10 = 40, FV11 = 648, FV12 = 533;
    FORMDIG2& w = FORMDIG2::instance();
    w.OpenOnPicture(std::make_shared<const Picture>(fixture::DrawGelPicture({400, 300}, 5)), QStringLiteral("gel.png"),
                    [&] {
                        body(w);
                        EFLAG = 1;
                    });
    DoEvents(0);
}

TEST(FORMDIG2Helpers, ErrorReportEndsTheSessionWithTheMainButtonAndMenusOn) {
    test::ScriptedServices services;
    FORMDIG2& w = FORMDIG2::instance();
    EFLAG = 0;
    // TFLAG, the button and the menus are put into the opposite state first, so the checks below
    // can only pass if the error report restores them.
    TFLAG = 1;
    w.Command1()->setEnabled(false);
    w.MENUOFF();
    // Guarded catches the exception and runs the error report. The thrown text "x" does not appear
    // in CC, which holds a fixed heading, two carriage returns and the name of the reporting
    // routine.
    w.helpers().Guarded([] { throw std::runtime_error("x"); });
    EXPECT_EQ(EFLAG, 1);
    EXPECT_EQ(TFLAG, 0);
    EXPECT_TRUE(ControlEnabled(w.Command1()));
    EXPECT_TRUE(ControlVisible(w.Command1()));
    EXPECT_TRUE(FORMDIG2_menu().item("MNUOPT").Enabled());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].code, 16);
    EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG2.DERROR)");
    EXPECT_EQ(CC, QString("PLOTQUARRY Gel Digitize Error...") + QChar(13) + QChar(13) + "ERROR (FORMDIG2.DERROR)");
    w.Close();
    DoEvents(0);
}

// MousePointer translates a number into a cursor shape and keeps the number in MousePointerV. Code
// 0 comes last, so the test leaves the arrow behind and not the wait cursor of code 11.
TEST(FORMDIG2Helpers, CursorCodesOfTheBoxParts) {
    FORMDIG2& w = FORMDIG2::instance();
    const std::pair<int, CursorShape> codes[] = {
        {5, CursorShape::MoveAll}, {6, CursorShape::SizeNESW}, {7, CursorShape::SizeNS}, {8, CursorShape::SizeNWSE},
        {9, CursorShape::SizeWE},  {11, CursorShape::Wait},    {0, CursorShape::Arrow}};
    for (const auto& [code, shape] : codes) {
        w.MousePointer(code);
        EXPECT_EQ(AppCursorShape(), shape) << code;
        EXPECT_EQ(MousePointerV, code);
    }
    w.Close();
    DoEvents(0);
}

// DIGKEY clears KK and then waits for a value that ends it. Here 2 is still standing after 20 ms
// and 99 after another 20, so neither was accepted, and 27 ends the wait. If the old 27 were not
// cleared, the call would return at once and nothing would be seen.
TEST(FORMDIG2Helpers, KeyWaitEndsOnlyOnOneOr27) {
    FORMDIG2& w = FORMDIG2::instance();
    KK = 27;  // left over from an earlier Esc: cleared first
    QList<float> seen;
    test::ActLater(20, [&] { KK = 2; });
    test::ActLater(40, [&] { seen << KK, KK = 99; });
    test::ActLater(60, [&] { seen << KK, KK = 27; });
    w.DIGKEY();
    EXPECT_EQ(KK, 27.0f);
    EXPECT_EQ(seen, (QList<float>{2.0f, 99.0f}));
    w.Close();
    DoEvents(0);
}

TEST(FORMDIG2Palettes, ToolsLeaveTheirFramesAndKeepTheirOffsetsOnTheStrip) {
    test::ScriptedServices services;
    RunSession([](FORMDIG2& w) {
        // These tools are now children of the client area, so hiding a frame such as Image2 does
        // not hide them too. GTool2C1c stays in Image2, placed at -100, above its visible area.
        EXPECT_EQ(w.control("GTool2C4")->parentWidget(), w.client());
        EXPECT_EQ(w.control("ImageTool36")->parentWidget(), w.client());
        EXPECT_EQ(w.control("GTool2C1c")->parentWidget(), w.control("Image2"));
        EXPECT_EQ(ControlTop(w.control("GTool2C1c")), -100);
        QWidget* strip = w.control("Imagebkg");
        // Tool positions are compared relative to the strip's corner, so the checks hold wherever
        // the layout puts the strip.
        const QPoint origin(ControlLeft(strip), ControlTop(strip));
        GCOUNT = 2;
        w.GDRAWTOOL();
        EXPECT_EQ(QPoint(ControlLeft(w.control("GTool2C4")), ControlTop(w.control("GTool2C4"))) - origin,
                  QPoint(229, 4));
        EXPECT_TRUE(ControlVisible(w.control("GTool2C7")));
        EXPECT_FALSE(ControlVisible(w.control("GTool1C1")));
        EXPECT_FALSE(ControlVisible(w.control("Image2")));
        GCOUNT = 3;
        GCOUNT2 = 0;
        w.GDRAWTOOL();
        EXPECT_FALSE(ControlVisible(w.control("GTool2C4")));
        QWidget* backup = w.control("GTool3C5");
        // This button is placed from the right: its right edge ends 4 pixels before the strip's,
        // whatever the strip's width.
        EXPECT_EQ(ControlLeft(backup) + backup->width(), ControlLeft(strip) + strip->width() - 4);
        EXPECT_EQ(QPoint(ControlLeft(w.control("GTool3C2")), ControlTop(w.control("GTool3C2"))) - origin,
                  QPoint(98, 4));
        EXPECT_EQ(w.bevel("GTool3C3")->Icon(), w.canvas("Imagetool33a")->Backdrop());
        // Within the results stage GCOUNT2 chooses the button shown: 0 gives GTool3C3 with its
        // picture, 2 replaces it with GTool3C4. GDRAWTOOL must run again after each change of
        // GCOUNT or GCOUNT2.
        GCOUNT2 = 2;
        w.GDRAWTOOL();
        EXPECT_TRUE(ControlVisible(w.control("GTool3C4")));
        EXPECT_FALSE(ControlVisible(w.control("GTool3C3")));
        EXPECT_EQ(w.bevel("GTool3C4")->Icon(), w.canvas("Imagetool34b")->Backdrop());
        GCOUNT = 0;
        GCOUNT2 = 0;
        GLDM = 1;
        w.GDRAWTOOL();
        EXPECT_TRUE(ControlVisible(w.control("GTool1C4")));
        EXPECT_FALSE(ControlVisible(w.control("GTool1L3")));  // standard drawing
        EXPECT_TRUE(w.controlAs<RadioButton>("GTool1B1")->Value());
    });
}

// A paint clears PFLAG but does not rebuild the scaled image while picture and size are unchanged,
// which the rebuild counter shows.
TEST(FORMDIG2Events, PaintKeepsTheImageUnlessToldAndResizeClearsTheFlag) {
    test::ScriptedServices services;
    RunSession([](FORMDIG2& w) {
        const int before = w.imageView().rebuilds();
        PFLAG = 1;
        w.client()->repaint();
        EXPECT_EQ(PFLAG, 0);
        w.client()->repaint();  // the same image at the same size is not drawn again
        EXPECT_EQ(w.imageView().rebuilds(), before);
        PFLAG = 1;
        // A resize must discard these positions: XP2 ends at -99 instead of the 5 set here.
        XP2 = XP3 = 5;
        w.SetSize(700, 560);
        // SetSize only queues the layout, so FV11 and SSX are right after events have run. 700 x
        // 560 lies above the working minimum and is kept as asked, which leaves 700 - 148 = 552
        // for the image.
        DoEvents(30);
        EXPECT_EQ(PFLAG, 0);
        EXPECT_EQ(XP2, -99.0f);
        EXPECT_EQ(FV11, 700);  // the queued layout ran
        EXPECT_EQ(SSX, 700 - 148);
        // The image area shows the gel, the strip below it does not.
        const QImage shot = w.client()->grab().toImage();
        EXPECT_NE(shot.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    });
}

TEST(FORMDIG2Events, ActivationMarksItselfAndRefreshesTheMenus) {
    test::ScriptedServices services;
    RunSession([](FORMDIG2& w) {
        VARACTIVE = 0;
        DIGACTIVE2 = false;
        MENUVAR = 0;
        w.ZFORM_Activate();
        EXPECT_EQ(VARACTIVE, 1);
        EXPECT_TRUE(DIGACTIVE2);
        EXPECT_EQ(MENUVAR, 3);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &escape);
        // Escape reaches the program as KK = 27, one of the values that end the key wait in
        // DIGKEY.
        EXPECT_EQ(KK, 27.0f);
    });
}

}  // namespace
}  // namespace pq
