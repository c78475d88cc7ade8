// The Options menu's setting commands chosen from the menu bar: settings and
// check marks, line side and direction, point assignment with the divider,
// the mid-line refusal, the search windows, and the divider and colour
// point kept on Escape.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig_menu.h"
#include "formdig_session_fixture.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/shapes.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace pq {
namespace {

// Runs the digitizer's option commands and checks the global settings they change, together with
// check marks, visible controls and messages. Commands are reached either by caption, through a
// depth-first search of the menu bar, or by calling the window's action directly. The settings are
// globals shared with the window, so each test first sets those it relies on. Commands that ask or
// wait for something block until answered, so the answer is queued or scheduled before the call.
QAction* FindAction(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* a : actions) {
        // A shortcut listed after a tab is ignored, but the mnemonic ampersands count, so captions
        // must be given with them.
        if (a->text().section('\t', 0, 0) == caption) return a;
        if (a->menu() != nullptr)
            if (QAction* found = FindAction(a->menu()->actions(), caption)) return found;
    }
    return nullptr;
}

class Options : public test::FormDigSession {
protected:
    void SetUp() override {
        FormDigSession::SetUp();
        w.MENUON();
    }
    // A failed ASSERT here leaves only this helper, not the calling test, which goes on to check
    // settings that were never changed.
    void choose(const char* caption) {
        auto* bar = qobject_cast<QMenuBar*>(w.menuBarWidget());
        ASSERT_NE(bar, nullptr);
        QAction* a = FindAction(bar->actions(), QString::fromLatin1(caption));
        ASSERT_NE(a, nullptr) << caption;
        a->trigger();
        DoEvents(20);
    }
    static bool checked(const char* item) { return FORMDIG_menu().item(QString::fromLatin1(item)).Checked(); }
};

TEST_F(Options, SettingCommandsSetTheSettingAndTheCheckMark) {
    PAM = 1;
    // Rows sharing a setting run in turn, so the later one must replace the earlier: RS goes to 10
    // and then to 3.
    const struct {
        const char* caption;
        int32_t* setting;
        int32_t value;
        const char* item;
    } cases[] = {
        {"1&0 Scanner Units", &RS, 10, "MNUR10"},     {"&3 Scanner Units", &RS, 3, "MNUR3"},
        {"&5  (Slow)", &XDELAY, 5, "MNUD4"},         {"&1  (Fast)", &XDELAY, 1, "MNUD0"},
        {"&Right to Left", &LD, 2, "MNUDIRR"},       {"Follow &Lower Surface of Line", &LL, 2, "MNUSIDEB"},
        {"Increments O&FF", &AUTOM, 2, "MNUINC2"},   {"Increments O&N", &AUTOM, 1, "MNUINC1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        choose(c.caption);
        EXPECT_EQ(*c.setting, c.value);
        EXPECT_TRUE(checked(c.item));
    }
}

TEST_F(Options, ChangeLineSideAndDirectionTurnsBothAround) {
    // Each row holds LD and LL before the command, then LD and LL after it. A value of 1 becomes 2
    // and 2 becomes 1, while an unset 0 ends as 1.
    const int32_t cases[][4] = {{1, 2, 2, 1}, {2, 1, 1, 2}, {0, 0, 1, 1}};
    for (const auto& c : cases) {
        LD = c[0], LL = c[1];
        choose("Change Line Side and &Direction");
        EXPECT_EQ(LD, c[2]);
        EXPECT_EQ(LL, c[3]);
    }
}

TEST_F(Options, OnlyTheVariableSurfaceShowsTheDivider) {
    const struct {
        const char* caption;
        int32_t pa, ll;
        bool divider;
    } cases[] = {
        {"Up &and Down Bars", 2, 1, true},        {"&Downward Bars", 1, 2, false},
        {"&Variable Surface of Line", 2, 2, true}, {"&Upper Surface of Line", 1, 1, false},
        {"&Lower Surface of Line", 1, 2, false},
    };
    // Starting from 2 makes the first row prove that the bars command itself sets LL to 1. The
    // rows then show, hide and show the divider again, so both changes are covered.
    LL = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        choose(c.caption);
        EXPECT_EQ(PA, c.pa);
        EXPECT_EQ(LL, c.ll);
        EXPECT_EQ(FORMDIG_menu().item("MNULSL").Visible(), c.divider);
        EXPECT_EQ(w.canvas("Imageline")->isVisible(), c.divider);
    }
}

TEST_F(Options, MidLineIsRefusedWithTheThicknessFilters) {
    PA = 1, LL = 1, GREM = 3;
    w.MNUPAM1B_Action();
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].text, "Mid-Line Point Assignment Does Not Work With Line Thickness or Horiz/Vert "
                                         "Grid Filter.\rPoint Assignment Change Cancelled...");
    EXPECT_EQ(services.messages[0].title, "Point Assignment");
    EXPECT_EQ(PA, 1);
    // With GREM at 1 the same command still brings a message, but only as a warning, and PA moves
    // on to 3.
    GREM = 1;
    w.MNUPAM1B_Action();
    ASSERT_EQ(services.messages.size(), 2);
    EXPECT_EQ(services.messages[1].title, "Mid-Line Warning");
    EXPECT_EQ(PA, 3);
    EXPECT_TRUE(checked("MNUPAM1B"));
}

TEST_F(Options, VerticalSearchWindowTakesOnlyNumbersAboveZero) {
    // The fraction is cut off, not rounded, so 12.7 gives 12. Zero, a negative number, a cancelled
    // box and plain text keep the old 7.
    const std::pair<std::optional<QString>, int32_t> cases[] = {
        {QString("12.7"), 12}, {QString("0"), 7}, {QString("-3"), 7}, {std::nullopt, 7}, {QString("wide"), 7}};
    for (const auto& [answer, expected] : cases) {
        // Set again for each answer, so that a kept value cannot be left over from the case
        // before.
        VSW = 7;
        services.inputAnswers.enqueue(answer);
        w.MNUVERT_Action();
        EXPECT_EQ(VSW, expected);
    }
    EXPECT_EQ(services.inputPrompts.at(0), "Enter the Vertical Search Window Size (Pixels)...");
}

TEST_F(Options, SymbolSearchWindowSizesTheBoxEvenWhenCancelled) {
    ASSERT_EQ(SSX, iWidth);
    MSS = 3;
    services.inputAnswers.enqueue(QString("10"));
    w.MNUSYMB_Action();
    EXPECT_EQ(MSS, 10);
    // A size of 10 reaches 10 pixels to either side of the middle one: 2 * 10 + 1 = 21.
    EXPECT_EQ(w.shape("Shape3")->width(), 21);
    EXPECT_EQ(w.shape("Shape3")->height(), 21);
    // Shrinking the box by hand shows that the cancelled command sizes it again from the kept MSS.
    w.shape("Shape3")->resize(5, 5);
    services.inputAnswers.enqueue(std::nullopt);
    w.MNUSYMB_Action();
    EXPECT_EQ(MSS, 10);
    EXPECT_EQ(w.shape("Shape3")->width(), 21);
}

TEST_F(Options, DividerMovesOnOkAndStaysOnEscape) {
    XX6 = 50, YY6 = 60, VX = 120, VY = 130;
    // The command waits for a code in KK, so the key must be scheduled before the call; set
    // afterwards, it would come too late.
    test::ActLater(30, [] { KK = 27; });
    w.MNULSL_Action();
    EXPECT_EQ(XX6, 50.0f);
    EXPECT_EQ(YY6, 60.0f);
    // The code is used up on return; a 27 left behind could end the next wait as another Escape.
    EXPECT_EQ(KK, 0.0f);
    test::ActLater(30, [] { KK = 1; });
    w.MNULSL_Action();
    EXPECT_EQ(XX6, 120.0f);
    EXPECT_EQ(YY6, 130.0f);
    EXPECT_TRUE(w.Command3()->isEnabled());
}

TEST_F(Options, ColourPointStaysOnEscape) {
    // VX and VY differ from the stored point, so a wrongly accepted position would show as 100,
    // 101.
    CT = 3, XX4 = 40, YY4 = 41, VX = 100, VY = 101;
    test::ActLater(30, [] { KK = 27; });
    w.ZMNUCOL_Click();
    EXPECT_EQ(XX4, 40.0f);
    EXPECT_EQ(YY4, 41.0f);
}

}  // namespace
}  // namespace pq
