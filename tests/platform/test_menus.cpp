/*
 * Checks a menu model through the Qt menu bars it makes. One table of rows becomes a tree of
 * items, and each bar made from it shows the same texts and states, while handlers are held per
 * window. Opening a menu or pressing a shortcut first runs the window's enabling event, and the
 * states it leaves decide what can be chosen. An inert bar shows the same tree greyed and runs
 * neither events nor handlers. Bars are mostly compared as one line of text, so a change to the
 * rows must be matched in the expected strings.
 */
#include "platform/form.h"
#include "platform/menus.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using pq::MenuItem;
using pq::MenuModel;
using pq::MenuRow;

// The columns are name, caption, parent and shortcut, then the starting states: the false of
// MNUDEL starts it disabled, and MNUFMT1 spells out an empty shortcut to reach the flags that
// start it checked. The leading space in the caption of MNUHELP is kept and shows in the expected
// strings.
const QList<MenuRow> kRows = {
    {"MNUFILE", "&File"},
    {"MNUOPEN", "&Open...", "MNUFILE", "Cmd+O"},
    {"MNUCOPY", "&Copy", "MNUFILE", "Cmd+C"},
    {"SEP1", "-", "MNUFILE"},
    {"MNUFMT", "Data &Format", "MNUFILE"},
    {"MNUFMT1", "Tab", "MNUFMT", "", true, true, true},
    {"MNUFMT2", "Comma", "MNUFMT", "Ctrl+Shift+S"},
    {"MNUEXIT", "&Quit", "MNUFILE", "Cmd+Q"},
    {"MNUHELP", " &Help"},
    {"MNUHHELP", "&Help...", "MNUHELP", "F1"},
    {"MNUDEL", "Delete", "MNUHELP", "Del", false},
};

// A window whose menu-enabling event counts its runs and does what the test says.
class MenuForm : public pq::Form {
public:
    explicit MenuForm(const QString& name) : Form(name) {}
    std::function<void()> onEnable;
    int enableRuns = 0;

protected:
    // The run is counted before the test's own action, which may be unset; calling an empty
    // std::function would throw.
    void EventEnableMenuItems() override {
        ++enableRuns;
        if (onEnable) onEnable();
    }
};

// A bar as one line: captions, [shortcut], (off), (hidden), (v) for a check
// mark, {children}. An inert bar's shortcut column reads like a real one.
QString Describe(const QList<QAction*>& actions) {
    QStringList parts;
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            parts << (a->text().isEmpty() ? "-" : "-(captioned)");  // a separator draws no caption
            continue;
        }
        QString caption = a->text();
        // Portable text reads the same on every platform and in every language, so the expected
        // strings can be fixed.
        QString keys = a->shortcut().toString(QKeySequence::PortableText);
        // A tab means that the keys are part of the caption and not a real shortcut:
        // "&Open...\tCtrl+O" splits into "&Open..." and "Ctrl+O" and prints as &Open...[Ctrl+O],
        // just as in a live bar.
        if (caption.contains('\t')) {
            keys = caption.section('\t', 1);
            caption = caption.section('\t', 0, 0);
        }
        QString s = caption;
        if (!keys.isEmpty()) s += "[" + keys + "]";
        // Qt also disables an action that is made invisible, so without the second condition a
        // hidden item would print as both (off) and (hidden).
        if (!a->isEnabled() && a->isVisible()) s += "(off)";
        if (!a->isVisible()) s += "(hidden)";
        if (a->isChecked()) s += "(v)";
        if (a->menu() != nullptr) s += "{" + Describe(a->menu()->actions()) + "}";
        parts << s;
    }
    return parts.join("|");
}

QString Describe(QMenuBar* bar) { return Describe(bar->actions()); }

// The action shown with this caption anywhere in the bar.
QAction* FindAction(const QList<QAction*>& actions, const QString& caption) {
    // Searches depth first and returns the first match, trying a menu's own title before its
    // items. The part after a tab is cut off, so one caption finds the item in live and inert bars
    // alike. The caption must match exactly, ampersand included; otherwise the result is null.
    for (QAction* a : actions) {
        if (a->text().section('\t', 0, 0) == caption) return a;
        if (a->menu() != nullptr)
            if (QAction* found = FindAction(a->menu()->actions(), caption)) return found;
    }
    return nullptr;
}

QAction* FindAction(QMenuBar* bar, const QString& caption) { return FindAction(bar->actions(), caption); }

// Makes a bar for this window and sets it in place. One model can be installed in several windows,
// each with a bar of its own.
QMenuBar* Install(MenuModel& model, pq::Form& window, bool inert = false) {
    QMenuBar* bar = model.createMenuBar(window, inert);
    window.setMenuBarWidget(bar);
    return bar;
}

// Waits until the window is active, because key presses and the front form depend on it. A failed
// ASSERT ends this helper, not the test that called it.
void ShowActive(pq::Form& window) {
    window.SetSize(200, 100);
    window.Show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The bar of kRows as Describe prints it before any change: Cmd in the table comes out as Ctrl.
const QString kBuilt =
    "&File{&Open...[Ctrl+O]|&Copy[Ctrl+C]|-|Data &Format{Tab(v)|Comma[Ctrl+Shift+S]}|&Quit[Ctrl+Q]}"
    "| &Help{&Help...[F1]|Delete[Del](off)}";
// The same bar borrowed: titles and items all greyed.
const QString kBuiltInert =
    "&File(off){&Open...[Ctrl+O](off)|&Copy[Ctrl+C](off)|-|Data &Format(off){Tab(off)(v)|Comma[Ctrl+Shift+S](off)}"
    "|&Quit[Ctrl+Q](off)}| &Help(off){&Help...[F1](off)|Delete[Del](off)}";

// Cmd is read as Qt's control modifier. A text that names no key, be it empty or only "Cmd+",
// gives an empty sequence.
TEST(MenuShortcut, ReadsTheShortcutTexts) {
    const struct {
        const char* text;
        QKeySequence expected;
    } cases[] = {
        {"Cmd+O", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"Cmd+1", QKeySequence(Qt::CTRL | Qt::Key_1)},
        {"Ctrl+Shift+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"F1", QKeySequence(Qt::Key_F1)},
        {"Del", QKeySequence(Qt::Key_Delete)},
        {"", QKeySequence()},
        {"Cmd+", QKeySequence()},
    };
    for (const auto& c : cases) EXPECT_EQ(pq::MenuShortcut(c.text), c.expected) << c.text;
}

TEST(MenuModel, BarShowsTheTableTree) {
    MenuModel model(kRows);
    MenuForm window("FORMA");
    QMenuBar* bar = Install(model, window);
    EXPECT_EQ(Describe(bar), kBuilt);
    EXPECT_EQ(model.item("MNUFMT2").KeyboardShortcut(), "Ctrl+Shift+S");
    EXPECT_TRUE(model.item("SEP1").isSeparator());
}

TEST(MenuModel, FindsAndAppendsByName) {
    MenuModel model(kRows);
    MenuItem& file = *model.bar().Child("MNUFILE");
    EXPECT_EQ(model.find("MNUFMT2")->Parent(), file.Child("MNUFMT"));
    EXPECT_EQ(model.bar().Child("MNUFMT2"), nullptr);  // Child looks one level down only
    EXPECT_EQ(model.find("NOSUCH"), nullptr);
    // The lookups differ for an unknown name: find returns null where item throws, and a row with
    // an unknown parent is refused with an exception of another type.
    EXPECT_THROW(model.item("NOSUCH"), std::out_of_range);
    EXPECT_THROW(model.addRows({{"X", "x", "NOSUCH"}}), std::invalid_argument);

    MenuForm window("FORMA");
    QMenuBar* bar = Install(model, window);
    // The bar is already in its window, so what is appended from here on has to appear in it
    // without a new bar being made.
    model.bar().Child("MNUHELP")->Append("MNUABOUT", "&About", "Cmd+B");
    model.item("MNUHHELP").Append("MNUHTOPIC", "Topic");  // a command becomes a submenu
    // MNUHHELP loses its [F1] once it has an item below it, and MNUABOUT lands at the end of its
    // menu, after Delete.
    EXPECT_EQ(Describe(bar),
              QString(kBuilt).replace("&Help...[F1]|Delete[Del](off)",
                                      "&Help...{Topic}|Delete[Del](off)|&About[Ctrl+B]"));
}

TEST(MenuModel, StatesShowInEveryBarOfTheModel) {
    // Locals are destroyed in reverse order, so the model goes while the windows declared before
    // it still exist, which this order puts to the test.
    MenuForm a("FORMA"), b("FORMB"), c("FORMC");
    MenuModel model(kRows);  // goes before the windows that show it
    QMenuBar* barA = Install(model, a);
    QMenuBar* barB = Install(model, b);
    QMenuBar* inert = Install(model, c, true);
    EXPECT_EQ(Describe(inert), kBuiltInert);

    model.item("MNUOPEN").setEnabled(false);
    model.item("MNUCOPY").setText("&Copy (x,y) Data");
    model.item("MNUFMT1").setChecked(false);
    model.item("MNUFMT2").setChecked(true);
    model.item("MNUDEL").setEnabled(true);
    model.item("MNUDEL").setVisible(false);
    model.item("MNUHELP").setEnabled(false);  // the menu's commands go with it
    const QString changed =
        "&File{&Open...[Ctrl+O](off)|&Copy (x,y) Data[Ctrl+C]|-|Data &Format{Tab|Comma[Ctrl+Shift+S](v)}|&Quit[Ctrl+Q]}"
        "| &Help(off){&Help...[F1](off)|Delete[Del](hidden)}";
    EXPECT_EQ(Describe(barA), changed);
    EXPECT_EQ(Describe(barB), changed);
    // The inert bar follows the new text, check marks and visibility, yet every title and item
    // stays greyed.
    EXPECT_EQ(Describe(inert),
              "&File(off){&Open...[Ctrl+O](off)|&Copy (x,y) Data[Ctrl+C](off)|-|Data &Format(off){Tab(off)|"
              "Comma[Ctrl+Shift+S](off)(v)}|&Quit[Ctrl+Q](off)}| &Help(off){&Help...[F1](off)|Delete[Del](hidden)}");
    // An item's own state is kept apart from whether it can be used. With MNUHELP off, MNUHHELP
    // still reads as enabled, but usable() is false and every bar shows it greyed.
    EXPECT_FALSE(model.item("MNUOPEN").Enabled());
    EXPECT_TRUE(model.item("MNUHHELP").Enabled());  // its own state stays
    EXPECT_FALSE(model.item("MNUHHELP").usable());
    EXPECT_EQ(model.item("MNUCOPY").Text(), "&Copy (x,y) Data");

    // Turning the parent on is enough to bring its command back, as the command's own state was
    // never changed.
    model.item("MNUHELP").setEnabled(true);
    EXPECT_TRUE(FindAction(barB, "&Help...")->isEnabled());
}

TEST(MenuModel, ChosenItemRunsTheHandlerOfItsWindow) {
    MenuModel model(kRows);
    MenuForm a("FORMA"), b("FORMB"), c("FORMC");
    QMenuBar* barA = Install(model, a);
    QMenuBar* barB = Install(model, b);
    QMenuBar* inert = Install(model, c, true);
    QStringList runs;
    // A handler belongs to a window and an item name together, so MNUOPEN can do something
    // different in each window.
    model.setHandlers(a, {{"MNUOPEN", [&] { runs << "A open"; }}, {"MNUFMT2", [&] { runs << "A fmt2"; }}});
    model.setHandler(b, "MNUOPEN", [&] { runs << "B open"; });
    model.setHandler(c, "MNUOPEN", [&] { runs << "C open"; });

    FindAction(barA, "&Open...")->trigger();
    FindAction(barB, "&Open...")->trigger();
    FindAction(inert, "&Open...")->trigger();
    FindAction(barB, "Comma")->trigger();  // B has no handler for it
    FindAction(barA, "Comma")->trigger();
    // Five triggers give three runs: the inert bar and the window without a handler add nothing.
    EXPECT_EQ(runs, QStringList({"A open", "B open", "A fmt2"}));
    // Choosing an item leaves its check mark to the program.
    EXPECT_FALSE(FindAction(barA, "Comma")->isChecked());
    EXPECT_FALSE(model.item("MNUFMT2").Checked());
}

TEST(MenuModel, OpeningAMenuRunsTheEnablingEvent) {
    MenuModel model(kRows);
    MenuForm a("FORMA"), c("FORMC");
    QMenuBar* bar = Install(model, a);
    QMenuBar* inert = Install(model, c, true);
    // MNUDEL starts disabled in kRows, so finding it enabled after the popup shows that the
    // event's changes reach the menu being opened.
    a.onEnable = [&] { model.item("MNUDEL").setEnabled(true); };
    ShowActive(a);
    // Counting starts here, so runs during the showing would not matter.
    const int before = a.enableRuns;

    QMenu* help = bar->actions().at(1)->menu();
    // popup() returns at once, unlike exec(), so the menu can be looked at while it is open.
    help->popup(QPoint(0, 0));
    EXPECT_EQ(a.enableRuns, before + 1);
    EXPECT_TRUE(FindAction(bar, "Delete")->isEnabled());
    help->hide();

    inert->actions().at(1)->menu()->popup(QPoint(0, 0));
    inert->actions().at(1)->menu()->hide();
    EXPECT_EQ(c.enableRuns, 0);
}

TEST(MenuModel, ShortcutFiresAsTheEnablingEventDecides) {
    const struct {
        bool enabledBefore;
        bool enabledByEvent;
        bool fileMenuOn;
        int expectedRuns;
    } cases[] = {
        {false, true, true, 1},   // disabled by the last evaluation, enabled now
        {true, false, true, 0},   // the evaluation disables it
        {true, true, false, 0},   // its menu is off
    };
    for (const auto& c : cases) {
        MenuModel model(kRows);
        MenuForm a("FORMA");
        Install(model, a);
        int runs = 0;
        model.setHandler(a, "MNUOPEN", [&] { ++runs; });
        model.item("MNUOPEN").setEnabled(c.enabledBefore);
        // The event sets both the item and its menu, so the states from before the key press do
        // not decide. In the first case MNUOPEN is off when the key comes, the event turns it on,
        // and the handler runs once.
        a.onEnable = [&] {
            model.item("MNUOPEN").setEnabled(c.enabledByEvent);
            model.item("MNUFILE").setEnabled(c.fileMenuOn);
        };
        // The focused button has no use for Ctrl+O itself, so the key is left for the menu.
        auto* button = new QPushButton("OK", a.client());
        ShowActive(a);
        button->setFocus();
        const int before = a.enableRuns;
        QTest::keyClick(button, Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(runs, c.expectedRuns) << c.enabledBefore << c.enabledByEvent << c.fileMenuOn;
        // One key press evaluates the menus exactly once, even when the command then turns out to
        // be off.
        EXPECT_EQ(a.enableRuns, before + 1);
        // A key that is no shortcut of the bar leaves the menus alone.
        QTest::keyClick(button, Qt::Key_J, Qt::ControlModifier);
        EXPECT_EQ(a.enableRuns, before + 1);
    }
}

TEST(MenuModel, ShortcutsStayInTheirWindow) {
    MenuModel model(kRows);
    MenuForm a("FORMA"), b("FORMB"), c("FORMC");
    Install(model, a);
    Install(model, b);
    Install(model, c, true);
    QStringList runs;
    model.setHandler(a, "MNUOPEN", [&] { runs << "A"; });
    model.setHandler(b, "MNUOPEN", [&] { runs << "B"; });
    model.setHandler(c, "MNUOPEN", [&] { runs << "C"; });
    // This window is open but not active during the first key press, so an "A" ahead of the "B"
    // would mean that the shortcut had crossed windows.
    a.Show();
    ShowActive(b);
    QTest::keyClick(&b, Qt::Key_O, Qt::ControlModifier);
    ShowActive(c);
    QTest::keyClick(&c, Qt::Key_O, Qt::ControlModifier);
    ShowActive(a);
    QTest::keyClick(&a, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(runs, QStringList({"B", "A"}));
    // The third window was shown and active and has a handler, yet behind its inert bar the key
    // does not even run the enabling event.
    EXPECT_EQ(c.enableRuns, 0);
}

TEST(MenuModel, FocusedTextFieldKeepsItsCopyKey) {
    MenuModel model(kRows);
    MenuForm a("FORMA");
    Install(model, a);
    int runs = 0;
    model.setHandler(a, "MNUCOPY", [&] { ++runs; });
    auto* edit = new QLineEdit("hello", a.client());
    ShowActive(a);
    // With another text put there first, "hello" in the clipboard can only come from the field's
    // own copy.
    QApplication::clipboard()->setText("before");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "hello");

    // With the focus on the form itself, the same key now goes to the menu command.
    edit->clearFocus();
    a.setFocus();
    QTest::keyClick(&a, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
}

TEST(MenuModel, RefreshFrontMenusRunsTheFrontWindowsEvent) {
    MenuForm a("FORMA"), b("FORMB");
    ShowActive(a);
    ShowActive(b);
    EXPECT_EQ(pq::FrontForm(), &b);
    pq::RefreshFrontMenus();
    // These windows have no menu bar, so the event belongs to the form. A count of exactly one
    // also shows that showing and activating the window did not run it.
    EXPECT_EQ(b.enableRuns, 1);
    // Hiding the front form makes the one behind it the front form again, with no call to activate
    // it.
    b.hide();
    EXPECT_EQ(pq::FrontForm(), &a);
    pq::RefreshFrontMenus();
    EXPECT_EQ(a.enableRuns, 1);
    a.hide();
    EXPECT_EQ(pq::FrontForm(), nullptr);
    // With no form in front there is no event to run, and the call has to return quietly.
    pq::RefreshFrontMenus();
}

}  // namespace
