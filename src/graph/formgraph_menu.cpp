/*
 * Describes the graph menu bar as a table of rows and switches its entries on and off by numeric
 * code. The table is built once and feeds both the single shared model and the list of command
 * names. Rows, saved-state list and state codes refer to one another by name strings, so a renamed
 * row must be renamed in each of them. The order of the saved-state list matters too, because it
 * separates the bar titles from the Options entries.
 */
#include "graph/formgraph_menu.h"

#include <QCoreApplication>

namespace pq {

namespace {

MenuRow MenuTitle(const char* name, const char* text) { return {name, text, {}, {}}; }
MenuRow Item(const char* name, const char* text, const char* parent, const char* shortcut = "") {
    return {name, text, parent, shortcut};
}

// A row names its parent in the third argument, and a parent stands above its children. The open
// sequence forms the names MNUE1 to MNUE5 from a loop index and pairs them with the sizes 5, 10,
// 25, 50 and 100, so these five rows must keep that pairing.
QList<MenuRow> BuildRows() {
    return {
        MenuTitle("MNUGOPT", "&Options"),
        Item("MNUUNDEL", "&Undo Most Recent Point Delete", "MNUGOPT", "Cmd+Z"),
        Item("SEP1", "-", "MNUGOPT"),
        Item("MNUGDP", "Draw P&oints", "MNUGOPT", "Cmd+O"),
        Item("MNUGDL", "Draw Li&nes", "MNUGOPT", "Cmd+N"),
        Item("SEP1a", "-", "MNUGOPT"),
        Item("MNUXDIR", "&X Direction", "MNUGOPT"),
        Item("MNUXLH", "&Low to High", "MNUXDIR"),
        Item("MNUXHL", "&High to Low", "MNUXDIR"),
        Item("MNUYDIR", "&Y Direction", "MNUGOPT"),
        Item("MNUYLH", "&Low to High", "MNUYDIR"),
        Item("MNUYHL", "&High to Low", "MNUYDIR"),
        Item("MNUGSCA", "Sc&ale", "MNUGOPT", "Cmd+C"),
        Item("SEP2", "-", "MNUGOPT"),
        Item("MNUSCREEN", "Set Screen &Colors...", "MNUGOPT"),
        Item("MNUERA", "Set Data &Eraser Size", "MNUGOPT"),
        Item("MNUE1", "&5 x 5", "MNUERA"),
        Item("MNUE2", "&10 x 10", "MNUERA"),
        Item("MNUE3", "&25 x 25", "MNUERA"),
        Item("MNUE4", "5&0 x 50", "MNUERA"),
        Item("MNUE5", "100 &x 100", "MNUERA"),
        Item("MNUEDIN", "Edit/&Insert Mode", "MNUGOPT"),
        Item("MNUEDINK", "&Keyboard", "MNUEDIN"),
        Item("MNUEDINM", "&Mouse", "MNUEDIN"),
        Item("MNUTEMP", "&Temporary File", "MNUGOPT"),
        Item("MNUTEMPA", "&Add Current Data Point", "MNUTEMP", "Cmd+A"),
        Item("MNUTEMPC", "&Clear Temporary File", "MNUTEMP"),
        Item("MNUTEMPS", "&Save Temporary File (zavtemp.dat)", "MNUTEMP"),
        Item("SEP3", "-", "MNUGOPT"),
        Item("MNUGPRI", "&Print Graph...", "MNUGOPT", "Cmd+P"),
        Item("MNUGLOA", "&Load (x,y) Data...", "MNUGOPT", "Cmd+L"),
        Item("MNUGSAV", "&Save (x,y) Data...", "MNUGOPT", "Cmd+S"),
        MenuTitle("MNUHELP", "&Help "),
        Item("MNUHHELP", "Graphing &Help...", "MNUHELP", "F1"),
        MenuTitle("MNUGEXIT", "E&xit"),
        Item("MNUGEX", "E&xit Graph... return to Main Menu", "MNUGEXIT", "Cmd+X"),
        MenuTitle("MNUDUM", ""),
    };
}

// The twelve Options entries of the block (indexes 64..75).
void SetOptionsItems(MenuModel& menus, bool on) {
    const QStringList& items = GraphSavedMenuItems();
    // Index 3 skips the three bar titles: it is MNUUNDEL, slot 64, and the last index, 14, is
    // MNUGSAV, slot 75.
    for (int i = 3; i < items.size(); ++i) menus.item(items[i]).setEnabled(on);
}

}  // namespace

const QList<MenuRow>& FormGraphMenuRows() {
    static const QList<MenuRow> rows = BuildRows();
    return rows;
}

MenuModel& FORMGRAPH_menu() {
    // The application object is read at the first call only, so that call must come after it has
    // been created.
    static auto* model = new MenuModel(FormGraphMenuRows(), QCoreApplication::instance());
    return *model;
}

const QStringList& GraphSavedMenuItems() {
    static const QStringList items = {"MNUGOPT", "MNUHELP",   "MNUGEXIT", "MNUUNDEL", "MNUGDP",  "MNUGDL",
                                      "MNUXDIR", "MNUYDIR",   "MNUGSCA",  "MNUSCREEN", "MNUEDIN", "MNUTEMP",
                                      "MNUGPRI", "MNUGLOA",   "MNUGSAV"};
    return items;
}

const MenuStateBlock& GraphMenuBlock() {
    static const MenuStateBlock block(60, GraphSavedMenuItems());
    return block;
}

QStringList GraphMenuCommands() { return MenuCommandNames(FormGraphMenuRows()); }

void ApplyGraphMenuCode(MenuModel& menus, int code) {
    switch (code) {
    case 1: menus.setItemsEnabled({"MNUGOPT", "MNUHELP", "MNUGEXIT"}, true); break;
    case 2: menus.setItemsEnabled({"MNUGOPT", "MNUHELP", "MNUGEXIT"}, false); break;
    case 4:
        // The Options title stays enabled while its twelve listed entries go off; Exit keeps
        // whatever state it had.
        menus.setItemsEnabled({"MNUHELP"}, false);
        menus.setItemsEnabled({"MNUGOPT"}, true);
        SetOptionsItems(menus, false);
        break;
    case 5:
        // This enables MNUUNDEL with the rest, so a caller that wants Undo off must apply code 6
        // after this one.
        menus.setItemsEnabled({"MNUHELP"}, true);
        SetOptionsItems(menus, true);
        break;
    case 6: menus.setItemsEnabled({"MNUUNDEL"}, false); break;
    case 7: menus.setItemsEnabled({"MNUUNDEL"}, true); break;
    default: break;
    }
}

}  // namespace pq
