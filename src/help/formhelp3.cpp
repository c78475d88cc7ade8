/*
 * Supplies the texts, menus and control layout of the "Graph Help" window and wires them into the
 * shared help window base class. The topic number ties the parts together: a menu entry carries
 * it, TopicRow looks it up in the topic list, and the topic found names the picture well to go
 * with its text. Menus, topics and layout are function-local statics, built on first use and then
 * shared by later callers. The constructor hands them to the base and runs the opening steps last,
 * while AfterExit acts on the graph window if there is one.
 */
#include "help/formhelp3.h"

#include "graph/formgraph.h"
#include "help/help_pictures.h"
#include "platform/controls.h"

namespace pq {

// Each entry holds a control name, a caption and a topic number. Numbers 1 to 13 belong to the
// buttons menu and 101 to 113 to the options menu, and each of them has a row in FormHelp3Topics.
// When adding an entry, add a topic with the same number, or TopicRow will find nothing for it.
const QList<HelpMenu>& FormHelp3Menus() {
    // Separators have the caption "-" and the number 0, which no topic uses. Their names run on
    // from SEP1 in the first menu to SEP5 in the second, so that no name occurs twice. An
    // ampersand in a caption marks the character after it as the keyboard mnemonic.
    static const QList<HelpMenu> menus = {
        {"MNUBHELP", "&Buttons Help",
         {{"MNUHBUT1", "&Left Cursor / Right Cursor", 1},
          {"MNUHBUT2", "&Cursor Movement", 2},
          {"SEP1", "-", 0},
          {"MNUHBUT3", "&Area", 3},
          {"MNUHBUT4", "E&xpand", 4},
          {"MNUHBUT5", "&Edit Point", 5},
          {"MNUHBUT6", "&Insert Point", 6},
          {"MNUHBUT7", "&Delete Point", 7},
          {"MNUHBUT8", "E&rase Point", 8},
          {"MNUHBUT9", "&Sort", 9},
          {"MNUHBUT10", "&Smooth", 10},
          {"MNUHBUT11", "Deri&vative", 11},
          {"MNUHBUT12", "&Transform Resolution", 12},
          {"MNUHBUT13", "Least S&quares", 13}}},
        {"MNUOHELP", "&Options Help",
         {{"MNUHOPT1", "&Undo Most Recent Point Delete", 101},
          {"SEP2", "-", 0},
          {"MNUHOPT2", "Draw &Points", 102},
          {"MNUHOPT3", "Draw &Lines", 103},
          {"SEP3", "-", 0},
          {"MNUHOPT4", "&X Direction", 104},
          {"MNUHOPT5", "&Y Direction", 105},
          {"MNUHOPT6", "&Scale", 106},
          {"SEP4", "-", 0},
          {"MNUHOPT7", "Set Screen &Colors", 107},
          {"MNUHOPT8", "Set Data& Eraser Size", 108},
          {"MNUHOPT9", "Edit/&Insert Mode", 109},
          {"MNUHOPT10", "&Temporary File", 110},
          {"SEP5", "-", 0},
          {"MNUHOPT11", "Print &Graph", 111},
          {"MNUHOPT12", "L&oad (x,y) Data", 112},
          {"MNUHOPT13", "S&ave (x,y) Data", 113}}},
    };
    return menus;
}

// Gives out one modifiable model for the whole program, so a change made through the returned
// reference is seen by everyone else who calls this. Its rows come from the same list that the
// constructor passes to the base, which keeps the model and the menu table in step.
MenuModel& FORMHELP3_menu() {
    // The model is allocated once and never deleted, so references to it stay valid until the
    // process ends, even while other static objects are being destroyed.
    static MenuModel* model = new MenuModel(HelpMenuRows(FormHelp3Menus()));
    return *model;
}

namespace {

// Shared by topics 1 and 9. It ends without a space because topic 9 shows it alone as a paragraph;
// topic 1 appends a sentence that brings its own leading space. As a namespace-level object it is
// set up during program start, so the topic list should not be requested from another source
// file's static initializer, where this text might still be empty.
const QString kCursorNote = QStringLiteral(
    "Note: The left cursor cannot cross the right cursor, nor the right cursor the left one. The cursors will "
    "therefore not work properly when the data are not sequential.");

}  // namespace

// A row holds the number, the title, the name of a picture well and the paragraphs. Topics 1 to 13
// name the wells "Imageh1" to "Imageh13", which must match the names made in Help3Layout; topics
// 101 to 113 leave the name empty because the layout has no picture for them.
const QList<HelpTopic>& FormHelp3Topics() {
    // Only a comma starts a new paragraph: adjacent string literals are joined into one. A dropped
    // comma would therefore merge two paragraphs without a compile error, and each piece that
    // continues on the next line needs its trailing space to keep the words apart.
    static const QList<HelpTopic> t = {
        {1, "Left Cursor / Right Cursor", "Imageh1",
         {"Click the \"Left Cursor\" or \"Right Cursor\" button, at the bottom of the graphing screen, to make that "
          "graphics cursor the active one. The active cursor flashes, and the cursor box at the bottom of the "
          "graphing screen shows \"LC\" or \"RC\".",
          kCursorNote + " Such data can be sorted with the \"Sort\" button on the left side of the graphing screen."}},
        {2, "Cursor Movement", "Imageh2",
         {"The active cursor moves to a position clicked on the graph with the mouse, or with the buttons \"<<\", "
          "\"<\", \">\" and \">>\" at the top of the graphing screen.",
          "It also moves with the keyboard arrow keys for fine movement and with the Ctrl+arrow keys for coarse "
          "movement."}},
        {3, "Area", "Imageh3",
         {"The \"Area\" button computes the area under the curve between the graphics cursors. PLOTQUARRY computes "
          "this area by the trapezoidal rule with a straight baseline.",
          "The baseline can be changed by inserting a data point at the desired end point and placing the graphics "
          "crosshair on that new point. Delete the inserted point again once the area is computed."}},
        {4, "Expand", "Imageh4",
         {"The \"Expand\" button enlarges the region between the graphics cursors to fill the whole graph display.",
          "The full scale comes back with the \"Scale\" feature of the \"Options Menu\"."}},
        {5, "Edit Point", "Imageh5",
         {"The \"Edit Point\" button changes the x and y values of the data point at the active cursor.",
          "The new values are either typed on the keyboard or given by a mouse click at the desired place on the "
          "graph, depending on which \"Edit/Insert Mode\" is active."}},
        {6, "Insert Point", "Imageh6",
         {"The \"Insert Point\" button creates a new (x,y) data point at the array position of the active cursor.",
          "Its x and y values are either typed on the keyboard or given by a mouse click at the desired place on the "
          "graph, depending on which \"Edit/Insert Mode\" is active."}},
        {7, "Delete Point", "Imageh7",
         {"The \"Delete Point\" button deletes the data point at the active cursor.",
          "The deleted point can be restored with \"Undo Most Recent Point Delete\" in the \"Options Menu\"."}},
        {8, "Erase Data", "Imageh8",
         {"The \"Erase Data\" button switches the graphical data eraser on: an eraser box is shown on the graph, and "
          "a click of the primary mouse button erases (deletes) the (x,y) data inside the box. The \"Stop Erase\" "
          "button ends erasing.",
          "The size of the eraser box is set with \"Set Data Eraser Size\" in the \"Options Menu\"."}},
        {9, "Sort", "Imageh9",
         {"The \"Sort\" button sorts all (x,y) data pairs into ascending or descending x order.", kCursorNote}},
        {10, "Smooth", "Imageh10",
         {"The \"Smooth\" button applies either a standard n-point (boxcar) smooth or a weighted smoothing function "
          "to all (x,y) data points of the graph.",
          "Note: A standard n-point smooth may lower peak heights where sharp peaks are present, while a weighted "
          "smoothing function generally keeps them even there."}},
        {11, "Derivative", "Imageh11",
         {"The \"Derivative\" button computes a derivative (1st, 2nd and further) of all (x,y) data points of the "
          "graph.",
          "Note: A standard 1st derivative may give very noisy derivative data, while the weighted smoothed "
          "derivative function generally gives smoother derivative data."}},
        {12, "Transform Resolution", "Imageh12",
         {"The \"Trans Resol\" button performs a linear or a cubic spline interpolation of all (x,y) data points of "
          "the graph.",
          "The transform resolution feature changes the data according to either a desired data spacing or a "
          "desired number of data points in the data set. This helps to align the x values of several data sets "
          "that are to be overlaid in one plot, and to export data sets so that other software packages can read "
          "them more easily."}},
        {13, "Least Squares", "Imageh13",
         {"The \"Least Squares\" button fits a standard polynomial to all (x,y) data points of the graph. The "
          "constants of the function \"y = a + bx + cx^2\" are shown together with the graph of the polynomial.",
          "Note: More complex polynomial and functional fits can be made by exporting the (x,y) data to other data "
          "analysis and fitting software. \"Save (x,y) Data\" in the \"Options Menu\" saves the current (x,y) "
          "values as ASCII (standard text), which most spreadsheet and data analysis programs read."}},
        {101, "Undo Most Recent Point Delete", {},
         {"This option brings back the point that was deleted most recently with the \"Delete Point\" button."}},
        {102, "Draw Points", {},
         {"This option graphs the (x,y) data as single points that no line joins. Single points generally make "
          "the data easier to see and to edit."}},
        {103, "Draw Lines", {},
         {"This option graphs the (x,y) data as a series of straight lines joining the points, which may make the "
          "data harder to see and to edit than single points.",
          "For the lines to show properly, the data should be in sequential (sorted) order."}},
        {104, "X Direction", {},
         {"The \"Low to High\" option draws the graph with the x axis values increasing from left to right.",
          "The \"High to Low\" option draws the graph with the x axis values decreasing from left to right."}},
        {105, "Y Direction", {},
         {"The \"Low to High\" option draws the graph with the y axis values increasing from bottom to top.",
          "The \"High to Low\" option draws the graph with the y axis values decreasing from bottom to top."}},
        {106, "Scale", {},
         {"This option changes the scale at which the data are graphed: the minimum and maximum of the x axis and "
          "of the y axis can be set manually, or the graph returned to full scale.",
          "The same option shows the data on linear, \"semi-log (x linear)\", \"semi-log (y linear)\" or "
          "\"log-log\" scales."}},
        {107, "Set Screen Colors", {},
         {"This option changes the screen colors and point sizes used for graphing.",
          "The background color, cursor color, data point color, highlight color and data point size can be set, "
          "which can make the data points easier to see on the graphing screen."}},
        {108, "Set Data Eraser Size", {},
         {"This option changes the size of the PLOTQUARRY graphical data eraser.",
          "The eraser serves to delete stray points, or whole regions of data, that were digitized in error."}},
        {109, "Edit/Insert Mode", {},
         {"With the \"Keyboard\" option, data points are edited or inserted by typing their new x and y values on "
          "the keyboard.",
          "With the \"Mouse\" option, data points are edited or inserted by clicking the mouse cursor at the desired "
          "place on the graph."}},
        {110, "Temporary File", {},
         {"The \"Add Current Data Point\" option (key \"Ctrl+A\") adds the data point at the active cursor, or the "
          "current \"Area\" value, to the temporary file, which serves to collect chosen data points (or Area "
          "values) out of the whole data set.",
          "The \"Clear Temporary File\" option erases everything held in the temporary file.",
          "The \"Save Temporary File\" option saves everything held in the temporary file to disk, under the file "
          "name \"zavtemp.dat\"."}},
        {111, "Print Graph", {},
         {"This option prints the current graph on the default printer.",
          "For graphs of publication quality, the (x,y) data can be exported into other data analysis, spreadsheet "
          "or graphics software."}},
        {112, "Load (x,y) Data", {},
         {"This option loads (x,y) data into the graphing part of the PLOTQUARRY software.",
          "Loading new data erases the (x,y) data in memory, so the current data should generally be saved first.",
          "The \"Load (x,y) Data\" feature loads (x,y) data saved earlier with PLOTQUARRY, or imports standard (x,y) "
          "ASCII data, tab or comma delimited, from other software packages."}},
        {113, "Save (x,y) Data", {},
         {"This option saves the current (x,y) data set to a standard data file.",
          "Other programs, such as spreadsheet, data analysis or graphics software, can then read the saved "
          "file."}},
    };
    return t;
}

namespace {

// Builds the control table once and returns the same list on later calls. The table has the title,
// body and exit rows first, then one picture well per button topic, and last the well "Imagehelp",
// which no topic refers to.
const QList<ControlRow>& Help3Layout() {
    static const QList<ControlRow> table = [] {
        // Registration comes before the rows that name the bitmaps. As it sits inside the
        // initializer of the static table, this function runs it only once, however often the
        // window is constructed.
        RegisterHelpPictures();
        QList<ControlRow> t;
        // The 256 and 305 used for the title and body rows are also passed to the base in the
        // constructor, so change them in both places together.
        t << HelpWindow::TitleRow(256, 6, 305) << HelpWindow::BodyRow(256, 24, 305) << HelpWindow::ExitRow(80, 160);
        // One pair per button topic, in topic order. The first value rises by 8 from 16 to 88 over
        // the first ten pairs, then goes on to 94, 100 and 108; the second is always 184 more than
        // the first, as in 16 and 200 or 108 and 292.
        static const int offsets[13][2] = {{16, 200}, {24, 208}, {32, 216}, {40, 224}, {48, 232},
                                           {56, 240}, {64, 248}, {72, 256}, {80, 264}, {88, 272},
                                           {94, 278}, {100, 284}, {108, 292}};
        // Topic numbers start at 1 and the array at 0, hence n - 1. For n = 13 this gives the well
        // "Imageh13" with the bitmap "mxhelp3i13.bmp" and the pair 108, 292. A further picture
        // needs the array bound, the loop limit and the topic row extended together.
        for (int n = 1; n <= 13; ++n)
            t << HelpWindow::WellRow(QStringLiteral("Imageh%1").arg(n), offsets[n - 1][0], offsets[n - 1][1], 239,
                                     122, QStringLiteral("mxhelp3i%1.bmp").arg(n), false);
        // Differs from the numbered wells in its fixed position values and in passing true as the
        // last argument, where they pass false.
        t << HelpWindow::WellRow("Imagehelp", 8, 24, 239, 122, "mxhelp3ihelp.bmp", true);
        return t;
    }();
    return table;
}

}  // namespace

FORMHELP3::FORMHELP3()
    : HelpWindow({QStringLiteral("FORMHELP3"), QStringLiteral("Graph Help"), 570, 437, 256, 305}, Help3Layout(),
                 FORMHELP3_menu(), FormHelp3Menus()) {
    // Called here and not from the base constructor because virtual calls made while the base is
    // being constructed do not reach the overrides of this class. By now the base has also
    // received the layout and menus.
    RunOpenSteps();
}

// Turns a topic number into the view to show. For example, 103 yields "Draw Lines" with an empty
// picture name, whereas 0 or 14 matches no row and yields std::nullopt, which the caller has to
// handle.
std::optional<TopicView> FORMHELP3::TopicRow(int number) const {
    // The pointer refers into the static topic list, so it is not owned here and must not be
    // deleted. The null test has to precede ViewOf, which is given the dereferenced topic.
    if (const HelpTopic* t = FindTopic(FormHelp3Topics(), number)) return ViewOf(*t);
    return std::nullopt;
}

void FORMHELP3::AfterExit() {
    // The existence test comes first so that closing the help window asks for the graph window's
    // instance only when there is one; otherwise nothing is done. The timer is looked up by its
    // name, so "Timer2" must match the name used in the graph window.
    if (Instance<FORMGRAPH>::exists()) FORMGRAPH::instance().timer(QStringLiteral("Timer2"))->SetMode(2);
}

}  // namespace pq
