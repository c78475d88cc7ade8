// The gel menu bar: its items in order with captions and shortcuts, one
// instance shown inert by the windows that borrow it, handlers bound by item
// name; and the gel menu state codes with their block of the save area.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/formdig2_menu.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "support/scripted_services.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <gtest/gtest.h>

namespace pq {
namespace {

// The menu is one shared object, so a change made through this helper is still there for the next
// test. That is why the tests below set the state they start from.
MenuItem& Item(const char* name) { return FORMDIG2_menu().item(QString::fromLatin1(name)); }

// A name is added before the names of its children, so the list runs in the order of a reader
// going down each opened menu. The item passed in is not added itself, which keeps the bar out of
// the count.
void Collect(const MenuItem& item, QStringList& names) {
    for (int i = 0; i < item.Count(); ++i) {
        names << item.Item(i).Name();
        Collect(item.Item(i), names);
    }
}

TEST(FORMDIG2Menu, ItemsInOrderWithTheirCaptionsAndShortcuts) {
    // Sessions run earlier in this process worded the box items for their
    // mode: put back the designed captions.
    for (const MenuRow& row : FormDig2MenuRows())
        if (!row.name.isEmpty()) FORMDIG2_menu().item(row.name).setText(row.text);
    QStringList names;
    Collect(FORMDIG2_menu().bar(), names);
    ASSERT_EQ(names.size(), 61);
    QStringList rows;
    for (const MenuRow& row : FormDig2MenuRows()) rows << row.name;
    EXPECT_EQ(names, rows);  // built in table order, which is screen order
    QStringList titles;
    for (int i = 0; i < FORMDIG2_menu().bar().Count(); ++i) titles << FORMDIG2_menu().bar().Item(i).Text();
    EXPECT_EQ(titles, (QStringList{"&Options", "&Help ", "E&xit"}));
    // The numbers agree with each other: 61 items less 3 titles, 4 separators and 9 submenus leave
    // 45 commands.
    EXPECT_EQ(GelMenuCommands().size(), 45);
    int separators = 0, submenus = 0;
    for (const MenuRow& row : FormDig2MenuRows()) {
        // A separator is known by its caption "-". A submenu is a row with both a parent and
        // children, so the three titles on the bar, which have no parent, are not counted.
        separators += row.text == "-";
        submenus += !row.parent.isEmpty() && Item(row.name.toLatin1().constData()).Count() > 0;
    }
    EXPECT_EQ(separators, 4);
    EXPECT_EQ(submenus, 9);
    const struct {
        const char *name, *caption, *shortcut;
    } rows2[] = {
        {"MNUDELR", "&Delete Current Lane/Segment", "Del"},
        {"MNUD0", "&1  (Fast)", "Cmd+1"},
        {"MNUD2", "3", "Cmd+3"},
        {"MNUD4", "5  (Slow)", "Cmd+5"},
        {"MNUSHOW", "Show Additional Segments", ""},
        {"MNUSEGP2", "&Left", ""},
        {"MNUALL", "&Left...", ""},
        {"MNUSAVEP", "&Save Gel Data ", ""},
        {"MNUSAVEPC", "to &Clipboard...", "Cmd+O"},
        {"MNUSAVEPF", "to &File...", "Cmd+S"},
        {"MNUHIDE", "Hide/Show Segment La&bels", "Cmd+W"},
        {"MNUHHELP", "Gel Digitizing &Help...", "F1"},
        {"MNUEX", "E&xit Digitizing... return to Main Menu ", "Cmd+X"},
    };
    for (const auto& r : rows2) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Item(r.name).Text(), r.caption);
        EXPECT_EQ(Item(r.name).KeyboardShortcut(), r.shortcut);
    }
    EXPECT_EQ(FORMDIG2_menu().find("SEP4"), nullptr);
    QStringList shortcuts;
    for (const MenuRow& row : FormDig2MenuRows())
        if (!row.shortcut.isEmpty()) {
            shortcuts << row.shortcut;
            // An empty result would mean that the text of the shortcut could not be turned into
            // keys.
            EXPECT_FALSE(MenuShortcut(row.shortcut).isEmpty()) << row.shortcut.toStdString();
        }
    // The set drops duplicates, so equal sizes mean no shortcut is used twice. Qt treats a key
    // shared by two enabled actions as ambiguous and triggers neither.
    EXPECT_EQ(QSet<QString>(shortcuts.begin(), shortcuts.end()).size(), shortcuts.size());
}

TEST(FORMDIG2Menu, BorrowingWindowsShowTheSameBarInert) {
    Form page(QStringLiteral("FORMSET2"));
    QMenuBar* bar = FORMDIG2_menu().createMenuBar(page, true);
    page.setMenuBarWidget(bar);
    // The borrowed bar leads back to the same model as the gel window's own bar, not to a copy of
    // it.
    EXPECT_EQ(ModelOfMenuBar(bar), &FORMDIG2_menu());
    DHEIGHT3 = 0;
    // This goes two levels down and triggers what sits inside the submenus; commands placed
    // directly in a menu are left alone. DHEIGHT3 is zeroed first so that a handler that ran would
    // show.
    for (QAction* menu : bar->actions())
        for (QAction* a : menu->menu()->actions())
            if (a->menu() != nullptr)
                for (QAction* sub : a->menu()->actions()) sub->trigger();
    EXPECT_EQ(DHEIGHT3, 0);  // "E&xpand" ran nothing here
}

QAction* FindAction(const QList<QAction*>& actions, const QString& caption) {
    for (QAction* a : actions) {
        // The action's text can carry its shortcut after a tab, so the part before the tab is
        // compared. The ampersands belong to the caption and must be given by the caller.
        if (a->text().section('\t', 0, 0) == caption) return a;
        // The search goes into a submenu before it moves to the next action, so of two equal
        // captions the first in menu order is returned.
        if (a->menu() != nullptr)
            if (QAction* found = FindAction(a->menu()->actions(), caption)) return found;
    }
    return nullptr;
}

TEST(FORMDIG2Menu, TheGelWindowRunsTheHandlerOfEachItemsName) {
    test::ScriptedServices services;
    FORMDIG2& w = FORMDIG2::instance();
    // The drawing stage's menus as a window that opens finds them, whatever
    // an earlier window saved or switched off.
    GCOUNT = 0;
    // A saved block would be put back at the next evaluation and undo the enabling done just
    // below.
    GelMenuBlock().Invalidate();
    for (const char* name : {"MNUOPT", "MNUEXIT"}) Item(name).setEnabled(true);
    // The delay starts from a value other than the expected one. Captions are one ahead of the
    // names: "4" is MNUD3 and sets 4.
    GDELAY = 1;
    FindAction(w.menuBarWidget()->actions(), "4")->trigger();
    EXPECT_EQ(GDELAY, 4);
    EXPECT_TRUE(Item("MNUD3").Checked());
    EXPECT_FALSE(Item("MNUD0").Checked());
    GLDM = 1;
    FindAction(w.menuBarWidget()->actions(), "&Clone Drawing Mode")->trigger();
    EXPECT_EQ(GLDM, 2);
    EFLAG = 0;
    FindAction(w.menuBarWidget()->actions(), "E&xit Digitizing... return to Main Menu ")->trigger();
    EXPECT_EQ(EFLAG, 1);
    EXPECT_EQ(KK, 1.0f);
    w.Close();
    DoEvents(0);
}

// ---- menu state codes ----

const QStringList& Saved() { return GelSavedMenuItems(); }

// The result is a set, so the comparisons below do not depend on the order of the saved list.
QSet<QString> EnabledSaved() {
    QSet<QString> on;
    for (const QString& name : Saved())
        if (FORMDIG2_menu().item(name).Enabled()) on.insert(name);
    return on;
}

void SetAllSaved(bool on) {
    for (const QString& name : Saved()) FORMDIG2_menu().item(name).setEnabled(on);
}

TEST(FORMDIG2MenuStates, EachCodeSwitchesItsItemsAndNoOthers) {
    GCOUNT = 2;  // code 3 then changes no enabled state
    const struct {
        int code;
        QStringList enables, disables;
    } cases[] = {
        {1, {"MNUOPT", "MNUHELP", "MNUEXIT"}, {}},
        {2, {}, {"MNUOPT", "MNUHELP", "MNUEXIT"}},
        {3, {}, {}},
        {4, {}, {"MNUSAVEP"}},
        {5, {"MNUEXIT"}, {"MNUOPT", "MNUHELP"}},
        {6, {"MNUEXIT", "MNUHELP"}, {}},
        {7, {"MNUSAVEP"}, {}},
        {0, {}, {}},
        {8, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Both starts are needed. From all on, a wrongly disabled item shows; from all off, a
        // wrongly enabled one does. Code 5, for example, leaves everything but MNUOPT and MNUHELP
        // in the first run, and just MNUEXIT in the second.
        for (bool start : {true, false}) {
            SetAllSaved(start);
            ApplyGelMenuCode(FORMDIG2_menu(), c.code);
            QSet<QString> expected = start ? QSet<QString>(Saved().begin(), Saved().end()) : QSet<QString>();
            for (const QString& name : c.enables) expected.insert(name);
            for (const QString& name : c.disables) expected.remove(name);
            EXPECT_EQ(EnabledSaved(), expected);
        }
    }
}

TEST(FORMDIG2MenuStates, CheckMarksCaptionsAndStageItems) {
    struct Case {
        int gdelay, pglp, mwc, gldm, gsm, gcount, dindex;
        QStringList checked;
        QString drawCaption;
        bool lanesClone, segmentsClone, boxCommands, resultsMenus;
    };
    // PGLP counts from 0 while GDELAY and MWC count from 1: PGLP 2 ticks MNUSEGP3, GDELAY 5 ticks
    // MNUD4 and MWC 4 ticks MNUMWC4. The last case uses values outside those ranges, and no item
    // of the three groups is ticked. DINDEX 1 in the first case means that there is no box, so the
    // box commands are off.
    const Case cases[] = {
        {1,
         0,
         1,
         1,
         1,
         0,
         1,
         {"MNUD0", "MNUSEGP1", "MNUMWC1", "MNUDRAW1"},
         "Lane Drawing Method",
         false,
         false,
         false,
         false},
        {5,
         2,
         4,
         2,
         1,
         0,
         3,
         {"MNUD4", "MNUSEGP3", "MNUMWC4", "MNUDRAW2"},
         "Lane Drawing Method",
         true,
         false,
         true,
         false},
        {3,
         1,
         2,
         2,
         3,
         1,
         5,
         {"MNUD2", "MNUSEGP2", "MNUMWC2", "MNUDRAW2"},
         "Segment Drawing Method",
         false,
         true,
         true,
         false},
        {0, 7, 0, 2, 2, 3, 5, {"MNUDRAW2"}, "Segment Drawing Method", false, false, false, true},
    };
    QStringList choices = {"MNUD0",    "MNUD1",   "MNUD2",   "MNUD3",   "MNUD4",   "MNUSEGP1", "MNUSEGP2",
                           "MNUSEGP3", "MNUMWC1", "MNUMWC2", "MNUMWC3", "MNUMWC4", "MNUDRAW1", "MNUDRAW2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawCaption.toStdString() + " stage " + std::to_string(c.gcount));
        GDELAY = c.gdelay, PGLP = c.pglp, MWC = c.mwc, GLDM = c.gldm, GSM = c.gsm, GCOUNT = c.gcount, DINDEX = c.dindex;
        // Every choice starts ticked, so the check also proves that code 3 clears the marks that
        // do not belong, not just that it sets the right ones.
        for (const QString& name : choices) FORMDIG2_menu().item(name).setChecked(true);
        SetAllSaved(true);
        ApplyGelMenuCode(FORMDIG2_menu(), 3);
        QStringList checked;
        for (const QString& name : choices)
            if (FORMDIG2_menu().item(name).Checked()) checked << name;
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(Item("MNUDRAW").Text(), c.drawCaption);
        EXPECT_EQ(Item("MNUCLONEL").Visible(), c.lanesClone);
        EXPECT_EQ(Item("MNUCLONES").Visible(), c.segmentsClone);
        EXPECT_EQ(Item("MNUMWC").Visible(), c.resultsMenus);
        EXPECT_EQ(Item("MNUGR").Visible(), c.resultsMenus);
        EXPECT_EQ(Item("MNUCOPY").Visible(), !c.resultsMenus);
        // From stage 2 on, code 3 leaves the enabled states alone, so there is nothing to compare
        // there.
        if (c.gcount <= 1) {
            EXPECT_EQ(Item("MNUSLIDE").Enabled(), c.boxCommands);
        }
    }
}

class FORMDIG2MenuEvent : public ::testing::Test {
protected:
    void SetUp() override {
        GCOUNT = 0;
        GSM = 1;
        SetAllSaved(true);
        // A block saved by an earlier evaluation: everything off.
        for (int i = 40; i <= 52; ++i) MSTATE(i) = i == 40;
    }
    void TearDown() override {
        w.Close();
        DoEvents(0);
    }
    // The window is the single shared instance. It is fetched as the fixture is built, before
    // SetUp, and closed after each test.
    FORMDIG2& w = FORMDIG2::instance();
};

TEST_F(FORMDIG2MenuEvent, RestoresTheBlockAppliesTheCodeAndSavesItAgain) {
    MENUVAR = 7;
    w.RefreshMenus();
    // The restore turns everything off first and then code 7 switches on its one item, so MNUSAVEP
    // stands alone.
    EXPECT_EQ(EnabledSaved(), QSet<QString>{"MNUSAVEP"});
    for (int i = 41; i <= 51; ++i) EXPECT_FALSE(MSTATE(i)) << i;
    EXPECT_TRUE(MSTATE(52));
    // A direct change does not outlive the next evaluation.
    Item("MNUOPT").setEnabled(true);
    w.RefreshMenus();
    // MENUVAR is still 7, which does not touch this item, so the state comes from the saved block.
    EXPECT_FALSE(Item("MNUOPT").Enabled());
    // After MENUOFF every evaluation applies code 2 again.
    w.MENUON();
    w.MENUOFF();
    Item("MNUHELP").setEnabled(true);
    w.RefreshMenus();
    EXPECT_FALSE(Item("MNUHELP").Enabled());
}

TEST_F(FORMDIG2MenuEvent, BoxToolPicturesFollowTheBoxesInStageZero) {
    // DINDEX 1 means no box, and the tools take the pictures whose names end in "a"; DINDEX 2
    // means one box and brings the plain pictures.
    DINDEX = 1;
    w.MCHECKED();
    EXPECT_EQ(w.bevel("GTool1C1")->Icon(), w.canvas("Imagetool11a")->Backdrop());
    EXPECT_EQ(w.bevel("GTool1C3")->Icon(), w.canvas("Imagetool13a")->Backdrop());
    DINDEX = 2;
    w.MCHECKED();
    EXPECT_EQ(w.bevel("GTool1C2")->Icon(), w.canvas("Imagetool12")->Backdrop());
    EXPECT_TRUE(Item("MNUDELA").Enabled());
    // In stage 1 with no box the pictures stay as they were.
    GCOUNT = 1;
    DINDEX = 1;
    w.MCHECKED();
    EXPECT_EQ(w.bevel("GTool1C2")->Icon(), w.canvas("Imagetool12")->Backdrop());
    // The commands follow the boxes in stage 1 as well, though the pictures do not.
    EXPECT_FALSE(Item("MNUDELA").Enabled());
}

}  // namespace
}  // namespace pq
