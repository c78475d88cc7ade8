// The gel window's frame: the title and its shortening, the reserved strips
// and the results grid steps, label widths, the status overlay and panel
// refresh, the layout's guards, and the ways a session ends.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "main_window/formmain.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace pq {
namespace {

PictureHandle FrameGel(QSize size = {400, 300}, int lanes = 6) {
    return std::make_shared<const Picture>(fixture::DrawGelPicture(size, lanes));
}

// Opens the gel window on a gel and runs `body` as its session; the window
// has closed when this returns.
void RunFrameSession(const std::function<void(FORMDIG2&)>& body, QSize window = {648, 533}) {
    // FV9 to FV12 hold the window rectangle a session opens with. FV11 and FV12 are the width and
    // height, and REDRAW writes the laid-out size back into them, so a test that cares about the
    // size must set all four afresh.
    FV9 = 30, FV10 = 40, FV11 = window.width(), FV12 = window.height();
    FORMDIG2& w = FORMDIG2::instance();
    w.OpenOnPicture(FrameGel(), QStringLiteral("gel.png"), [&] {
        body(w);
        EFLAG = 1;
    });
    // Runs the events still pending after the session. The close box test relies on this: it
    // expects no FORMDIG2 instance to exist once the helper has returned.
    DoEvents(0);
}

// GFORMCAPTION builds the title from GSM, GSQ, GCOUNT and the two nouns, which the test sets by
// hand. Drawing and digitizing stages take the plural from GSML4, while the result titles take the
// singular from GSML3. Combinations without a suffix, such as stage 2 for segments or an unknown
// stage 7, end at the file name.
TEST(FORMDIG2Title, FollowsStageAndModeAndShortensFromTheFront) {
    FORMDIG2& w = FORMDIG2::instance();
    PCXNAME = QStringLiteral("/data/gels/gel.tif");
    PCXNAMEB = QStringLiteral("gel.tif");
    const struct {
        int gsm, gsq, gcount;
        const char *noun, *plural, *title;
    } cases[] = {
        {1, 1, 0, "Lane", "Lanes", "PLOTQUARRY Digitize (gel) - gel.tif - Draw Lanes"},
        {2, 1, 1, "Segment", "Segments", "PLOTQUARRY Digitize (gel) - gel.tif - Digitizing Segments"},
        {3, 1, 0, "Dot Blot", "Dot Blot Segments", "PLOTQUARRY Digitize (gel) - gel.tif - Draw Dot Blot Segments"},
        {1, 2, 0, "Lane", "Lanes", "PLOTQUARRY Digitize (gel) - gel.tif - Draw Lanes/Sequence"},
        {1, 2, 3, "Lane", "Lanes", "PLOTQUARRY Digitize (gel) - gel.tif - Lane/Sequence Results"},
        {1, 1, 2, "Lane", "Lanes", "PLOTQUARRY Digitize (gel) - gel.tif - Density Profile"},
        {2, 1, 2, "Segment", "Segments", "PLOTQUARRY Digitize (gel) - gel.tif"},
        {3, 1, 3, "Dot Blot", "Dot Blot Segments", "PLOTQUARRY Digitize (gel) - gel.tif - Dot Blot Results"},
        {1, 1, 7, "Lane", "Lanes", "PLOTQUARRY Digitize (gel) - gel.tif"},
    };
    for (const auto& c : cases) {
        GSM = c.gsm, GSQ = c.gsq, GCOUNT = c.gcount;
        w.GSML3 = c.noun;
        w.GSML4 = c.plural;
        w.GFORMCAPTION();
        EXPECT_EQ(w.windowTitle(), c.title);
        // CC receives the same text as the window title, so calling GFORMCAPTION overwrites
        // whatever message CC held.
        EXPECT_EQ(CC, c.title);
    }
    // Lanes in stage 0 add 41 characters to the file name.
    GSM = 1, GSQ = 1, GCOUNT = 0;
    w.GSML4 = QStringLiteral("Lanes");
    const struct {
        int length, cut;
    } lengths[] = {{80, 0}, {81, 11}, {91, 11}, {92, 20}, {100, 20}, {101, 26}, {106, 26}, {107, -1}};
    // Each cut removes whole leading words: 11 characters drop "PLOTQUARRY ", 20 also drop
    // "Digitize " and 26 also drop "(gel) ". The steps keep the result within 80 characters: 91 -
    // 11, 100 - 20 and 106 - 26 all give exactly 80. At 107 even the largest cut would leave 81,
    // so the bracketed full path from PCXNAME takes over.
    for (const auto& l : lengths) {
        // The 41 is the 28 characters before the name plus the 13 of " - Draw Lanes". A wanted
        // length of 80 therefore needs a name of 39 letters.
        PCXNAMEB = QString(l.length - 41, 'g');
        const QString full = "PLOTQUARRY Digitize (gel) - " + PCXNAMEB + " - Draw Lanes";
        ASSERT_EQ(full.size(), l.length);
        w.GFORMCAPTION();
        EXPECT_EQ(w.windowTitle(), l.cut < 0 ? "[/data/gels/gel.tif]" : full.mid(l.cut)) << l.length;
    }
    // No session was opened here, so the test closes the window itself and runs the pending events
    // before another test asks for the instance.
    w.Close();
    DoEvents(0);
}

// GBORDER adds the two fixed strips, 60 + 50 = 110, and only in the results stage adds the grid
// height DHEIGHT3 as well: with 36 that makes 146. The menu steps change DHEIGHT3 by 12 within 0
// to 60 and renew DHEIGHT in the same call.
TEST(FORMDIG2Strips, BorderAndResultsGridSteps) {
    test::ScriptedServices services;
    FORMDIG2& w = FORMDIG2::instance();
    EFLAG = 1;  // the layout then does nothing
    DHEIGHT3 = 36;
    GCOUNT = 0;
    w.GBORDER();
    EXPECT_EQ(DWIDTH, 148);
    EXPECT_EQ(DHEIGHT1, 60);
    EXPECT_EQ(DHEIGHT2, 50);
    EXPECT_EQ(DHEIGHT, 110);
    GCOUNT = 3;
    w.GBORDER();
    EXPECT_EQ(DHEIGHT, 146);
    DHEIGHT3 = 0;
    ResetBeepCount();
    for (int i = 1; i <= 5; ++i) {
        w.ZMNUGR1_Click();
        EXPECT_EQ(DHEIGHT3, 12 * i);
        EXPECT_EQ(DHEIGHT, 110 + 12 * i);
    }
    // A sixth step would pass the limit of 60. It is refused with a beep and the height stays.
    w.ZMNUGR1_Click();
    EXPECT_EQ(DHEIGHT3, 60);
    EXPECT_EQ(BeepCount(), 1);
    for (int i = 4; i >= 0; --i) {
        w.ZMNUGR2_Click();
        EXPECT_EQ(DHEIGHT3, 12 * i);
    }
    w.ZMNUGR2_Click();
    EXPECT_EQ(DHEIGHT3, 0);
    // The counter is not reset between the two limits, so 2 means one beep at the top and one at
    // the bottom.
    EXPECT_EQ(BeepCount(), 2);
    w.Close();
    DoEvents(0);
}

// The icon is 43 pixels high. Rows 0 to 14 add a step, rows 28 to 42 take one away, and the rows
// between do nothing. The presses build on one another from 24: 36, unchanged twice, 24, 12, then
// 24 again.
TEST(FORMDIG2Strips, GridSizeIconExpandsAboveAndReducesBelow) {
    test::ScriptedServices services;
    FORMDIG2& w = FORMDIG2::instance();
    EFLAG = 1;
    GCOUNT = 3;
    auto press = [&](int y) {
        MouseEventsOf(w.control("ImageTool36")).routePress(QPoint(7, y));
        return DHEIGHT3;
    };
    DHEIGHT3 = 24;
    EXPECT_EQ(press(14), 36);
    EXPECT_EQ(press(15), 36);
    EXPECT_EQ(press(27), 36);
    EXPECT_EQ(press(28), 24);
    EXPECT_EQ(press(42), 12);
    EXPECT_EQ(press(0), 24);
    w.Close();
    DoEvents(0);
}

// The first argument of LABW picks the label kind and the second the element of a record array.
// Kinds 1 and 7 are single labels, 13 is GLABEL3 and 31 is SLABEL2.
TEST(FORMDIG2Labels, WidthsFollowTheCaptionLength) {
    FORMDIG2& w = FORMDIG2::instance();
    // Taken before any LABW call, so that the comparison near the end can show that the unknown
    // kinds 0 and 8 left this label alone.
    const QRect glab2(w.label("GLAB2")->geometry());
    w.label("GLAB1")->SetCaption(QStringLiteral("123.45"));
    w.LABW(1, 5);  // the index is not used by the single labels
    EXPECT_EQ(w.label("GLAB1")->width(), 35);
    w.label("GLAB7")->SetCaption(QString(30, 'x'));
    w.LABW(7, 0);
    EXPECT_EQ(w.label("GLAB7")->width(), 234);
    Record* label = w.NewControlElement("SLABEL2", 1);
    label->SetCaption(QStringLiteral("abc"));
    w.LABW(31, 1);
    EXPECT_EQ(label->Width(), 23);  // 22.55 to the nearest pixel
    label->SetCaption(QString());
    w.LABW(31, 1);
    EXPECT_EQ(label->Width(), 5);
    Record* peak = w.NewControlElement("GLABEL3", 1);
    peak->SetCaption(QStringLiteral("4,5"));
    w.LABW(13, 1);
    EXPECT_EQ(peak->Width(), 18);
    // Unknown kinds change nothing; a missing element is an error for the caller.
    w.LABW(0, 0);
    w.LABW(8, 1);
    EXPECT_EQ(w.label("GLAB2")->geometry(), glab2);
    // Kind 11 exists but has no element 7. LABW lets the exception through, so a caller must
    // create the element before sizing it.
    EXPECT_THROW(w.LABW(11, 7), OutOfBoundsError);
    w.Close();
    DoEvents(0);
}

// PANTEXT1 lays the overlay label over the panel, 2 pixels lower at the same left edge and size,
// and sets the panel's caption delta to its full width, here 500. PANREFRESH must leave the text
// whole, including its trailing blank.
TEST(FORMDIG2Panels, OverlayFollowsTheStatusPanelAndRefreshKeepsItsText) {
    FORMDIG2& w = FORMDIG2::instance();
    BevelButton* panel = w.Panel3D1();
    Label* overlay = w.label("Panel3D1t");
    SetControlBounds(panel, 0, 400, 500, 50);
    panel->SetCaption(QStringLiteral("Draw a box around each lane "));
    panel->setVisible(true);
    w.PANTEXT1();
    EXPECT_EQ(QRect(ControlLeft(overlay), ControlTop(overlay), overlay->width(), overlay->height()),
              QRect(0, 402, 500, 50));
    EXPECT_EQ(panel->CaptionDelta(), 500);
    EXPECT_TRUE(ControlVisible(overlay));
    w.PANREFRESH();
    EXPECT_EQ(overlay->Caption(), "Draw a box around each lane ");
    panel->setVisible(false);
    // The overlay takes over the panel's hidden state when PANTEXT1 runs, so call it after
    // changing the panel's visibility.
    w.PANTEXT1();
    EXPECT_FALSE(ControlVisible(overlay));
    w.Close();
    DoEvents(0);
}

TEST(FORMDIG2Redraw, NothingHappensWhileTheSessionEndsOrBeforeAViewIsUp) {
    FORMDIG2& w = FORMDIG2::instance();
    // The 7s and the 5 are marks: a layout that ran would overwrite them with the real rectangle
    // and with FV9A = 0.
    FV9 = FV10 = FV11 = FV12 = 7;
    FV9A = 5;
    w.SetSize(500, 300);
    EFLAG = 2;
    w.REDRAW();
    EXPECT_EQ(w.Width(), 500);
    EXPECT_EQ(FV11, 7);
    EFLAG = 0;
    w.REDRAW();  // no stage view shown yet
    EXPECT_EQ(w.Width(), 500);
    EXPECT_EQ(FV9A, 5);
    w.Close();
    DoEvents(0);
}

// A request for 500 x 300 is raised to the minimum of 580 x 387, and the raised size is what gets
// stored. The image area is the remainder after the reserved strips: 580 - 148 = 432 wide and 387
// - 110 = 277 high. iWidth stays at the gel picture's own 400.
TEST(FORMDIG2Redraw, KeepsTheWorkingMinimumAndStoresTheRectangle) {
    test::ScriptedServices services;
    RunFrameSession([](FORMDIG2& w) {
        w.SetSize(500, 300);
        w.REDRAW();
        EXPECT_EQ(w.Width(), 580);
        EXPECT_EQ(w.Height(), 387);
        EXPECT_EQ(FV11, 580);
        EXPECT_EQ(FV12, 387);
        EXPECT_EQ(FV9A, 0);
        EXPECT_EQ(SSX, 580 - 148);
        EXPECT_EQ(SSY, 387 - 110);
        EXPECT_EQ(iWidth, 400);
    });
}

TEST(FORMDIG2Redraw, ALayoutAskedForDuringItsOwnEventPassRunsAfterIt) {
    test::ScriptedServices services;
    RunFrameSession([](FORMDIG2& w) {
        int passes = 0, deepest = 0, depth = 0;
        // A timer handler asks for a layout while the layout yields.
        QTimer timer;
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++depth;
            deepest = std::max(deepest, depth);
            // The width alternates between 620 and 621, so each request differs from the one
            // before and the running layout has something new to catch up with.
            w.SetSize(620 + passes % 2, 480);
            w.REDRAW();
            ++passes;
            --depth;
            // The timer stops itself after three requests. Otherwise every further layout pass
            // could bring another one.
            if (passes == 3) timer.stop();
        });
        timer.start();
        w.REDRAW();
        EXPECT_EQ(passes, 3);
        EXPECT_EQ(deepest, 1);
        // The running call laid the window out again for the last size asked.
        EXPECT_EQ(FV11, w.Width());
        EXPECT_EQ(SSX, w.Width() - DWIDTH);
    });
}

// Closing the window during a session only sets EFLAG. The window has to stay alive while the body
// still uses it, and it goes away after the session has returned.
TEST(FORMDIG2Session, TheCloseBoxEndsTheSessionButNeverClosesUnderIt) {
    test::ScriptedServices services;
    bool stillOpen = false;
    RunFrameSession([&](FORMDIG2& w) {
        // A panel wait that ignores EFLAG: two close requests arrive meanwhile.
        KK = 0;
        test::ActLater(20, [&] { w.close(); });
        test::ActLater(40, [&] { w.close(); });
        test::ActLater(80, [] { KK = 99; });
        test::WaitFor([] { return KK == 99; });
        // Recorded inside the session, because the reference to the window must not be used after
        // it has closed.
        stillOpen = !w.isClosed() && w.isVisible();
        EXPECT_EQ(EFLAG, 1);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(Instance<FORMDIG2>::exists());
}

TEST(FORMDIG2Session, AnErrorEscapingTheSessionRunsTheLeaveSequence) {
    test::ScriptedServices services;
    // The main window is found by its name: the one instance, which earlier
    // tests may have made already.
    FORMMAIN& main = FORMMAIN::instance();
    // Hidden first, so that finding the main window visible afterwards proves that the leave
    // sequence showed it.
    main.hide();
    FV9 = 30, FV10 = 40, FV11 = 640, FV12 = 500;
    FORMDIG2& w = FORMDIG2::instance();
    // The exception stops inside OpenOnPicture: it is reported in one message, the window closes
    // and the stored width is kept.
    w.OpenOnPicture(FrameGel(), QStringLiteral("gel.png"), [] { throw std::runtime_error("lost"); });
    DoEvents(0);
    EXPECT_FALSE(Instance<FORMDIG2>::exists());
    EXPECT_TRUE(main.isVisible());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG2.DERROR)");
    EXPECT_EQ(FV11, 640);
    main.hide();
}

// Leaving before the results stage sets DINDEX back from 4 to 1, while in stage 3 it keeps its
// value. EFLAG is checked within the body because the helper sets it as well afterwards.
TEST(FORMDIG2Session, ExitLeavesNoBoxesBehindBeforeTheResults) {
    test::ScriptedServices services;
    RunFrameSession([](FORMDIG2& w) {
        GCOUNT = 0;
        DINDEX = 4;
        w._MNUEX_Action();
        EXPECT_EQ(EFLAG, 1);
        EXPECT_EQ(DINDEX, 1);
    });
    RunFrameSession([](FORMDIG2& w) {
        GCOUNT = 3;
        DINDEX = 4;
        w._MNUEX_Action();
        EXPECT_EQ(DINDEX, 4);
    });
}

}  // namespace
}  // namespace pq
