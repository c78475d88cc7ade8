/*
 * Drives the gel mode dialog through its real opener and checks its position, tile highlights,
 * help panel and the step to a set-up page. Settings go in and answers come out through globals:
 * GSM and GNEG hold the choice, DHV2 the dialog that is open and DUMCT4 the answer. The fixture
 * clears the settings before each test, while tests that loop over cases set what they need on
 * each pass. A callback has to be queued before the dialog opens and has to close it, because the
 * opener returns only afterwards.
 */
#include "gel_setup_fixture.h"
#include "platform/canvas.h"
#include "support/layout_check.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace pq {
namespace {

using test::ActWhen;

// exists() is asked first because instance() can be called with no dialog there, as the tests
// below do to reach the timer before opening; polling it alone could create the form.
bool DialogShown() { return FORMSET2::exists() && FORMSET2::instance().isVisible(); }

struct ModeDialogFixture : test::GelFixture {
    // Opens the dialog as the gel window does, runs `act` once it waits.
    int Run(const std::function<void(FORMSET2&)>& act) {
        // Queued ahead of the opener, which holds this thread until the dialog is done. An act
        // that leaves the dialog open would keep Run from returning.
        ActWhen(DialogShown, [act] { act(FORMSET2::instance()); });
        OpenGelModeDialog(&work);
        return DUMCT4;
    }
};

// Returns a list rather than one number, so that no highlight, or two at once, shows up as a
// failure.
QList<int> Highlighted(const FORMSET2& d) {
    QList<int> on;
    for (int n = 1; n <= 6; ++n)
        if (ControlVisible(d.highlight(n))) on << n;
    return on;
}

// The event is delivered straight to the widget and handled before sendEvent returns, so the
// result does not depend on where the real pointer is.
void Hover(QWidget* w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

TEST(Formset2Layout, ControlsStandWhereTheTableSays) {
    FORMSET2 dialog;
    EXPECT_EQ(dialog.Width(), 639);
    EXPECT_EQ(dialog.Height(), 480);
    test::ExpectControlsMatchTable(dialog, FormSet2Layout());
    EXPECT_EQ(dialog.tile(6)->Icon()->width(), 109);
    EXPECT_EQ(dialog.highlight(4)->Backdrop()->height(), 144);
}

// Tile 1 to 6 follows from GSM and GNEG, with an unset GSM of 0 opening as 1. Pairs that match no
// tile, such as polarity 2 or mode 4, light nothing and are left as they are. In the two rows with
// DEMOVAR1 set, GSQ ends at 0 and the title says that a mode was chosen beforehand.
TEST_F(ModeDialogFixture, OpeningShowsTheChosenTileTitleAndPosition) {
    struct Case {
        int gsm, gneg, gsq, demo;
        QList<int> shown;
        int gsmAfter, gsqAfter;
    };
    const QList<Case> cases = {
        {0, 0, 2, 0, {1}, 1, 2}, {0, 1, 2, 0, {2}, 1, 2}, {2, 1, 2, 2, {4}, 2, 0},
        {3, 0, 1, 3, {5}, 3, 0}, {1, 2, 2, 0, {}, 1, 2},  {4, 0, 2, 0, {}, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gsm * 10 + c.gneg);
        GSM = c.gsm;
        GNEG = c.gneg;
        GSQ = c.gsq;
        DEMOVAR1 = c.demo;
        // The blink is not what this checks: no tick comes between the
        // opening and the checks.
        FORMSET2::instance().controlAs<Timer>(QStringLiteral("Timer1"))->SetMode(0);
        const int answer = Run([&](FORMSET2& d) {
            EXPECT_EQ(Highlighted(d), c.shown);
            EXPECT_EQ(d.windowTitle(), c.demo > 0 ? QStringLiteral(
                                                        "Gel Analysis Mode  - default gel analysis mode has been pre-selected")
                                                  : QStringLiteral("Gel Analysis Mode"));
            EXPECT_EQ(d.controlAs<Timer>(QStringLiteral("Timer1"))->isEnabled(), c.demo > 0);
            // Centred on the gel window: 100 + (800 - 639) / 2 = 180.5, rounded up to 181, and 100
            // + (600 - 480) / 2 = 160.
            EXPECT_EQ(QPoint(d.Left(), d.Top()), QPoint(181, 160));
            EXPECT_LT(ControlTop(d.control(QStringLiteral("HELPB7c"))), 0);
            // DHV2 is 1 while this dialog is open and must be back at 0 once it has closed.
            EXPECT_EQ(DHV2, 1);
            d.Command2_Action();
        });
        EXPECT_EQ(answer, DIALOG_CANCEL);
        EXPECT_EQ(DHV2, 0);
        EXPECT_EQ(GSM, c.gsmAfter);
        EXPECT_EQ(GSQ, c.gsqAfter);
        EXPECT_FALSE(FORMSET2::exists());
    }
}

// Plain centring would give (500 - 639) / 2 and (400 - 480) / 2, both negative, and push the title
// bar off the screen.
TEST_F(ModeDialogFixture, ADialogLargerThanTheGelWindowStaysOnScreen) {
    work.SetBounds(0, 0, 500, 400);
    Run([](FORMSET2& d) {
        EXPECT_GE(d.Left(), 0);
        EXPECT_LT(d.Left(), 10);
        EXPECT_GE(d.Top(), 0);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(DUMCT4, DIALOG_CANCEL);
}

// DEMOVAR1 2 belongs to tile 4, while GSM 2 with GNEG 0 opens on tile 3. The steps then move the
// choice onto the sample's tile and away again.
TEST_F(ModeDialogFixture, TilesStoreModeAndPolarityAndOnlyTheSuitedSampleTileBlinks) {
    DEMOVAR1 = 2;
    GSM = 2;
    GNEG = 0;
    // The blink is stepped by hand: no tick of its own comes between.
    FORMSET2::instance().controlAs<Timer>(QStringLiteral("Timer1"))->SetMode(0);
    Run([](FORMSET2& d) {
        d.Timer1_Action();
        EXPECT_EQ(Highlighted(d), QList<int>{3});  // not the sample's tile: steady
        QTest::mouseClick(d.tile(4), Qt::LeftButton);
        EXPECT_EQ(GSM, 2);
        EXPECT_EQ(GNEG, 1);
        EXPECT_EQ(d.focusWidget(), d.control(QStringLiteral("Command1")));
        // Tile 4 is now both chosen and the sample's tile, so one tick turns its highlight off.
        d.Timer1_Action();
        EXPECT_TRUE(Highlighted(d).isEmpty());
        EXPECT_TRUE(ControlVisible(d.tile(4)));  // the tile itself never blinks
        d.Command3_Action();
        d.Timer1_Action();  // the help panel holds the blink
        EXPECT_TRUE(Highlighted(d).isEmpty());
        // Closing the panel lights the highlight again, whatever phase the blink was in when the
        // panel opened.
        d.HELPB7_Action();
        EXPECT_EQ(Highlighted(d), QList<int>{4});
        d.Timer1_Action();
        EXPECT_TRUE(Highlighted(d).isEmpty());
        // The choice changes while the highlight is off; tile 6 must still come up lit and stay so
        // through a tick.
        d.Command3D_Action(6);
        d.Timer1_Action();
        EXPECT_EQ(Highlighted(d), QList<int>{6});
        d.Command2_Action();
    });
    EXPECT_EQ(GSM, 3);  // Cancel keeps the last choice
    EXPECT_EQ(GNEG, 1);
}

TEST_F(ModeDialogFixture, HelpPanelShowsTopicsByTileIconAndLeavesTheScratchStringsAlone) {
    TEMP7 = QStringLiteral("resume");
    Run([](FORMSET2& d) {
        d.Command3_Action();
        QWidget* panel = d.control(QStringLiteral("Panhelp"));
        EXPECT_TRUE(ControlVisible(panel));
        EXPECT_EQ(QPoint(ControlLeft(panel), ControlTop(panel)), QPoint(16, 25));
        // The open panel takes the tiles away and disables Command1, so neither the mode nor the
        // answer can change behind it.
        EXPECT_FALSE(ControlVisible(d.tile(1)));
        EXPECT_FALSE(d.control(QStringLiteral("Command1"))->isEnabled());
        auto* title = d.controlAs<Label>(QStringLiteral("HELPL1"));
        auto* text = d.controlAs<Label>(QStringLiteral("HELPL2"));
        auto* polarity = d.controlAs<Label>(QStringLiteral("HELPL3"));
        Hover(d.control(QStringLiteral("HELPB7")));  // nothing shown yet: nothing to clear
        EXPECT_TRUE(title->Caption().isEmpty());
        Hover(d.control(QStringLiteral("HELPB1")));
        // Moving straight from one icon to the next replaces the topic, with no clearing step
        // between them.
        Hover(d.control(QStringLiteral("HELPB2")));
        EXPECT_EQ(d.controlAs<Canvas>(QStringLiteral("Imageh1"))->Backdrop(), d.tile(2)->Icon());
        EXPECT_EQ(title->Caption(), QStringLiteral("Lane Analysis (Neg)"));
        EXPECT_TRUE(text->Caption().startsWith(QStringLiteral("Select this mode to obtain a density profile")));
        EXPECT_EQ(polarity->Caption(), QStringLiteral("Negative: Light Bands on Dark Background"));
        Hover(d.control(QStringLiteral("HELPB7")));
        EXPECT_TRUE(title->Caption().isEmpty());
        EXPECT_TRUE(text->Caption().isEmpty());
        EXPECT_TRUE(polarity->Caption().isEmpty());
        // Return closes the panel only.
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_FALSE(ControlVisible(panel));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Highlighted(d), QList<int>{1});
        d.Command2_Action();
    });
    EXPECT_EQ(TEMP7, QStringLiteral("resume"));
}

// Command1 on the dialog opens the page for the chosen mode, and DUMCT4 then carries the page's
// answer. The lane page is cancelled and the other two are accepted, which shows that the answer
// is passed on and not fixed by the dialog.
TEST_F(ModeDialogFixture, OkOpensThePageOfTheModeWhichClosesTheDialogAndAnswersForBoth) {
    struct Case {
        int tile, code;
        QString title;
    };
    const QList<Case> cases = {{1, 2, QStringLiteral("Setup [Lanes]")},
                               {4, 3, QStringLiteral("Setup [Segments]")},
                               {5, 4, QStringLiteral("Setup [Dot Blot Segments]")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Two callbacks wait at once: this one for a page, the one queued by Run for the dialog.
        // Its condition can hold only after the dialog's callback has pressed Command1, so the
        // order of queuing does not matter.
        ActWhen([] { return (FORMSET2A::exists() && FORMSET2A::instance().isVisible()) ||
                            (FORMSET2B::exists() && FORMSET2B::instance().isVisible()) ||
                            (FORMSET2C::exists() && FORMSET2C::instance().isVisible()); },
                [&] {
                    EXPECT_EQ(DHV2, c.code);
                    // The dialog is already gone while the page waits, so the page cannot rely on
                    // it.
                    EXPECT_FALSE(FORMSET2::exists());
                    if (c.code == 2) { EXPECT_EQ(FORMSET2A::instance().windowTitle(), c.title); FORMSET2A::instance().Command2_Action(); }
                    if (c.code == 3) { EXPECT_EQ(FORMSET2B::instance().windowTitle(), c.title); FORMSET2B::instance().Command1_Action(); }
                    if (c.code == 4) { EXPECT_EQ(FORMSET2C::instance().windowTitle(), c.title); FORMSET2C::instance().Command1_Action(); }
                });
        Run([&](FORMSET2& d) {
            d.Command3D_Action(c.tile);
            d.Command1_Action();
        });
        EXPECT_EQ(DUMCT4, c.code == 2 ? DIALOG_CANCEL : DIALOG_OK);
        EXPECT_EQ(DHV2, 0);
    }
}

}  // namespace
}  // namespace pq
