// The graph menu bar: its tree, and the menu state codes with the saved
// block of MSTATE 60..75.
#include "formgraph_fixture.h"
#include "graph/formgraph_menu.h"
#include "graph/formgraph_commands.h"
#include "platform/menus.h"
#include "support/command_bindings.h"

namespace pq::test {
namespace {

using FormGraphMenuTest = FormGraphTest;

TEST(FormGraphMenuBar, TreeCaptionsAndShortcuts) {
    MenuModel& menus = FORMGRAPH_menu();
    QStringList titles;
    for (int i = 0; i < menus.bar().Count(); ++i) titles << menus.bar().Item(i).Name();
    EXPECT_EQ(titles, (QStringList{"MNUGOPT", "MNUHELP", "MNUGEXIT", "MNUDUM"}));
    EXPECT_EQ(menus.item("MNUHELP").Text(), "&Help ");
    EXPECT_EQ(menus.item("MNUDUM").Text(), "");
    QStringList options;
    const MenuItem& opt = menus.item("MNUGOPT");
    for (int i = 0; i < opt.Count(); ++i) options << opt.Item(i).Name();
    EXPECT_EQ(options, (QStringList{"MNUUNDEL", "SEP1", "MNUGDP", "MNUGDL", "SEP1a", "MNUXDIR", "MNUYDIR", "MNUGSCA",
                                    "SEP2", "MNUSCREEN", "MNUERA", "MNUEDIN", "MNUTEMP", "SEP3", "MNUGPRI", "MNUGLOA",
                                    "MNUGSAV"}));
    EXPECT_EQ(menus.item("MNUXDIR").Count(), 2);
    EXPECT_EQ(menus.item("MNUERA").Count(), 5);
    EXPECT_EQ(menus.item("MNUXHL").Parent()->Name(), "MNUXDIR");
    EXPECT_EQ(menus.item("MNUYHL").Parent()->Name(), "MNUYDIR");
    const std::pair<const char*, const char*> shortcuts[] = {
        {"MNUUNDEL", "Cmd+Z"}, {"MNUGDP", "Cmd+O"}, {"MNUGDL", "Cmd+N"}, {"MNUGSCA", "Cmd+C"}, {"MNUTEMPA", "Cmd+A"},
        {"MNUGPRI", "Cmd+P"},  {"MNUGLOA", "Cmd+L"}, {"MNUGSAV", "Cmd+S"}, {"MNUHHELP", "F1"},   {"MNUGEX", "Cmd+X"}};
    for (const auto& [name, keys] : shortcuts) EXPECT_EQ(menus.item(name).KeyboardShortcut(), keys) << name;
    EXPECT_EQ(GraphMenuCommands().size(), 24);
    EXPECT_EQ(&FORMGRAPH_menu(), &menus);
}

// Nothing the window offers does nothing: every item of its bar, chosen as a
// click chooses it, reaches a command, and every button has an Action that
// reaches one.
TEST_F(FormGraphMenuTest, EveryMenuItemAndButtonRunsACommand) {
    FORMGRAPH& w = FORMGRAPH::instance();
    const QList<MenuChoice> choices = ChooseEveryMenuItem(w);
    EXPECT_EQ(choices.size(), GraphMenuCommands().size());
    EXPECT_EQ(UnboundChoices(choices), QStringList());
    for (const MenuChoice& c : choices)
        EXPECT_TRUE(GraphCommands().contains(c.name + "_Action")) << c.name.toStdString();
    EXPECT_EQ(ButtonsWithoutAction(w), QStringList());
    for (int i = 1; i <= 17; ++i)
        EXPECT_TRUE(GraphCommands().contains(QStringLiteral("Command%1_Action").arg(i))) << i;
    // A name with nothing behind it is reported, not passed over.
    w.RunCommand("MNUNONE_Action");
    ASSERT_EQ(services.messages.size(), 1);
    EXPECT_EQ(services.messages[0].code, 16);
}

struct CodeCase {
    int code;
    QStringList disabled;  // of the fifteen, after the code, starting from all on
};

TEST(FormGraphMenuCodes, EachCodeSetsItsItems) {
    const QStringList twelve = GraphSavedMenuItems().mid(3);
    const CodeCase cases[] = {
        {0, {}},
        {1, {}},
        {2, {"MNUGOPT", "MNUHELP", "MNUGEXIT"}},
        {3, {}},
        {4, QStringList{"MNUHELP"} + twelve},
        {5, {}},
        {6, {"MNUUNDEL"}},
        {7, {}},
    };
    MenuModel& menus = FORMGRAPH_menu();
    for (const CodeCase& c : cases) {
        for (const QString& item : GraphSavedMenuItems()) menus.item(item).setEnabled(true);
        ApplyGraphMenuCode(menus, c.code);
        ApplyGraphMenuCode(menus, c.code);  // the same code again changes nothing
        QStringList off;
        for (const QString& item : GraphSavedMenuItems())
            if (!menus.item(item).Enabled()) off << item;
        EXPECT_EQ(off, c.disabled) << "code " << c.code;
    }
}

TEST_F(FormGraphMenuTest, EvaluationsRestoreApplyAndSave) {
    FORMGRAPH& w = FORMGRAPH::instance();
    MenuModel& menus = FORMGRAPH_menu();
    // First evaluation after opening: nothing to restore, the states as they are are saved.
    GraphMenuBlock().Invalidate();
    menus.item("MNUGSAV").setEnabled(false);
    MENUVAR = 0;
    w.RefreshMenus();
    EXPECT_TRUE(MSTATE(60));
    EXPECT_FALSE(MSTATE(75));
    // Off and on again: only the titles move; every Options item as before.
    MENUVAR = 7;
    w.RefreshMenus();
    w.MENUOFF();
    EXPECT_FALSE(menus.item("MNUGOPT").Enabled());
    EXPECT_FALSE(menus.item("MNUGEXIT").Enabled());
    menus.item("MNUGOPT").setEnabled(true);  // whatever the framework did in between
    w.RefreshMenus();
    EXPECT_FALSE(menus.item("MNUGOPT").Enabled());
    w.MENUON();
    for (const char* item : {"MNUGOPT", "MNUHELP", "MNUGEXIT", "MNUUNDEL"}) EXPECT_TRUE(menus.item(item).Enabled()) << item;
    EXPECT_FALSE(menus.item("MNUGSAV").Enabled());
    // Erase mode: Options stays reachable for the eraser sizes; Exit keeps its state.
    MENUVAR = 4;
    w.RefreshMenus();
    EXPECT_TRUE(menus.item("MNUGOPT").Enabled());
    EXPECT_TRUE(menus.item("MNUERA").usable());
    EXPECT_TRUE(menus.item("MNUE3").usable());
    EXPECT_FALSE(menus.item("MNUGDP").usable());
    EXPECT_FALSE(menus.item("MNUHHELP").usable());
    EXPECT_TRUE(menus.item("MNUGEX").usable());
    // Leaving it turns Undo on, a point to restore or not.
    MENUVAR = 6;
    w.RefreshMenus();
    MENUVAR = 5;
    w.RefreshMenus();
    EXPECT_TRUE(menus.item("MNUUNDEL").Enabled());
    EXPECT_TRUE(menus.item("MNUHHELP").usable());
}

}  // namespace
}  // namespace pq::test
