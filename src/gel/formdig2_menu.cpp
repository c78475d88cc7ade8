/*
 * Holds the gel menu bar as a flat table of rows, builds the single menu model from it, and
 * changes that model's checks, captions, visibility and enabled states. The table links items to
 * their menus by name, and the same names are used as string keys by the functions below. State
 * changes arrive as small numeric codes; code 3 derives the whole display from the global
 * settings, so those have to be set before it is applied. NameGelMenuItems works apart from the
 * codes and only replaces captions.
 */
#include "gel/formdig2_menu.h"

#include "common/globals_gel.h"
#include "common/globals_main.h"

#include <QCoreApplication>

namespace pq {

namespace {

// An empty parent is what makes a row a title of the bar.
MenuRow Title(const char* name, const char* text) { return {name, text, {}, {}}; }
MenuRow Item(const char* name, const char* text, const char* parent, const char* shortcut = "") {
    return {name, text, parent, shortcut};
}

QList<MenuRow> BuildRows() {
    // A submenu is simply an item that others name as parent, as MNUAL is for MNUALL. Parents
    // stand before their children. A renamed item must also be renamed in the string lists further
    // down, where the compiler cannot notice a mismatch.
    return {
        Title("MNUOPT", "&Options"),
        Item("MNUCOPY", "&Copy Current Lane/Segment", "MNUOPT", "Cmd+D"),
        Item("MNUDELR", "&Delete Current Lane/Segment", "MNUOPT", "Del"),
        Item("MNUDELA", "Dele&te All Lanes/Segments", "MNUOPT", "Cmd+T"),
        Item("MNUAL", "&Align Lanes/Segments", "MNUOPT"),
        Item("MNUALL", "&Left...", "MNUAL"),
        Item("MNUALR", "&Right...", "MNUAL"),
        Item("MNUALT", "&Top...", "MNUAL"),
        Item("MNUALB", "&Bottom...", "MNUAL"),
        Item("MNUALW", "&Width...", "MNUAL"),
        Item("MNUALH", "&Height...", "MNUAL"),
        Item("MNUSLIDE", "Slid&e All Lanes/Segments...", "MNUOPT"),
        Item("SEP1", "-", "MNUOPT"),
        Item("MNUDRAW", "Dra&wing Method", "MNUOPT"),
        Item("MNUDRAW1", "&Standard Drawing Mode", "MNUDRAW", "Cmd+A"),
        Item("MNUDRAW2", "&Clone Drawing Mode", "MNUDRAW", "Cmd+B"),
        Item("MNUCLONEL", "Lane Clo&ne Drawing Settings", "MNUOPT"),
        Item("MNUCLONEL1", "Adjust &Number of Lanes", "MNUCLONEL", "Cmd+E"),
        Item("MNUCLONEL2", "Adjust &Horizontal Spacing of Lanes", "MNUCLONEL", "Cmd+F"),
        Item("MNUCLONES", "Segment Clo&ne Drawing Settings", "MNUOPT"),
        Item("MNUCLONES1", "Adjust Number of Segment &Columns", "MNUCLONES", "Cmd+J"),
        Item("MNUCLONES2", "Adjust Number of Segment &Rows", "MNUCLONES", "Cmd+K"),
        Item("MNUCLONES3", "Adjust &Horizontal Spacing of Segments", "MNUCLONES", "Cmd+M"),
        Item("MNUCLONES4", "Adjust &Vertical Spacing of Segments", "MNUCLONES", "Cmd+N"),
        Item("SEP2", "-", "MNUOPT"),
        Item("MNUMWC", "MW Calc&ulation Method", "MNUOPT"),
        Item("MNUMWC1", "Proportional to &Log MW", "MNUMWC"),
        Item("MNUMWC2", "Proportional to &MW", "MNUMWC"),
        Item("MNUMWC3", "Proportional to 1/L&og MW", "MNUMWC"),
        Item("MNUMWC4", "Proportional t&o 1/MW", "MNUMWC"),
        Item("MNUSEGP", "Segment Label P&ositions", "MNUOPT"),
        Item("MNUSEGP1", "&Inside", "MNUSEGP"),
        Item("MNUSEGP2", "&Left", "MNUSEGP"),
        Item("MNUSEGP3", "&Right", "MNUSEGP"),
        Item("MNUHIDE", "Hide/Show Segment La&bels", "MNUOPT", "Cmd+W"),
        Item("MNUSHOW", "Show Additional Segments", "MNUOPT"),
        Item("SEP3", "-", "MNUOPT"),
        Item("MNUSPEED", "Set Digitizin&g Speed", "MNUOPT"),
        Item("MNUD0", "&1  (Fast)", "MNUSPEED", "Cmd+1"),
        Item("MNUD1", "&2", "MNUSPEED", "Cmd+2"),
        Item("MNUD2", "3", "MNUSPEED", "Cmd+3"),
        Item("MNUD3", "4", "MNUSPEED", "Cmd+4"),
        Item("MNUD4", "5  (Slow)", "MNUSPEED", "Cmd+5"),
        Item("MNUGR", "Expand/Reduce Results &Grid", "MNUOPT"),
        Item("MNUGR1", "E&xpand", "MNUGR"),
        Item("MNUGR2", "Redu&ce", "MNUGR"),
        Item("MNUSCREEN", "Set Sc&reen Colors...", "MNUOPT"),
        Item("MNUINFO", "Current Settings and Image &Info...", "MNUOPT", "Cmd+I"),
        Item("SEP5", "-", "MNUOPT"),
        Item("MNUPRINT", "&Print Screen Image", "MNUOPT"),
        Item("MNUSAVEI", "Save Screen I&mage...", "MNUOPT"),
        Item("MNUSAVEC", "Save Intensit&y Calibration Data...", "MNUOPT"),
        Item("MNUSAVES", "Sa&ve Lane/Segment Positions...", "MNUOPT"),
        Item("MNUSAVEP", "&Save Gel Data ", "MNUOPT"),
        Item("MNUSAVEPC", "to &Clipboard...", "MNUSAVEP", "Cmd+O"),
        Item("MNUSAVEPF", "to &File...", "MNUSAVEP", "Cmd+S"),
        Item("MNULOADS", "&Load Lane/Segment Positions...", "MNUOPT", "Cmd+L"),
        Title("MNUHELP", "&Help "),
        Item("MNUHHELP", "Gel Digitizing &Help...", "MNUHELP", "F1"),
        Title("MNUEXIT", "E&xit"),
        Item("MNUEX", "E&xit Digitizing... return to Main Menu ", "MNUEXIT", "Cmd+X"),
    };
}

// One check mark per group: item i for the setting's value first + i; a
// value outside the group leaves it unchecked.
void CheckGroup(MenuModel& menus, std::initializer_list<const char*> names, int value, int first) {
    // The counter advances once per name, so the order of the names is the order of the values.
    // With first 1 and GDELAY 3, the third name, MNUD2, gets the mark and the other four lose
    // theirs.
    int i = 0;
    for (const char* name : names) menus.item(QString::fromLatin1(name)).setChecked(value == first + i++);
}

void ApplyChecks(MenuModel& menus) {
    CheckGroup(menus, {"MNUD0", "MNUD1", "MNUD2", "MNUD3", "MNUD4"}, GDELAY, 1);
    CheckGroup(menus, {"MNUSEGP1", "MNUSEGP2", "MNUSEGP3"}, PGLP, 0);
    CheckGroup(menus, {"MNUMWC1", "MNUMWC2", "MNUMWC3", "MNUMWC4"}, MWC, 1);
    CheckGroup(menus, {"MNUDRAW1", "MNUDRAW2"}, GLDM, 1);
    const bool clone = GLDM == 2;
    // Only the clone submenu of the current mode can show, and only while GLDM is 2. For a GSM
    // other than 1, 2 or 3, captions and visibility stay as they were.
    if (GSM == 1) {
        menus.item("MNUDRAW").setText(QStringLiteral("Lane Drawing Method"));
        menus.item("MNUCLONEL").setText(QStringLiteral("Clone Drawing Settings"));
        menus.setItemsVisible({"MNUCLONEL"}, clone);
        menus.setItemsVisible({"MNUCLONES"}, false);
    } else if (GSM == 2 || GSM == 3) {
        menus.item("MNUDRAW").setText(QStringLiteral("Segment Drawing Method"));
        menus.item("MNUCLONES").setText(QStringLiteral("Clone Drawing Settings"));
        menus.setItemsVisible({"MNUCLONES"}, clone);
        menus.setItemsVisible({"MNUCLONEL"}, false);
    }
    // This must come after the mode block. With GSM 1, GLDM 2 and GCOUNT 3, the block above shows
    // MNUCLONEL and the second branch here hides it again. The first branch leaves both clone
    // submenus out of its list, since the mode block has just decided them. Other values of
    // GCOUNT, such as 2, change nothing.
    if (GCOUNT == 0 || GCOUNT == 1) {
        menus.setItemsVisible({"MNUMWC", "MNUGR"}, false);
        menus.setItemsVisible({"SEP1", "SEP2", "MNUCOPY", "MNUDELR", "MNUDELA", "MNUAL", "MNUSLIDE", "MNUDRAW",
                               "MNUSPEED", "MNUSAVEC", "MNUSAVES", "MNULOADS"},
                              true);
        // These items need DINDEX to be at least 2; at 1 or 0 they stay visible but disabled.
        menus.setItemsEnabled({"MNUCOPY", "MNUDELR", "MNUDELA", "MNUAL", "MNUSLIDE", "MNUSEGP", "MNUHIDE", "MNUSAVES"},
                              DINDEX > 1);
    } else if (GCOUNT == 3) {
        menus.setItemsVisible({"MNUMWC", "MNUGR"}, true);
        menus.setItemsVisible({"SEP1", "SEP2", "MNUCOPY", "MNUDELR", "MNUDELA", "MNUAL", "MNUSLIDE", "MNUDRAW",
                               "MNUCLONEL", "MNUCLONES", "MNUSPEED", "MNUSAVEC", "MNUSAVES", "MNULOADS"},
                              false);
    }
}

}  // namespace

const QList<MenuRow>& FormDig2MenuRows() {
    static const QList<MenuRow> rows = BuildRows();
    return rows;
}

MenuModel& FORMDIG2_menu() {
    // The model is given the application object as parent, and instance() is null until that
    // object exists, so the first call has to come after its creation. Later calls do not evaluate
    // it again.
    static auto* model = new MenuModel(FormDig2MenuRows(), QCoreApplication::instance());
    return *model;
}

// Works from the fixed rows and not from the model, so hidden, disabled or renamed items do not
// alter the result.
QStringList GelMenuCommands() { return MenuCommandNames(FormDig2MenuRows()); }

const QStringList& GelSavedMenuItems() {
    // The order is the layout of the saved states: MNUOPT belongs to MSTATE 41, MNUHIDE to 50 and
    // MNUSAVEP to 52. An item inserted in the middle would shift every slot after it.
    static const QStringList items = {"MNUOPT", "MNUHELP",  "MNUEXIT", "MNUCOPY", "MNUDELR",  "MNUDELA",
                                      "MNUAL",  "MNUSLIDE", "MNUSEGP", "MNUHIDE", "MNUSAVES", "MNUSAVEP"};
    return items;
}

const MenuStateBlock& GelMenuBlock() {
    static const MenuStateBlock block(40, GelSavedMenuItems());
    return block;
}

void ApplyGelMenuCode(MenuModel& menus, int code) {
    // Codes 1 and 2 switch only the three titles, so the items beneath keep their own enabled
    // states.
    switch (code) {
        case 1:
            menus.setItemsEnabled({"MNUOPT", "MNUHELP", "MNUEXIT"}, true);
            break;
        case 2:
            menus.setItemsEnabled({"MNUOPT", "MNUHELP", "MNUEXIT"}, false);
            break;
        case 3:
            ApplyChecks(menus);
            break;
        case 4:
            menus.setItemsEnabled({"MNUSAVEP"}, false);
            break;
        case 5:
            menus.setItemsEnabled({"MNUEXIT"}, true);
            menus.setItemsEnabled({"MNUOPT", "MNUHELP"}, false);
            break;
        case 6:
            // Options is left as it is. After code 5 this gives Help and Exit alone, but after
            // code 1 all three menus stay on.
            menus.setItemsEnabled({"MNUEXIT", "MNUHELP"}, true);
            break;
        case 7:
            menus.setItemsEnabled({"MNUSAVEP"}, true);
            break;
        default:
            break;
    }
}

void NameGelMenuItems(MenuModel& menus, const QString& noun, const QString& plural) {
    // The new captions replace the combined "Lane/Segment" wording and carry no "&" mnemonics. The
    // plural is passed in, not formed from the noun: "Lane" and "Lanes" give "Copy Current Lane"
    // and "Align Lanes". Captions of the drawing method and clone submenus are left to code 3.
    menus.item("MNUCOPY").setText("Copy Current " + noun);
    menus.item("MNUDELR").setText("Delete Current " + noun);
    menus.item("MNUDELA").setText("Delete All " + plural);
    menus.item("MNUAL").setText("Align " + plural);
    menus.item("MNUSLIDE").setText("Slide All " + plural);
    menus.item("MNUSEGP").setText(noun + " Label Positions");
    menus.item("MNUHIDE").setText("Hide/Show " + noun + " Labels");
    menus.item("MNUSHOW").setText("Show Additional " + plural);
    menus.item("MNUSAVES").setText("Save " + noun + " Positions...");
    menus.item("MNULOADS").setText("Load " + noun + " Positions... ");
}

}  // namespace pq
