// The digitizer menu bar: its tree, captions and shortcuts, one instance
// shared with the windows that lend it; and the menu state codes with the
// save area that keeps the enabled states between evaluations.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_layout.h"
#include "digitizer/formdig_menu.h"
#include "platform/controls.h"
#include "platform/form_builder.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "digitizer_start.h"
#include "main_window/ibvwindow.h"
#include "support/sample_chooser_script.h"
#include "tutorial/formdem1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

namespace pq {
namespace {

// The bar as the program builds it, whatever earlier tests did to it.
using FORMDIGMenu = test::DigitizerStartTest;
using FORMDIGMenuStates = test::DigitizerStartTest;

// Gives the item of the one shared bar, so a change made through it shows in each window that uses
// the bar and lasts beyond the call.
MenuItem& Item(const char* name) { return FORMDIG_menu().item(QString::fromLatin1(name)); }

// Counts what lies below the item, not the item itself. Submenu titles and separators count as
// well: two entries, one of them with three children, give 1 + (1 + 3) = 5.
int CountItems(const MenuItem& item) {
    int n = 0;
    for (int i = 0; i < item.Count(); ++i) n += 1 + CountItems(item.Item(i));
    return n;
}

TEST_F(FORMDIGMenu, HoldsTheFiveMenusWithAllTheirItems) {
    MenuItem& bar = FORMDIG_menu().bar();
    // The total includes the five titles themselves, because they are children of the bar.
    EXPECT_EQ(CountItems(bar), 76);
    QStringList titles;
    for (int i = 0; i < bar.Count(); ++i) titles << bar.Item(i).Text();
    EXPECT_EQ(titles, (QStringList{"&Options", "&Backup", "&Pause", " &Help", "E&xit"}));
    EXPECT_EQ(Item("MNUOPT").Count(), 29);
    // Only entries with children are listed, in menu order. Their sizes add up to 38, so the first
    // two levels of this menu hold 29 + 38 = 67 of the 76 items.
    QList<int> submenus;
    for (int i = 0; i < Item("MNUOPT").Count(); ++i)
        if (Item("MNUOPT").Item(i).Count() > 0) submenus << Item("MNUOPT").Item(i).Count();
    EXPECT_EQ(submenus, (QList<int>{4, 3, 3, 2, 2, 2, 10, 5, 5, 2}));
    // The same 58 that EveryItemAndButtonHasItsCommand expects when it triggers the entries one by
    // one; a new command changes both numbers.
    EXPECT_EQ(DigitizerMenuCommands().size(), 58);
    // A lookup reaches into the submenus.
    EXPECT_EQ(Item("MNUR10").Parent()->Name(), "MNURES");
    // Text() keeps the ampersand, which marks the key to underline: here the 0, not the 1.
    EXPECT_EQ(Item("MNUR10").Text(), "1&0 Scanner Units");
}

TEST_F(FORMDIGMenu, CaptionsAndShortcutsAreTheProgramsOwn) {
    // Compared character by character, with ampersands and double spaces. The caption "-" belongs
    // to a separator row.
    const std::pair<const char*, const char*> captions[] = {
        {"MNUD0", "&1  (Fast)"},
        {"MNUD4", "&5  (Slow)"},
        {"MNUSAVES", "Save A&xis Setup Parameteres..."},
        {"MNUSAVEPC", "to Clipboard..."},
        {"MNUEX", "Exit Digitizing... return to Main Menu"},
        {"SEP1a", "-"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(Item(name).Text(), caption) << name;
    QStringList shortcuts;
    for (const MenuRow& row : FormDigMenuRows())
        if (!row.shortcut.isEmpty()) {
            // The text must also turn into a real key sequence; one that gives an empty sequence
            // is named in the failure.
            shortcuts << row.shortcut;
            EXPECT_FALSE(MenuShortcut(row.shortcut).isEmpty()) << row.shortcut.toStdString();
        }
    EXPECT_EQ(shortcuts.size(), 24);
    // A set drops duplicates, so two items with the same shortcut would leave 23 here. Qt treats
    // such a shortcut as ambiguous and triggers neither action.
    EXPECT_EQ(QSet<QString>(shortcuts.begin(), shortcuts.end()).size(), 24);
    EXPECT_EQ(Item("MNUPAUSE").KeyboardShortcut(), "Cmd+P");
    EXPECT_EQ(Item("MNUHHELP").KeyboardShortcut(), "F1");
    EXPECT_TRUE(Item("MNUPRINT").KeyboardShortcut().isEmpty());
}

TEST_F(FORMDIGMenu, OneBarShowsTheSameStatesInTheWindowsThatBorrowIt) {
    EXPECT_EQ(&FORMDIG_menu(), &FORMDIG_menu());
    Form page("FORMSET1");
    QMenuBar* bar = FORMDIG_menu().createMenuBar(page, true);
    page.setMenuBarWidget(bar);
    // Changed after the page's bar was built, so the new caption can reach it only if the bar
    // follows its items.
    Item("MNUDIR").setText("Digitizing Direction");
    QStringList shown;
    // Looks one level below the titles, which is where MNUDIR stands. Each title must have a menu,
    // since it is followed without a check.
    for (QAction* menu : bar->actions())
        for (QAction* a : menu->menu()->actions()) shown << a->text();
    EXPECT_TRUE(shown.contains("Digitizing Direction"));
}

// The windows that only borrow the digitizer's bar show it greyed whole:
// the sample image chooser and the input box asking over the digitizer.
TEST_F(FORMDIGMenu, BorrowingWindowsShowTheBarGreyed) {
    test::ScriptedServices services;
    FORMDIG& w = FORMDIG::instance();
    w.OpenOnPicture(std::make_shared<const Picture>(fixture::BlankImage({400, 300}), 24), QStringLiteral("g.png"));
    // Lists the texts of the enabled entries at every depth, going into a submenu even when its
    // title is disabled, so an enabled entry under a grey title is still found. A missing bar
    // would also give an empty list, hence the separate check that there is one.
    const auto usable = [](QWidget* window) {
        QStringList on;
        std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
            for (QAction* a : actions) {
                if (a->isEnabled() && !a->isSeparator()) on << a->text();
                if (a->menu() != nullptr) walk(a->menu()->actions());
            }
        };
        auto* bar = qobject_cast<QMenuBar*>(window->isWindow() ? static_cast<Form*>(window)->menuBarWidget() : nullptr);
        EXPECT_NE(bar, nullptr);
        if (bar != nullptr) walk(bar->actions());
        return on;
    };
    // Start values that cannot pass: if a window never appears, its list stays "not shown" and the
    // comparison with an empty list fails.
    QStringList inChooser = {"not shown"}, inBox = {"not shown"};
    // Armed before the chooser is opened, because the look at its bar and the Escape that closes
    // it have to happen while ShowSampleChooser is still running.
    test::ActWhen(test::SampleChooserShowing, [&] {
        inChooser = usable(&FORMDEM1::instance());
        QTest::keyClick(&FORMDEM1::instance(), Qt::Key_Escape);
    });
    ShowSampleChooser(w);
    // Asks exists() before instance(), so the condition does not reach for the window before there
    // is one. Setting KK then ends the wait of the input box.
    test::ActWhen([] { return IBVwindow::exists() && IBVwindow::instance().isVisible(); }, [&] {
        inBox = usable(&IBVwindow::instance());
        KK = 2;
    });
    SetInputBoxWindow(ShowIBVwindow);
    w.Inputbox("Enter the Value of Xmin...", "Enter/Edit Axis Values", "0");
    // The hook is global, so it is taken out again before later tests ask for input.
    SetInputBoxWindow(nullptr);
    EXPECT_EQ(inChooser, QStringList());
    EXPECT_EQ(inBox, QStringList());
    w.Close();
}

// ---- menu state codes ----

const QStringList& Saved() { return DigitizerSavedMenuItems(); }

// A set of names, so comparisons do not depend on the order of the saved list and a failure shows
// which items differ.
QSet<QString> EnabledSaved() {
    QSet<QString> on;
    for (const QString& name : Saved())
        if (FORMDIG_menu().item(name).Enabled()) on.insert(name);
    return on;
}

// Writes the items directly, without a menu code, to give a test a known start.
void SetAllSaved(bool on) {
    for (const QString& name : Saved()) FORMDIG_menu().item(name).setEnabled(on);
}

// Items in neither list must keep the state they had before the code was applied.
struct CodeCase {
    int code;
    QStringList enables;
    QStringList disables;
};

TEST_F(FORMDIGMenuStates, EachCodeSwitchesItsItemsAndNoOthers) {
    PAM = 0;  // code 3 then leaves the point assignment items alone
    // Covers codes 1 to 17, and 0, 18 and -1 just outside that range, which must change nothing.
    const CodeCase cases[] = {
        {1, {"MNUOPT", "MNUBACKUP", "MNUPAU", "MNUHELP", "MNUEXIT"}, {}},
        {2, {"MNUHELP"}, {"MNUOPT", "MNUBACKUP", "MNUPAU", "MNUEXIT"}},
        {3, {}, {}},
        {4, {}, {"MNUCL", "MNUSAVEP"}},
        {5, {"MNUBACKUP"}, {}},
        {6, {"MNUSLIDE"}, {}},
        {7, {"MNUCOL"}, {}},
        {8, {"MNUOPT"}, {}},
        {9, {}, {"MNUCOL"}},
        {10, {}, {"MNULOADS"}},
        {11, {"MNUPBAR2"}, {}},
        {12, {"MNULOADS"}, {}},
        {13, {}, {"MNUBACKUP"}},
        {14, {"MNUEXIT"}, {}},
        {15, {"MNUEXIT"}, {"MNUBACKUP"}},
        {16, {"MNUCL", "MNUSAVEP"}, {}},
        {17, {}, {"MNUOPT"}},
        {0, {}, {}},
        {18, {}, {}},
        {-1, {}, {}},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Both starts are needed: with all on, only the switching off can be seen, with all off
        // only the switching on. Code 15 must leave everything but MNUBACKUP in the first case and
        // MNUEXIT alone in the second.
        for (bool start : {true, false}) {
            SetAllSaved(start);
            ApplyDigitizerMenuCode(FORMDIG_menu(), c.code);
            QSet<QString> expected = start ? QSet<QString>(Saved().begin(), Saved().end()) : QSet<QString>();
            for (const QString& name : c.enables) expected.insert(name);
            for (const QString& name : c.disables) expected.remove(name);
            EXPECT_EQ(EnabledSaved(), expected);
        }
    }
}

TEST_F(FORMDIGMenuStates, CheckMarksFollowTheSettings) {
    // The numbers go into the globals of the same names in upper case before code 3 is applied;
    // checked names the items that must then carry a mark.
    struct Case {
        int pa, ll, pam, ld, autom, rs, xdelay, des;
        QStringList checked;
    };
    // The items do not simply carry the setting's number: XDELAY 1, 3 and 5 mark MNUD0, MNUD2 and
    // MNUD4, and DES 5, 25 and 100 mark MNUE1, MNUE3 and MNUE5. In the last row, values without an
    // item of their own, such as RS 0 and DES 30, leave their submenu with no mark.
    const Case cases[] = {
        {1, 1, 1, 1, 1, 1, 1, 5,
         {"MNUPAM1U", "MNUBARU", "MNUSIDET", "MNUPAM2C", "MNUDIRL", "MNUINC1", "MNUR1", "MNUD0", "MNUE1"}},
        {2, 2, 2, 2, 2, 10, 5, 100, {"MNUPAM1V", "MNUBARA", "MNUSIDEB", "MNUPAM2M", "MNUDIRR", "MNUINC2", "MNUR10", "MNUD4", "MNUE5"}},
        {3, 1, 3, 1, 1, 4, 3, 25, {"MNUPAM1B", "MNUSIDET", "MNUPAM2G", "MNUDIRL", "MNUINC1", "MNUR4", "MNUD2", "MNUE3"}},
        {1, 2, 0, 0, 0, 0, 0, 30, {"MNUPAM1L", "MNUBARD", "MNUSIDEB"}},
    };
    QStringList choices;
    for (const char* submenu : {"MNUPAM1", "MNUPAM2", "MNUBAR", "MNUSIDE", "MNUDIR", "MNUINC", "MNURES", "MNUSPEED", "MNUERA"})
        for (int i = 0; i < Item(submenu).Count(); ++i) choices << Item(submenu).Item(i).Name();
    // Stops the test if a submenu gains or loses an entry, because the marks below are looked for
    // only among these names.
    ASSERT_EQ(choices.size(), 36);
    for (const Case& c : cases) {
        PA = c.pa, LL = c.ll, PAM = c.pam, LD = c.ld, AUTOM = c.autom, RS = c.rs, XDELAY = c.xdelay, DES = c.des;
        // Every choice starts marked, so code 3 has to clear the wrong marks as well as set the
        // right ones.
        for (const QString& name : choices) FORMDIG_menu().item(name).setChecked(true);
        ApplyDigitizerMenuCode(FORMDIG_menu(), 3);
        QStringList checked;
        for (const QString& name : choices)
            if (FORMDIG_menu().item(name).Checked()) checked << name;
        // The marks found are in menu order and the expected ones as written, so both are sorted
        // before comparing.
        std::sort(checked.begin(), checked.end());
        QStringList expected = c.checked;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(checked, expected);
    }
}

TEST_F(FORMDIGMenuStates, ManualPointAssignmentSwitchesColourSymbolAndIncrements) {
    PAM = 3;
    SetAllSaved(false);
    ApplyDigitizerMenuCode(FORMDIG_menu(), 3);
    EXPECT_EQ(EnabledSaved(), (QSet<QString>{"MNUCOL", "MNUSYMB"}));
    PAM = 1;
    // Nothing is reset in between: MNUCOL and MNUSYMB are still on from the first half and code 7
    // switches MNUCOL on again, so the last code 3 must switch both off as well as MNUINC on.
    ApplyDigitizerMenuCode(FORMDIG_menu(), 7);
    ApplyDigitizerMenuCode(FORMDIG_menu(), 3);
    EXPECT_EQ(EnabledSaved(), (QSet<QString>{"MNUINC"}));
}

class FORMDIGMenuEvent : public test::DigitizerStartTest {
protected:
    void SetUp() override {
        SetAllSaved(true);
        PAM = 0;
        // A block saved by an earlier session: everything off.
        for (int i = 20; i <= 33; ++i) MSTATE(i) = i == 20;
        // Opened after the block is filled, so it is the opening that must keep the old block from
        // being used. Entry 20 is set and 21 to 33 are off; restoring them would switch menu items
        // off.
        window.OpenOnPicture(std::make_shared<const Picture>(fixture::BlankImage({400, 300}), 24),
                             QStringLiteral("g.png"));
    }
    void TearDown() override { window.Close(); }
    FORMDIG& window = FORMDIG::instance();
};

TEST_F(FORMDIGMenuEvent, TheFirstEvaluationAfterOpeningDoesNotRestore) {
    MENUVAR = 0;
    window.RefreshMenus();
    // SetUp switched the items on, so a full count shows that the old block was ignored. Entry 21,
    // off before, is now on: the evaluation has written the present states over it.
    EXPECT_EQ(EnabledSaved().size(), Saved().size());
    EXPECT_TRUE(MSTATE(20));
    EXPECT_TRUE(MSTATE(21));
}

TEST_F(FORMDIGMenuEvent, SavedStatesOutliveDirectChangesAndLaterCodes) {
    window.MENUOFF();
    EXPECT_FALSE(Item("MNUOPT").Enabled());
    EXPECT_TRUE(Item("MNUHELP").Enabled());
    // Code 3 touches only check marks and the point assignment items.
    PAM = 0;
    // This evaluation starts from the saved states, so what MENUOFF switched off has to stay off
    // although code 3 does not name those items.
    window.MCHECKED();
    EXPECT_FALSE(Item("MNUOPT").Enabled());
    EXPECT_FALSE(Item("MNUEXIT").Enabled());
    // A state set directly lasts until the next evaluation.
    Item("MNUSLIDE").setEnabled(false);
    // MNUSLIDE was on when the states were last saved, so the evaluation brings it back.
    window.RefreshMenus();
    EXPECT_TRUE(Item("MNUSLIDE").Enabled());
    MENUVAR = 13;
    window.RefreshMenus();
    EXPECT_FALSE(Item("MNUBACKUP").Enabled());
    // Switches the main menus on again; the other items were never saved as off, so the full set
    // is back.
    window.MENUON();
    EXPECT_EQ(EnabledSaved().size(), Saved().size());
}

TEST_F(FORMDIGMenuEvent, AnErrorInsideIsReportedOnceWithoutLooping) {
    test::ScriptedServices services;
    // The saved states reach up to entry 33, so going through them runs past the end of the
    // shortened array.
    MSTATE.Redim(25);  // the block no longer fits: every evaluation fails
    window.MENUON();
    // Put back before the ASSERT, which leaves the test when it fails, so TearDown and later tests
    // find an array that is long enough.
    MSTATE.Redim(80);
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].title, "ERROR (FORMDIG.DERROR)");
    EXPECT_EQ(EFLAG, 1);
}

// No silent no-op: every item of the window's own bar, chosen there, reaches
// a command of the window, and every button it builds has its action or
// takes its press.
TEST_F(FORMDIGMenu, EveryItemAndButtonHasItsCommand) {
    test::ScriptedServices services;
    FORMDIG& w = FORMDIG::instance();
    // Qt ignores trigger() on a disabled action, so the whole tree is switched on first, titles
    // included.
    std::function<void(MenuItem&)> enableAll = [&](MenuItem& item) {
        item.setEnabled(true);
        for (int i = 0; i < item.Count(); ++i) enableAll(item.Item(i));
    };
    enableAll(FORMDIG_menu().bar());
    QStringList chosen, unbound;
    // Called for each choice with the window, the item's name and whether a command is bound to
    // it. It holds references to the local lists, so it must be removed before they go away.
    SetMenuChoiceProbe([&](const Form& window, const QString& name, bool bound) {
        EXPECT_EQ(&window, &w);
        chosen << name;
        if (!bound) unbound << name;
    });
    // An entry with a submenu is entered, not triggered. The ASSERT needs a function without a
    // result and leaves only the level it is in.
    std::function<void(const QList<QAction*>&)> chooseAll = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
            if (a->menu() != nullptr) chooseAll(a->menu()->actions());
            else a->trigger();
        }
    };
    chooseAll(w.menuBarWidget()->actions());
    SetMenuChoiceProbe(nullptr);
    EXPECT_EQ(chosen.size(), 58);
    EXPECT_EQ(unbound, QStringList());

    QStringList idle;
    for (const ControlRow& row : FormDigLayout()) {
        QWidget* c = w.control(row.name);
        // Controls that are none of the four button types count as having an action, so labels and
        // pictures do not land in the idle list.
        const auto action = [](QWidget* c) -> bool {
            if (auto* b = qobject_cast<PushButton*>(c)) return bool(b->Action);
            if (auto* b = qobject_cast<BevelButton*>(c)) return bool(b->Action);
            if (auto* b = qobject_cast<RadioButton*>(c)) return bool(b->Action);
            if (auto* b = qobject_cast<CheckBox*>(c)) return bool(b->Action);
            return true;
        };
        // A button without an action still passes if it handles the mouse press itself. Names for
        // which no control is found are skipped.
        if (c != nullptr && !action(c) && !MouseEventsOf(c).MouseDown) idle << row.name;
    }
    EXPECT_EQ(idle, QStringList());
}

}  // namespace
}  // namespace pq
