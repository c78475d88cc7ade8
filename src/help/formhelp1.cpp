/*
 * Builds the digitizer help window from tables: the menus with their topic numbers, the conditions
 * under which items show, and the placement of the picture wells. The constructor hands the tables
 * to HelpWindow and then runs the opening steps. FilterMenus takes the digitizer globals into one
 * settings record and applies the conditions to the menu bar. Item names tie the menu table to the
 * condition table, and topic numbers tie it to FormHelp1Topic, so a change in one table has to be
 * carried into the other.
 */
#include "help/formhelp1.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "help/help_pictures.h"

#include <functional>

namespace pq {

// The number in each row is the topic that FormHelp1Topic is asked for: 1 to 20 for set-up, 101 to
// 103 for digitizing, 201 to 225 for options. Separators carry 0, which has no topic. Numbers need
// not follow the display order: Polar Origin Location is 17 but stands before Tilted Graph, which
// is 9.
const QList<HelpMenu>& FormHelp1Menus() {
    static const QList<HelpMenu> menus = {
        {"MNUSHELP", "&Setup Help",
         {{"MNUHDRAG", "&Dragging Icons", 1},
          {"MNUHCROSS", "&Crosshair Movement", 2},
          {"SEP1", "-", 0},
          {"MNUHDATA", "D&ata Line Color", 3},
          {"MNUHGRID", "&Grid Line Color", 4},
          {"MNUHLOWX", "Lo&west X Axis Tick Mark", 5},
          {"MNUHHIGHX", "&Highest X Axis Tick Mark", 6},
          {"MNUHLOWY", "L&owest Y Axis Tick Mark", 7},
          {"MNUHHIGHY", "Highest &Y Axis Tick Mark", 8},
          {"MNUHPOL1", "&Polar Origin Location", 17},
          {"MNUHPOL2", "Polar (&r,theta) Location", 18},
          {"MNUHTILT", "&Tilted Graph", 9},
          {"SEP2", "-", 0},
          {"MNUHEND", "&End the Scan", 10},
          {"MNUHUL", "Upper &Vertical Limit", 11},
          {"MNUHLL", "Lower Vertical Li&mit", 12},
          {"MNUHFLAT", "&Flat Spot", 13},
          {"MNUHPB", "Pause &Bars", 19},
          {"MNUHVARS", "&Variable Surface", 20},
          {"MNUHBEG", "Beg&in the Scan", 14},
          {"MNUHUPR", "&Upper Right Corner", 15},
          {"MNUHLOWL", "&Lower Left Corner", 16}}},
        {"MNUDHELP", "&Digitizing Help",
         {{"MNUHDIGD", "&Digitizing Data", 101},
          {"MNUHHINT", "&Helpful Digitizing Hints", 103},
          {"MNUHACCD", "&Accuracy of Digitized Data", 102}}},
        {"MNUOHELP", "&Options Help",
         {{"MNUHOPT1", "Point Assignment Met&hod", 201},
          {"MNUHOPT2", "Relocate Line Side Di&vider", 202},
          {"MNUHOPT3", "&Manual Point Assignment", 203},
          {"MNUHOPT4", "&Bar Graph Type", 204},
          {"MNUHOPT5", "&Li&ne Follow Side", 205},
          {"MNUHOPT6", "Line &Follow Direction", 206},
          {"MNUHOPT7", "&A&utomatic X Increments", 207},
          {"MNUHOPT8", "Change Line Side and &Direction", 208},
          {"MNUHOPT9", "In&sert Pause Bars", 209},
          {"MNUHOPT10", "Clear Pause &Bars", 210},
          {"SEP3", "-", 0},
          {"MNUHOPT11", "Set Digitizing &Resolution", 211},
          {"MNUHOPT12", "Set Digitizin&g Speed", 212},
          {"MNUHOPT13", "Set Data &Eraser Size", 213},
          {"MNUHOPT14", "Set Vertical Search &Window Size", 214},
          {"MNUHOPT15", "Set Symbol Search Window Si&ze", 215},
          {"MNUHOPT16", "Se&t Data Line Color", 216},
          {"SEP4", "-", 0},
          {"MNUHOPT17", "Set Screen C&olors", 217},
          {"MNUHOPT18", "Sli&de All Axis Setup Icons", 218},
          {"MNUHOPT19", "Current Settings and Image &Info", 219},
          {"SEP5", "-", 0},
          {"MNUHOPT20", "&Print Screen Image", 220},
          {"MNUHOPT21", "Sa&ve Screen Image", 221},
          {"MNUHOPT22", "Save Current (x,&y) Data", 222},
          {"MNUHOPT23", "&Clear Current (x,y) Data", 223},
          {"MNUHOPT24", "Save A&xis Setup Parameters", 224},
          {"MNUHOPT25", "&Load Axis Setup Parameters", 225}}},
    };
    return menus;
}

MenuModel& FORMHELP1_menu() {
    // The model is allocated once and not deleted, so references to it stay valid until the
    // program ends, whatever order static objects are destroyed in.
    static MenuModel* model = new MenuModel(HelpMenuRows(FormHelp1Menus()));
    return *model;
}

namespace {

using Condition = std::function<bool(const HelpFilterSettings&)>;

// Both ends belong to the range.
bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool Any(int v, std::initializer_list<int> set) {
    for (int x : set)
        if (v == x) return true;
    return false;
}

// The opening filter: the items it governs and when each shows.
const QList<QPair<QString, Condition>>& Conditions() {
    // Items without a row, such as MNUHOPT18 to MNUHOPT25, are not governed and stay shown. SEP2
    // is hidden for sm2 9 and 10 because no item below it in the set-up menu shows then, and the
    // separator would end the menu. For sm2 7, the items below it that show are MNUHUPR and
    // MNUHLOWL.
    static const QList<QPair<QString, Condition>> table = {
        {"MNUHDRAG", [](auto& s) { return In(s.sm2, 1, 10) && s.setm == 1; }},
        {"MNUHCROSS", [](auto& s) { return In(s.sm2, 1, 10); }},
        {"MNUHDATA", [](auto& s) { return In(s.sm2, 1, 10); }},
        {"MNUHGRID", [](auto& s) { return In(s.sm2, 1, 6) && s.grem == 2; }},
        {"MNUHLOWX", [](auto& s) { return In(s.sm2, 1, 9); }},
        {"MNUHHIGHX", [](auto& s) { return In(s.sm2, 1, 9); }},
        {"MNUHLOWY", [](auto& s) { return In(s.sm2, 1, 9); }},
        {"MNUHHIGHY", [](auto& s) { return In(s.sm2, 1, 9); }},
        {"MNUHPOL1", [](auto& s) { return s.sm2 == 10; }},
        {"MNUHPOL2", [](auto& s) { return s.sm2 == 10; }},
        {"MNUHTILT", [](auto& s) { return In(s.sm2, 1, 9); }},
        {"SEP2", [](auto& s) { return s.sm2 != 9 && s.sm2 != 10; }},
        {"MNUHEND", [](auto& s) { return In(s.sm2, 1, 5); }},
        {"MNUHUL", [](auto& s) { return In(s.sm2, 1, 4); }},
        {"MNUHLL", [](auto& s) { return In(s.sm2, 1, 4); }},
        {"MNUHFLAT", [](auto& s) { return Any(s.sm2, {1, 2, 3, 5, 6}); }},
        {"MNUHPB", [](auto& s) { return s.sm2 == 2 && s.mlm == 1; }},
        {"MNUHVARS", [](auto& s) { return In(s.sm2, 1, 6) && s.pa == 2; }},
        {"MNUHBEG", [](auto& s) { return In(s.sm2, 1, 5); }},
        {"MNUHUPR", [](auto& s) { return Any(s.sm2, {7, 8}); }},
        {"MNUHLOWL", [](auto& s) { return Any(s.sm2, {7, 8}); }},
        {"MNUHOPT1", [](auto& s) { return Any(s.sm2, {1, 2, 5, 6}); }},
        {"MNUHOPT2", [](auto& s) { return Any(s.sm2, {1, 2, 4, 5, 6}) && s.pa == 2; }},
        {"MNUHOPT3", [](auto& s) { return Any(s.sm2, {9, 10}); }},
        {"MNUHOPT4", [](auto& s) { return s.sm2 == 4; }},
        {"MNUHOPT5", [](auto& s) { return Any(s.sm2, {3, 6}); }},
        {"MNUHOPT6", [](auto& s) { return In(s.sm2, 1, 9); }},
        {"MNUHOPT7", [](auto& s) { return s.sm2 == 9; }},
        {"MNUHOPT8", [](auto& s) { return Any(s.sm2, {3, 6}); }},
        {"MNUHOPT9", [](auto& s) { return s.sm2 == 2 && s.mlm == 1; }},
        {"MNUHOPT10", [](auto& s) { return s.sm2 == 2 && s.mlm == 1; }},
        {"MNUHOPT11", [](auto& s) { return In(s.sm2, 1, 9); }},
        {"MNUHOPT12", [](auto& s) { return In(s.sm2, 1, 8); }},
        {"MNUHOPT13", [](auto&) { return true; }},
        {"MNUHOPT14", [](auto& s) { return s.sm == 2; }},
        {"MNUHOPT15", [](auto& s) { return Any(s.sm2, {9, 10}); }},
        {"MNUHOPT16", [](auto& s) { return In(s.sm2, 1, 9); }},
        {"MNUHOPT17", [](auto&) { return true; }},
    };
    return table;
}

const QList<ControlRow>& Layout() {
    static const QList<ControlRow> table = [] {
        QList<ControlRow> t;
        t << HelpWindow::TitleRow(144, 6, 345);
        t << HelpWindow::BodyRow(207, 11, 345);
        t << HelpWindow::WellRow("Imageh3a", 8, 192, 123, 123, "mxhelp1i3a.bmp", false);
        t << HelpWindow::ExitRow(32, 160);
        // The wells step down diagonally in two groups: 1 to 10 run from (16, 200) to (88, 272),
        // and 11 to 20 from (151, 192) to (223, 264). Their names must match what Holder in the
        // topics code produces.
        for (int n = 1; n <= 20; ++n) {
            const int left = n <= 10 ? 8 + 8 * n : 151 + 8 * (n - 11);
            const int top = n <= 10 ? 192 + 8 * n : 192 + 8 * (n - 11);
            t << HelpWindow::WellRow(QStringLiteral("Imageh%1").arg(n), left, top, 123, 123,
                                     QStringLiteral("mxhelp1i%1.bmp").arg(n), false);
        }
        t << HelpWindow::WellRow("Imagehelp", 16, 24, 123, 123, "mxhelp1ihelp.bmp", true);
        return t;
    }();
    return table;
}

// The pictures are registered while the base constructor's arguments are evaluated, which is
// before the base is built. A call in the constructor body would come after it.
const QList<ControlRow>& RegisteredLayout() {
    RegisterHelpPictures();
    return Layout();
}

}  // namespace

bool FormHelp1ItemShown(const QString& item, const HelpFilterSettings& s) {
    // Returns at the first matching name, so a second row for the same item would have no effect
    // here.
    for (const auto& [name, shown] : Conditions())
        if (name == item) return shown(s);
    return true;
}

const QStringList& FormHelp1FilteredItems() {
    static const QStringList names = [] {
        QStringList n;
        for (const auto& c : Conditions()) n << c.first;
        return n;
    }();
    return names;
}

FORMHELP1::FORMHELP1()
    : HelpWindow({QStringLiteral("FORMHELP1"), QStringLiteral("Digitize (x,y) Help"), 504, 437, 144, 345},
                 RegisteredLayout(), FORMHELP1_menu(), FormHelp1Menus()) {
    // The overrides of TopicRow and FilterMenus take effect only once the base constructor has
    // returned, so the opening steps are started from this body.
    RunOpenSteps();
}

void FORMHELP1::FilterMenus() {
    // The values are matched to the fields by position, and all are int: swapping two would still
    // compile and would filter wrongly.
    const HelpFilterSettings s{SM2, SM, SETM, GREM, PA, MLM};
    // Sets visibility both ways, so an item hidden under earlier settings comes back when its
    // condition holds again.
    for (const auto& [name, shown] : Conditions()) menus().item(name).setVisible(shown(s));
}

}  // namespace pq
