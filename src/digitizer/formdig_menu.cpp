/*
 * Keeps the digitizer's menu bar as rows of data, builds the one menu model from them, and turns
 * numeric state codes into enabled items and check marks. The rows are made once and then serve
 * the model, the list of command names and the renaming of the save and clear items, so a change
 * to a row reaches all three. Items are addressed by name throughout, and a renamed row has to be
 * renamed in the code lists and handlers too. Check marks are worked out afresh from the
 * digitizer's global settings, so a setting must be stored before code 3 is applied.
 */
#include "digitizer/formdig_menu.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "dataset/polar.h"

#include <QCoreApplication>

namespace pq {

namespace {

// An empty parent name is what sets a bar title apart from an item.
MenuRow Title(const char* name, const char* text) { return {name, text, {}, {}}; }
// The parent is given by row name, and items without a shortcut carry an empty one.
MenuRow Item(const char* name, const char* text, const char* parent, const char* shortcut = "") {
    return {name, text, parent, shortcut};
}

// Each row stands after the row it names as its parent, and the rows of one submenu keep their
// order on screen. A new submenu therefore needs its own row ahead of its first item.
QList<MenuRow> BuildRows() {
    QList<MenuRow> rows = {
        Title("MNUOPT", "&Options"),
        Item("MNUPAM1", "Point Assignment Met&hod", "MNUOPT"),
        Item("MNUPAM1U", "&Upper Surface of Line", "MNUPAM1"),
        Item("MNUPAM1L", "&Lower Surface of Line", "MNUPAM1"),
        Item("MNUPAM1V", "&Variable Surface of Line", "MNUPAM1"),
        Item("MNUPAM1B", "&Both Surfaces (Mid-Line)", "MNUPAM1"),
        Item("MNULSL", "Relocate Line Side Di&vider...", "MNUOPT"),
        Item("MNUPAM2", "&Manual Point Assignment", "MNUOPT"),
        Item("MNUPAM2C", "Cross&hair Position (Single Point Click)", "MNUPAM2", "Cmd+E"),
        Item("MNUPAM2M", "Crosshair Position (&Multi-Point Drag)", "MNUPAM2", "Cmd+M"),
        Item("MNUPAM2G", "Center of &Gravity (Symbol)", "MNUPAM2", "Cmd+G"),
        Item("MNUBAR", "&Bar Graph Type", "MNUOPT"),
        Item("MNUBARU", "&Upward Bars", "MNUBAR"),
        Item("MNUBARD", "&Downward Bars", "MNUBAR"),
        Item("MNUBARA", "Up &and Down Bars", "MNUBAR"),
        Item("MNUSIDE", "Li&ne Follow Side", "MNUOPT"),
        Item("MNUSIDET", "Follow &Upper Surface of Line", "MNUSIDE", "Cmd+T"),
        Item("MNUSIDEB", "Follow &Lower Surface of Line", "MNUSIDE", "Cmd+B"),
        Item("MNUDIR", "Line &Follow Direction", "MNUOPT"),
        Item("MNUDIRL", "&Left to Right", "MNUDIR", "Cmd+L"),
        Item("MNUDIRR", "&Right to Left", "MNUDIR", "Cmd+R"),
        Item("MNUINC", "A&utomatic X Increments", "MNUOPT"),
        Item("MNUINC1", "Increments O&N", "MNUINC"),
        Item("MNUINC2", "Increments O&FF", "MNUINC"),
        Item("MNULDS", "Change Line Side and &Direction", "MNUOPT", "Cmd+K"),
        Item("MNUPBAR", "In&sert Pause Bars...", "MNUOPT"),
        Item("MNUPBAR2", "Clear Pause &Bars", "MNUOPT"),
        Item("SEP1", "-", "MNUOPT"),
        Item("MNUXSP", "Set X Sp&acing...", "MNUOPT"),
        Item("MNURES", "Set Digitizing &Resolution", "MNUOPT"),
        Item("MNUR1", "&1 Scanner Unit", "MNURES"),
    };
    // Units 2 to 9 differ only in the digit, which is also the mnemonic: i = 2 gives MNUR2 with
    // "&2 Scanner Units". Unit 1 is written out above because its caption is singular.
    for (int i = 2; i <= 9; ++i)
        rows.append({QStringLiteral("MNUR%1").arg(i), QStringLiteral("&%1 Scanner Units").arg(i), "MNURES", {}});
    // The loop's pattern would put the mnemonic on the 1, which MNUR1 already uses, so here it
    // sits on the 0.
    rows.append(Item("MNUR10", "1&0 Scanner Units", "MNURES"));
    // The speed names count from 0 but their captions from 1: MNUD0 is shown as 1 and stands for
    // XDELAY 1.
    rows.append({
        Item("MNUSPEED", "Set Digitizin&g Speed", "MNUOPT"),
        Item("MNUD0", "&1  (Fast)", "MNUSPEED", "Cmd+1"),
        Item("MNUD1", "&2", "MNUSPEED", "Cmd+2"),
        Item("MNUD2", "&3", "MNUSPEED", "Cmd+3"),
        Item("MNUD3", "&4", "MNUSPEED", "Cmd+4"),
        Item("MNUD4", "&5  (Slow)", "MNUSPEED", "Cmd+5"),
        Item("MNUERA", "Set Data &Eraser Size", "MNUOPT"),
        Item("MNUE1", "&5 x 5", "MNUERA"),
        Item("MNUE2", "&10 x 10", "MNUERA"),
        Item("MNUE3", "&25 x 25", "MNUERA"),
        Item("MNUE4", "5&0 x 50", "MNUERA"),
        Item("MNUE5", "100 &x 100", "MNUERA"),
        Item("MNUVERT", "Set Vertical Search &Window Size...", "MNUOPT", "Cmd+W"),
        Item("MNUSYMB", "Set Symbol Search Window Si&ze...", "MNUOPT"),
        Item("MNUCOL", "Se&t Data Line Color...", "MNUOPT"),
        Item("SEP1a", "-", "MNUOPT"),
        Item("MNUSCREEN", "Set Screen C&olors...", "MNUOPT"),
        Item("MNUINFO", "Current Settings and Image &Info...", "MNUOPT", "Cmd+I"),
        Item("MNUSLIDE", "Sli&de All Axis Setup Icons...", "MNUOPT", "Cmd+N"),
        Item("SEP2", "-", "MNUOPT"),
        Item("MNUPRINT", "&Print Screen Image...", "MNUOPT"),
        Item("MNUSAVEI", "Sa&ve Screen Image...", "MNUOPT"),
        Item("MNUSAVEP", "Save Current (x,&y) Data", "MNUOPT"),
        Item("MNUSAVEPC", "to Clipboard...", "MNUSAVEP", "Cmd+O"),
        Item("MNUSAVEPF", "to File...", "MNUSAVEP", "Cmd+S"),
        Item("MNUCL", "&Clear Current (x,y) Data...", "MNUOPT", "Cmd+D"),
        Item("MNUSAVES", "Save A&xis Setup Parameteres...", "MNUOPT"),
        Item("MNULOADS", "&Load Axis Setup Parameters...", "MNUOPT", "Cmd+A"),
        Title("MNUBACKUP", "&Backup"),
        Item("MNUBAC", "&Backup One Step", "MNUBACKUP", "Cmd+Z"),
        Title("MNUPAU", "&Pause"),
        Item("MNUPAUSE", "&Pause Digitizing Process", "MNUPAU", "Cmd+P"),
        Title("MNUHELP", " &Help"),
        Item("MNUHHELP", "(x,y) Digitizing &Help...", "MNUHELP", "F1"),
        Title("MNUEXIT", "E&xit"),
        Item("MNUEX", "Exit Digitizing... return to Main Menu", "MNUEXIT", "Cmd+X"),
    });
    return rows;
}

// Can only set a mark, never remove one. A false condition leaves the item as it is, which is why
// the caller clears the marks first.
void Check(MenuModel& menus, const char* name, bool on) {
    if (on) menus.item(QString::fromLatin1(name)).setChecked(true);
}

// Code 3: the check marks of the nine choice submenus follow the settings.
void ApplyCheckMarks(MenuModel& menus) {
    // Has to hold every item that a Check call below can mark. One left out would keep its old
    // mark beside the new one.
    static const char* const choices[] = {
        "MNUR1",   "MNUR2",    "MNUR3",    "MNUR4",    "MNUR5",    "MNUR6",    "MNUR7",    "MNUR8",    "MNUR9",
        "MNUR10",  "MNUDIRL",  "MNUDIRR",  "MNUBARU",  "MNUBARD",  "MNUBARA",  "MNUSIDET", "MNUSIDEB", "MNUINC1",
        "MNUINC2", "MNUD0",    "MNUD1",    "MNUD2",    "MNUD3",    "MNUD4",    "MNUE1",    "MNUE2",    "MNUE3",
        "MNUE4",   "MNUE5",    "MNUPAM1U", "MNUPAM1L", "MNUPAM1V", "MNUPAM1B", "MNUPAM2C", "MNUPAM2M", "MNUPAM2G"};
    for (const char* name : choices) menus.item(QString::fromLatin1(name)).setChecked(false);

    // PA picks the method and LL the side, but the side counts only when PA is 1. With PA = 1 and
    // LL = 2 the lower surface is marked, and so are MNUBARD and MNUSIDEB further down.
    Check(menus, "MNUPAM1U", PA == 1 && LL == 1);
    Check(menus, "MNUPAM1L", PA == 1 && LL == 2);
    Check(menus, "MNUPAM1V", PA == 2);
    Check(menus, "MNUPAM1B", PA == 3);
    Check(menus, "MNUPAM2C", PAM == 1);
    Check(menus, "MNUPAM2M", PAM == 2);
    Check(menus, "MNUPAM2G", PAM == 3);
    // Colour and symbol window belong to the centre of gravity mode, automatic increments to the
    // two crosshair modes. With PAM outside 1 to 3 the enabled states stay as they were.
    if (PAM == 1 || PAM == 2) {
        menus.setItemsEnabled({"MNUCOL", "MNUSYMB"}, false);
        menus.setItemsEnabled({"MNUINC"}, true);
    } else if (PAM == 3) {
        menus.setItemsEnabled({"MNUCOL", "MNUSYMB"}, true);
        menus.setItemsEnabled({"MNUINC"}, false);
    }
    // The bar graph types are read from the same PA and LL as the point assignment, so both
    // submenus change together. Mid-line, PA = 3, has no bar type and leaves this submenu
    // unmarked.
    Check(menus, "MNUBARU", PA == 1 && LL == 1);
    Check(menus, "MNUBARD", PA == 1 && LL == 2);
    Check(menus, "MNUBARA", PA == 2);
    Check(menus, "MNUSIDET", LL == 1);
    Check(menus, "MNUSIDEB", LL == 2);
    Check(menus, "MNUDIRL", LD == 1);
    Check(menus, "MNUDIRR", LD == 2);
    Check(menus, "MNUINC1", AUTOM == 1);
    Check(menus, "MNUINC2", AUTOM == 2);
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() holds for the whole Check call. It must not be kept beyond that.
    for (int r = 1; r <= 10; ++r) Check(menus, QStringLiteral("MNUR%1").arg(r).toLatin1().constData(), RS == r);
    // XDELAY runs one ahead of the item number: XDELAY = 3 marks MNUD2, whose caption is 3.
    for (int d = 0; d <= 4; ++d) Check(menus, QStringLiteral("MNUD%1").arg(d).toLatin1().constData(), XDELAY == d + 1);
    // Eraser sizes in item order, so DES = 25 marks MNUE3. A size that is not in the table leaves
    // the submenu unmarked.
    const int sizes[] = {5, 10, 25, 50, 100};
    for (int e = 0; e < 5; ++e)
        Check(menus, QStringLiteral("MNUE%1").arg(e + 1).toLatin1().constData(), DES == sizes[e]);
}

}  // namespace

// The local static is filled on the first call, and the reference stays good for the rest of the
// run.
const QList<MenuRow>& FormDigMenuRows() {
    static const QList<MenuRow> rows = BuildRows();
    return rows;
}

// The first call has to come after the application object exists, because instance() returns null
// before that and the model is constructed only once.
MenuModel& FORMDIG_menu() {
    static auto* model = new MenuModel(FormDigMenuRows(), QCoreApplication::instance());
    return *model;
}

// Thirteen names for the thirteen slots 21 to 33. An added or removed name changes how many slots
// the block needs.
const QStringList& DigitizerSavedMenuItems() {
    static const QStringList items = {"MNUOPT", "MNUBACKUP", "MNUPAU",   "MNUHELP",  "MNUEXIT",  "MNUCOL",  "MNUSYMB",
                                      "MNUINC", "MNUCL",     "MNUSAVEP", "MNUSLIDE", "MNULOADS", "MNUPBAR2"};
    return items;
}

// Takes its names from the list above, so block and list cannot disagree.
const MenuStateBlock& DigitizerMenuBlock() {
    static const MenuStateBlock block(20, DigitizerSavedMenuItems());
    return block;
}

QStringList DigitizerMenuCommands() { return MenuCommandNames(FormDigMenuRows()); }

// A code touches only the items it names, so the state of the bar depends on the whole sequence of
// codes applied. Several codes are opposites: 4 and 16, 5 and 13, 7 and 9, 8 and 17, 10 and 12.
void ApplyDigitizerMenuCode(MenuModel& menus, int code) {
    switch (code) {
    case 1: menus.setItemsEnabled({"MNUOPT", "MNUBACKUP", "MNUPAU", "MNUHELP", "MNUEXIT"}, true); break;
    case 2:
        menus.setItemsEnabled({"MNUOPT", "MNUBACKUP", "MNUPAU", "MNUEXIT"}, false);
        // Help stays within reach while the other four titles are locked.
        menus.setItemsEnabled({"MNUHELP"}, true);
        break;
    case 3: ApplyCheckMarks(menus); break;
    case 4: menus.setItemsEnabled({"MNUCL", "MNUSAVEP"}, false); break;
    case 5: menus.setItemsEnabled({"MNUBACKUP"}, true); break;
    // DICONOFF switches this item off directly, not through a code.
    case 6: menus.setItemsEnabled({"MNUSLIDE"}, true); break;
    case 7: menus.setItemsEnabled({"MNUCOL"}, true); break;
    case 8: menus.setItemsEnabled({"MNUOPT"}, true); break;
    case 9: menus.setItemsEnabled({"MNUCOL"}, false); break;
    case 10: menus.setItemsEnabled({"MNULOADS"}, false); break;
    case 11: menus.setItemsEnabled({"MNUPBAR2"}, true); break;
    case 12: menus.setItemsEnabled({"MNULOADS"}, true); break;
    case 13: menus.setItemsEnabled({"MNUBACKUP"}, false); break;
    case 14: menus.setItemsEnabled({"MNUEXIT"}, true); break;
    case 15:
        // Does the work of codes 14 and 13 in one step.
        menus.setItemsEnabled({"MNUEXIT"}, true);
        menus.setItemsEnabled({"MNUBACKUP"}, false);
        break;
    case 16: menus.setItemsEnabled({"MNUCL", "MNUSAVEP"}, true); break;
    case 17: menus.setItemsEnabled({"MNUOPT"}, false); break;
    default: break;
    }
}

// Compares with the captions in the rows, not with those now on the bar, so going back to (x,y)
// data after polar data brings the original texts back.
void NameHeldData(MenuModel& menus) {
    const QString pair = DataPairName();
    for (const MenuRow& row : FormDigMenuRows()) {
        const bool save = row.name == QLatin1String("MNUSAVEP");
        if (!save && row.name != QLatin1String("MNUCL")) continue;
        // The bar's own caption where it names the pair held, else one that does.
        const bool named = QString(row.text).remove(QLatin1Char('&')).contains(pair);
        // The mnemonic mark can stand inside the pair, as in "(x,&y)", so it is taken out of a
        // copy before the search; the row's own text keeps it.
        menus.item(row.name).setText(named ? row.text
                                           : (save ? QStringLiteral("Save Current ") : QStringLiteral("Clear Current ")) +
                                                 pair + QStringLiteral(" Data..."));
    }
}

}  // namespace pq
