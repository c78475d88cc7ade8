// The floating panel protocol, the checked wait of a panel with typed
// numbers, the message panel text, the screen colour panel and the help
// window stand-in.
#include "formgraph_fixture.h"
#include "graph/formgraph_menu.h"
#include "graph/graph_help_window.h"
#include "graph/graph_view.h"
#include "platform/events.h"
#include "platform/shapes.h"

#include <QTest>

#include <limits>

namespace pq::test {
namespace {

using FormGraphPanelTest = FormGraphTest;

// GKEY waits on the event loop until a button of the shown panel stores its code in KK: 1 for the
// first button given to ShowPanel, 2 for the second. The keys therefore have to be queued with
// ActLater before GKEY is called, since nothing after it runs until the wait ends.
TEST_F(FormGraphPanelTest, ReturnAndEscapePressTheShownPanelsButtons) {
    RunSession([](FORMGRAPH& w) {
        QWidget* sort = w.panel("PANSORT");
        for (auto [key, code] : {std::pair{Qt::Key_Return, 1}, std::pair{Qt::Key_Escape, 2}}) {
            w.ShowPanel(sort, w.push("SORTC1"), w.push("SORTC2"));
            ActLater(0, [&w, key] { QTest::keyClick(&w, key); });
            w.GKEY();
            EXPECT_EQ(KK, float(code));
            w.HidePanel(sort);
        }
        // The loop's last HidePanel must also drop the default button, or a later Return could
        // still press a button of a hidden panel.
        EXPECT_EQ(w.defaultButton(), nullptr);
        // An arrow key steps the cursor and leaves the wait alone.
        w.ShowPanel(sort, w.push("SORTC1"), w.push("SORTC2"));
        const float before = LCP;
        ActLater(0, [&w] {
            QTest::keyClick(&w, Qt::Key_Right);
            // The 30 ms give the wait time to end wrongly on the arrow key. It would then return
            // without the 2 that only this click brings.
            ActLater(30, [&w] { w.push("SORTC2")->click(); });
        });
        w.GKEY();
        EXPECT_EQ(KK, 2.0f);
        EXPECT_EQ(LCP, before + 1);
        w.HidePanel(sort);
    });
}

// The panel moves by the distance from the press point to the move point, both in the backing's
// own coordinates: (50, 25) - (20, 10) = (30, 15).
TEST_F(FormGraphPanelTest, DraggingMovesThePanelWithItsControlsAndReleaseRepaints) {
    RunSession([this](FORMGRAPH& w) {
        QWidget* least = w.panel("PANLEAST");
        w.ShowPanel(least, w.push("LEASTC1"), w.push("LEASTC2"));
        const QPoint start = ControlWindowPos(least);
        QWidget* backing = w.control("PANLEASTR");
        QTest::mousePress(backing, Qt::LeftButton, {}, QPoint(20, 10));
        // A drag step changes no button but has one held, so the event names NoButton as its
        // button and LeftButton in its button state.
        QMouseEvent move(QEvent::MouseMove, QPointF(50, 25), backing->mapToGlobal(QPointF(50, 25)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(backing, &move);
        QTest::mouseRelease(backing, Qt::LeftButton, {}, QPoint(50, 25));
        EXPECT_EQ(ControlWindowPos(least), start + QPoint(30, 15));
        // LEASTC2 stands 85 across and 97 down from the panel's corner, and that offset must
        // survive the drag.
        EXPECT_EQ(ControlWindowPos(w.control("LEASTC2")), start + QPoint(30 + 85, 15 + 97));
        // DDX1 and DDY1 keep the point of the press, not the last point of the drag.
        EXPECT_EQ(QPoint(DDX1, DDY1), QPoint(20, 10));
        // Shown again, it is centred over the canvas once more.
        w.HidePanel(least);
        w.ShowPanel(least, w.push("LEASTC1"), w.push("LEASTC2"));
        EXPECT_EQ(ControlWindowPos(least), start);
        w.HidePanel(least);
        (void)this;
    });
}

TEST_F(FormGraphPanelTest, ButtonLocksAreSwitchesAndPanelButtonsStoreTheirCodes) {
    FORMGRAPH& w = FORMGRAPH::instance();
    // Locked twice and released once: the single BUTON below must free all 17 buttons, which a
    // nesting counter would not do.
    w.BUTOFF();
    w.BUTOFF();
    for (int i = 1; i <= 17; ++i) EXPECT_FALSE(w.Command(i)->isEnabled()) << i;
    EXPECT_TRUE(w.bevel("Panel3D5")->isEnabled());
    w.BUTON();
    for (int i = 1; i <= 17; ++i) EXPECT_TRUE(w.Command(i)->isEnabled()) << i;

    w.radio("SORTB2")->SetValue(true);
    EXPECT_EQ(GSD, 2);
    w.radio("LEASTB3")->SetValue(true);
    EXPECT_EQ(LSOF, 2.0f);
    w.radio("TRANSB4")->SetValue(true);
    EXPECT_EQ(DFM2, 2);
    // The choice of TRANSB4 also decides which typed fields can be used: TRANST3 is off and
    // TRANST4 on, while the buttons of the other frame stay enabled.
    EXPECT_FALSE(w.field("TRANST3")->isEnabled());
    EXPECT_TRUE(w.field("TRANST4")->isEnabled());
    EXPECT_TRUE(w.radio("TRANSB1")->isEnabled());
    w.radio("TRANSB2")->SetValue(true);
    EXPECT_EQ(DFM, 2);
    EXPECT_TRUE(w.radio("TRANSB4")->Value());  // a frame of its own
    w.radio("SMOOTHB7")->SetValue(true);
    EXPECT_EQ(SMN, 7.0f);
    // SMOOTHB7 stores its own number in SMN, but the buttons checked here store theirs in SMT2
    // counted from another start: 12 gives 1 and 18 gives 4.
    w.radio("SMOOTHB12")->SetValue(true);
    EXPECT_EQ(SMT2, 1.0f);
    w.radio("SMOOTHB18")->SetValue(true);
    EXPECT_EQ(SMT2, 4.0f);
    // Cleared first, so that the 2 found below can only come from OPTIONC2, which sets GIM,
    // answers a wait through KK and moves the menu's check mark in one step.
    KK = 0;
    w.radio("OPTIONC2")->SetValue(true);
    EXPECT_EQ(GIM, 2);
    EXPECT_EQ(KK, 2.0f);
    EXPECT_TRUE(FORMGRAPH_menu().item("MNUEDINM").Checked());
    EXPECT_FALSE(FORMGRAPH_menu().item("MNUEDINK").Checked());
}

// DERROR reports and sets EFLAG, the flag that ends the session, but does not undo BUTOFF or
// MENUOFF: button 7 and the exit item are still locked afterwards.
TEST_F(FormGraphPanelTest, ErrorReportLeavesTheLocksAndEndsTheSession) {
    FORMGRAPH& w = FORMGRAPH::instance();
    w.BUTOFF();
    w.MENUOFF();
    w.DERROR();
    EXPECT_EQ(EFLAG, 1);
    EXPECT_FALSE(w.Command(7)->isEnabled());
    EXPECT_FALSE(FORMGRAPH_menu().item("MNUGEXIT").Enabled());
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("PLOTQUARRY Graphing Error...\r\rERROR (FORMGRAPH.DERROR)"));
    EXPECT_EQ(services.messages[0].code, 16);
}

TEST_F(FormGraphPanelTest, MessageTextLiesOverItsPanel) {
    FORMGRAPH& w = FORMGRAPH::instance();
    BevelButton* message = w.bevel("Panel3D4");
    Label* text = w.label("Panel3D4t");
    message->SetCaption("Sorting Data... a text long enough to go on over the label's further lines");
    // PANTEXT4 copies the panel's caption, wrapping and all, to the label lying over it. It has to
    // be called again after each change of the panel, as the second call below shows for a hidden
    // panel with no caption.
    w.PANTEXT4();
    EXPECT_EQ(Bounds(text), QRect(367, 5, 156, 61));
    EXPECT_EQ(text->Caption(), message->Caption());
    EXPECT_TRUE(text->wordWrap());
    EXPECT_EQ(message->CaptionDelta(), 162);
    message->setVisible(false);
    message->SetCaption({});
    w.PANTEXT4();
    EXPECT_TRUE(text->isHidden());
    EXPECT_TRUE(text->Caption().isEmpty());
}

TEST_F(FormGraphPanelTest, TypedValueCheckRefusesWhatIsNotAFiniteNumber) {
    FORMGRAPH& w = FORMGRAPH::instance();
    TextField* x = w.field("EDITT1");
    TextField* y = w.field("EDITT2");
    // The limit is that of a float, about 3.4E38: 1E38 passes and 1E39 is refused with either
    // sign, though a double could hold both. A comma is no decimal point, and empty fields pass.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"1.5e-3", "2", true}, {"12a", "2", false}, {"1,5", "2", false}, {"1E39", "2", false},
        {"-1E39", "2", false}, {"3", "1E38", true}, {"", "", true},
    };
    for (const auto& [tx, ty, ok] : cases) {
        x->setText(tx);
        y->setText(ty);
        EXPECT_EQ(w.CheckTypedValues({x, y}), ok) << tx << " " << ty;
        // CC is "EXIT" exactly after a refusal. The accepted pair after "-1E39" also shows that an
        // earlier refusal does not linger in CC.
        EXPECT_EQ(CC == "EXIT", !ok);
    }
}

TEST_F(FormGraphPanelTest, PanelWithValuesThatCannotBeTypedBackNeverLocks) {
    RunSession([this](FORMGRAPH& w) {
        TextField* x = w.field("EDITT1");
        TextField* y = w.field("EDITT2");
        QWidget* edit = w.panel("PANEDIT");
        // Counts the fillings over all three waits. A wait fills the panel once on opening and
        // once more after each refusal, so the count goes 1, then 2 and 3, then 4 and 5.
        int fills = 0;
        auto fill = [&] {
            ++fills;
            // The text of an infinite value is not one the check would accept if typed, so a check
            // of untouched fields would refuse every answer and hold the user in the panel.
            FORMGRAPH::FillField(x, w.myCStr(std::numeric_limits<float>::infinity()));
            FORMGRAPH::FillField(y, w.myCStr(2.5f));
        };
        // A computed infinite value: Cancel leaves at once.
        ActLater(0, [&w] { w.push("EDITC2")->click(); });
        EXPECT_EQ(w.WaitCheckedPanel(edit, w.push("EDITC1"), w.push("EDITC2"), {x, y}, fill), 2);
        EXPECT_EQ(fills, 1);
        EXPECT_TRUE(services.messages.isEmpty());
        // A typed 1E39: OK is refused with a message and the panel filled again; then OK with a number.
        ActLater(0, [&] {
            x->setText("1E39");
            w.push("EDITC1")->click();
            // The correction waits for the third filling, because a 4 typed any earlier would be
            // overwritten by the refill. Only x is typed again; y keeps the 2.5 it was filled
            // with.
            ActWhen([&] { return fills == 3; }, [&] {
                x->setText("4");
                w.push("EDITC1")->click();
            });
        });
        EXPECT_EQ(w.WaitCheckedPanel(edit, w.push("EDITC1"), w.push("EDITC2"), {x, y}, fill), 1);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, "Number Format Error");
        EXPECT_EQ(services.messages[0].title, "Number Error");
        // An accepted answer leaves the typed text in place for the caller to read, with no
        // further filling.
        EXPECT_EQ(x->text(), "4");
        // Cancel after typing garbage: checked, refilled, and the next Cancel leaves.
        ActLater(0, [&] {
            x->setText("abc");
            w.push("EDITC2")->click();
            ActWhen([&] { return fills == 5; }, [&] { w.push("EDITC2")->click(); });
        });
        EXPECT_EQ(w.WaitCheckedPanel(edit, w.push("EDITC1"), w.push("EDITC2"), {x, y}, fill), 2);
        w.HidePanel(edit);
    });
}

// Closing is refused at once, and the panel must still be up 50 ms later. The session ends only
// when the click on SORTC2 has let GKEY return and the script has finished.
TEST_F(FormGraphPanelTest, CloseBoxWhileAPanelWaitsEndsTheSessionAfterTheAnswer) {
    bool stayed = false;
    RunSession(
        [&](FORMGRAPH& w) {
            ActLater(0, [&] {
                EXPECT_FALSE(w.close());
                ActLater(50, [&] {
                    // Recorded here, while the window exists, and checked after the session, when
                    // it is gone.
                    stayed = w.isVisible() && !w.panel("PANSORT")->isHidden();
                    w.push("SORTC2")->click();
                });
            });
            w.ShowPanel(w.panel("PANSORT"), w.push("SORTC1"), w.push("SORTC2"));
            w.GKEY();
            w.HidePanel(w.panel("PANSORT"));
        },
        false);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(Instance<FORMGRAPH>::exists());
}

TEST_F(FormGraphPanelTest, ColourPanelSelectsTheSettingsLocksAndWarnsOncePerOpening) {
    RunSession([this](FORMGRAPH& w) {
        w.RunCommand("MNUSCREEN_Action");
        QWidget* colours = w.panel("Panel3D7");
        EXPECT_FALSE(colours->isHidden());
        EXPECT_EQ(ControlWindowPos(colours), QPoint(75, 50));
        // One button is on in each of the five frames, matching the default colour codes 1, 15,
        // 12, 12 and 1.
        for (const char* on : {"Option3D1", "Option3D12", "Option3D23", "Option3D28", "Option3D33"})
            EXPECT_TRUE(w.radio(on)->Value()) << on;
        EXPECT_FALSE(w.Command(1)->isEnabled());
        EXPECT_FALSE(FORMGRAPH_menu().item("MNUGOPT").Enabled());
        // Black on black: warned once, then applied.
        w.radio("Option3D2")->SetValue(true);
        w.radio("Option3D13")->SetValue(true);
        // Return acts as Command20 does. The first try with equal colours only warns and leaves
        // the panel open; the second, by click, applies them and releases the locks.
        QTest::keyClick(&w, Qt::Key_Return);
        ASSERT_EQ(services.messages.size(), 1);
        EXPECT_EQ(services.messages[0].text, "Warning! Selected Background and Data Point Colors are the Same...");
        EXPECT_EQ(services.messages[0].title, "Color Warning");
        EXPECT_FALSE(colours->isHidden());
        w.push("Command20")->click();
        EXPECT_EQ(services.messages.size(), 1);
        EXPECT_TRUE(colours->isHidden());
        EXPECT_EQ(w.Panel3D6()->FillColor(), 0x000000);
        EXPECT_TRUE(w.Command(1)->isEnabled());
        EXPECT_TRUE(FORMGRAPH_menu().item("MNUGOPT").Enabled());
        // Opening again with the clash warns again; Default then applies without one.
        w.RunCommand("MNUSCREEN_Action");
        // The black pair was applied above, so the panel opens with the clash already selected,
        // and the new opening brings the warning back: two messages in all.
        w.push("Command20")->click();
        EXPECT_EQ(services.messages.size(), 2);
        // Command21 puts the default choices back in the frames, so the data points are no longer
        // black. Only the background is then changed, which leaves 14 in GCOL1 and the defaults in
        // the other four.
        w.push("Command21")->click();
        w.radio("Option3D11")->SetValue(true);  // yellow background
        w.push("Command20")->click();
        EXPECT_EQ(services.messages.size(), 2);
        EXPECT_EQ(w.Panel3D6()->FillColor(), 0xFFFF00);
        EXPECT_EQ(w.line("ShapeL1")->LineColor() & 0xFFFFFF, 0x00FFFFu);
        EXPECT_EQ((QList<int32_t>{GCOL1, GCOL2, GCOL3, GCOL4, GCOL5}), (QList<int32_t>{14, 15, 12, 12, 1}));
    });
}

TEST_F(FormGraphPanelTest, ColourPanelLeavesAFrameAloneWhenNoButtonStandsForItsValue) {
    RunSession([](FORMGRAPH& w) {
        // Set once the session is open. The values have no button in the frames 23 to 27 and 33 to
        // 37; the buttons 28 to 32 belong to a setting not changed here, so the loop passes over
        // them.
        GCOL5 = 9;
        GCOL3 = 7;
        w.RunCommand("MNUSCREEN_Action");
        for (int i = 23; i <= 37; ++i)
            if (i < 28 || i > 32) {
                EXPECT_FALSE(w.radio(QStringLiteral("Option3D%1").arg(i))->Value()) << i;
            }
        EXPECT_EQ(GCOL5, 9);
        // Applying closes the panel and frees the buttons and menus that opening it had locked.
        w.push("Command20")->click();
    });
}

TEST_F(FormGraphPanelTest, HelpWindowOpensOverTheGraphWindowAndCloses) {
    RunSession([](FORMGRAPH& w) {
        w.RunCommand("MNUHHELP_Action");
        ASSERT_TRUE(FORMHELP3::exists());
        FORMHELP3& help = FORMHELP3::instance();
        EXPECT_TRUE(help.isVisible());
        EXPECT_EQ(QSize(help.Width(), help.Height()), QSize(570, 220));
        EXPECT_EQ(DHV2, 1);
        // Timer2 is stopped while the help window is open and runs again, in mode 2, once it
        // closes; DHV2 is 1 for the same span.
        EXPECT_EQ(w.timer("Timer2")->Mode(), 0);
        // This destroys the window, so the reference `help` must not be used after it.
        help.HELPB1_Action();
        EXPECT_FALSE(FORMHELP3::exists());
        EXPECT_EQ(DHV2, 0);
        EXPECT_EQ(KK, 0.0f);
        EXPECT_EQ(w.timer("Timer2")->Mode(), 2);
    });
}

}  // namespace
}  // namespace pq::test
