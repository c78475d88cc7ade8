/*
 * Supplies the menus, topic texts, picture layout and window behaviour of the "Digitize Gel Help"
 * window. A topic number ties the parts together: a menu row carries it, TopicRow looks it up in
 * the topic list, and the entry found there may name a picture control that the layout table
 * defines. The lists are built once, on first use, and are handed out by reference afterwards.
 * HelpWindow receives layout and menus through the constructor, while FORMHELP2 adds the topic
 * lookup, the choice of menus by digitizing stage and a step on exit. The stage comes from the
 * global GCOUNT, so what the menu bar offers depends on state kept outside the window.
 */
#include "help/formhelp2.h"

#include "common/globals_gel.h"
#include "gel/formdig2.h"
#include "help/help_pictures.h"
#include "platform/controls.h"

namespace pq {

// Source of both the menu model and the menu list given to HelpWindow, so the two agree on names
// and numbers. The returned reference stays good until static objects are destroyed at program
// exit; callers need no copy.
const QList<HelpMenu>& FormHelp2Menus() {
    // Each row holds a control name, a caption and a topic number. The number must have an entry
    // in FormHelp2Topics: "Auto &Find" carries 108, and topic 108 holds its text. Rows with the
    // caption "-" are separators and carry 0, a number that no topic uses. Their SEP names differ
    // across all four menus, so a new separator needs a fresh name to stay distinct. An ampersand
    // marks the next letter as the keyboard mnemonic. The four outer names are looked up again in
    // FilterMenus, so renaming one here means renaming it there too.
    static const QList<HelpMenu> menus = {
        {"MNULHELP", "&Lane and Segment Help",
         {{"MNUHBOX1", "Lane Sha&pes", 1},
          {"MNUHBOX2", "Se&gment Shapes", 2},
          {"MNUHBOX3", "Do&t Blot Segment Shapes", 3},
          {"SEP0", "-", 0},
          {"MNUHCREATE", "&Drawing Lanes and Segments", 4},
          {"MNUHHIGH", "&Highlighting Lanes and Segments", 5},
          {"MNUHCHANGE", "Cha&nging Lane and Segment Coordinates", 6},
          {"SEP1", "-", 0},
          {"MNUHBACK", "Defining &Background", 7},
          {"SEP2", "-", 0},
          {"MNUHCOPY", "C&opying Lanes and Segments", 8},
          {"MNUHDEL", "D&eleting Lanes and Segments", 9},
          {"MNUHAL", "&Aligning Lanes and Segments", 10},
          {"SEP3", "-", 0},
          {"MNUHSL", "&Saving Lane and Segment Positions", 11},
          {"MNUHLL", "&Loading Lane and Segment Positions", 12}}},
        {"MNUDHELP", "&Density Profile Help",
         {{"MNUHSCREEN", "Density Profile &Screen", 100},
          {"SEP5", "-", 0},
          {"MNUHDEN", "Density Profile - &General", 101},
          {"MNUHPEAK", "Density Profile - &Peak", 102},
          {"MNUHBASE", "Density Profile - &Baselines", 103},
          {"SEP6", "-", 0},
          {"MNUHQUANT", "&Quantify Peaks / Continue", 104},
          {"MNUHUNDO", "Backup / &Undo", 105},
          {"SEP7", "-", 0},
          {"MNUHADD", "&Add Peak", 106},
          {"MNUHDELP", "&Delete Peak", 107},
          {"MNUHAUTO", "Auto &Find", 108},
          {"MNUHBASEL", "Base&line", 109},
          {"MNUHSAVEX", "Save (&x,y)", 110},
          {"MNUHSAVEI", "Save &Image", 111}}},
        {"MNUOHELP", "&Options Help",
         {{"MNUHOPT1", "&Copy Selected Lanes and Segments", 201},
          {"MNUHOPT2", "&Delete Selected Lanes and Segments", 202},
          {"MNUHOPT3", "Dele&te All Lanes and Segments", 203},
          {"MNUHOPT4", "A&lign Lanes and Segments", 204},
          {"MNUHOPT5", "Slid&e All Lanes and Segments", 205},
          {"SEP8", "-", 0},
          {"MNUHOPT6", "Dra&wing Method", 206},
          {"MNUHOPT7", "Lane and Segment Clo&ne Drawing Settings", 207},
          {"SEP9", "-", 0},
          {"MNUHOPT8", "MW Calc&ulation Method", 208},
          {"MNUHOPT9", "Segment Label P&ositions", 209},
          {"MNUHOPT10", "Hide/Show Segment La&bels", 210},
          {"MNUHOPT11", "Show Additional Segments", 211},
          {"SEP10", "-", 0},
          {"MNUHOPT13", "Set Digitizin&g Speed", 213},
          {"MNUHOPT131", "Expand/Reduce Results &Grid", 2131},
          {"MNUHOPT14", "Set Sc&reen Colors", 214},
          {"SEP11", "-", 0},
          {"MNUHOPT15", "Current Settings and Image &Info", 215},
          {"MNUHOPT16", "&Print Screen Image", 216},
          {"MNUHOPT17", "Save Screen I&mage", 217},
          {"MNUHOPT18", "&Save Gel Data", 218},
          {"MNUHOPT19", "Save Intensit&y Calibration Data", 219},
          {"MNUHOPT20", "Sa&ve Lane and Segment Positions", 220},
          {"MNUHOPT21", "&Load Lane and Segment Positions", 221}}},
        {"MNURHELP", "&Results Help",
         {{"MNUHDIGD", "Digitizing &Gels", 301},
          {"MNUHDIGD1", "  - &Experimental", 302},
          {"MNUHDIGD2", "  - &Obtaining the Image (Scanning)", 303},
          {"MNUHDIGD3", "  - &Software Analysis", 304},
          {"SEP12", "-", 0},
          {"MNUHGR", "&Results Grid", 305},
          {"MNUHDEF", "Results Grid Data &Definitions", 306},
          {"MNUHSEGL", "Segment Labels", 3061},
          {"SEP13", "-", 0},
          {"MNUHYCONC", "Calibrating &Concentration Values", 307},
          {"MNUHYCENT", "Editing &Y Position values", 308},
          {"MNUHRM", "Calibrating Relative &Mobility Values", 309},
          {"MNUHMW", "Calibrating Molecular &Weight Values", 310},
          {"SEP14", "-", 0},
          {"MNUHCC", "Co&ncentration Curve", 311},
          {"MNUHMWC", "Mo&lecular Weight Curve", 312},
          {"SEP15", "-", 0},
          {"MNUHHINT", "&Helpful Digitizing Hints", 313}}},
    };
    return menus;
}

// Gives access to one menu model shared by all callers. A visibility change made through this
// reference is therefore seen by everyone who uses the model, and it lasts until somebody sets it
// again.
MenuModel& FORMHELP2_menu() {
    // The static holds a pointer, not the model itself, so no destructor runs for the model when
    // the program ends. Code that still touches the menu during shutdown then finds a live object,
    // whatever the order in which other statics are destroyed. The rows come from FormHelp2Menus,
    // which builds its list during this call if nobody asked for it earlier.
    static MenuModel* model = new MenuModel(HelpMenuRows(FormHelp2Menus()));
    return *model;
}

// Maps a digitizing stage to four visibility flags, in the order lanes and segments, density
// profile, options, results. FilterMenus walks its title array in the same order, so the positions
// must not be shuffled on one side alone. The optional separates "no choice for this stage" from
// "hide everything", which would be an array of four false values.
std::optional<std::array<bool, 4>> GelHelpMenusOfStage(int stage) {
    switch (stage) {
        // Stage 0 falls through to stage 1 on purpose of sharing its result: both get the lane and
        // options menus, flags 0 and 2.
        case 0:
        case 1: return std::array<bool, 4>{true, false, true, false};
        // While density profiles are worked on, the density menu stands alone; even the options
        // help, shown in stages 0, 1 and 3, is switched off.
        case 2: return std::array<bool, 4>{false, true, false, false};
        case 3: return std::array<bool, 4>{false, false, true, true};
        // A stage outside 0 to 3, such as 4 or -1, yields an empty optional. The caller takes this
        // as a sign to leave the menus as they are.
        default: return std::nullopt;
    }
}

namespace {

// Wording shared by topics 5, 201, 202 and 204, so an edit here changes all four. This constant
// and the ones after it are QString objects at namespace scope, set up during static
// initialization. FormHelp2Topics copies them into its list on its first call; that call must
// therefore come after the initialization of this translation unit, not from a static initializer
// elsewhere that might run sooner.
const QString kHighlight = QStringLiteral(
    "A lane or segment is highlighted by moving the mouse cursor over its box, by clicking its box number in the "
    "\"box coordinate grid\", or by clicking the \"lower scroll box\".");
// Used by the segment topic and the dot blot topic, numbers 2 and 3. The text speaks of boxes in
// general, so it has to remain true for rectangular and circular regions alike.
const QString kSegmentBackground = QStringLiteral(
    "Irregularly shaped segment boxes are generally not needed, since the background correction options of the "
    "setup reduce or remove background effects. Band quantification then depends little on the size and shape of "
    "the box.");
// Follows kSegmentBackground in topics 2 and 3 and covers the opposite case, in which no
// background correction is chosen. A change to one of the two paragraphs should be read together
// with the other.
const QString kSameSize = QStringLiteral(
    "When the background is not zero and no background correction is chosen, draw all segment boxes the same "
    "size to keep background effects small.");
// Closes both the saving topic (11) and the loading topic (12), which is why it names saving and
// recalling in one sentence. The options topics 220 and 221 have their own wording and do not
// follow a change made here.
const QString kPositionsUse = QStringLiteral(
    "This feature serves to save and recall the lane and segment positions when several images with similar band "
    "patterns are to be analyzed, or when the same gel is to be analyzed again.");
const QString kHelpDuringSetup = QStringLiteral(
    "Details regarding the different drawing method choices can be found by selecting help during the setup "
    "process.");

// Packs several short lines into one paragraph entry, with a break between neighbours and none
// after the last. In topic 301 three dash items become a single string, so the topic has four
// paragraphs, not six, and the list stays together as the third. Three items produce two breaks;
// one item would produce none, and an empty list gives an empty string.
QString Lines(const QStringList& lines) { return lines.join(kLineBreak); }

}  // namespace

// Holds the text for every numbered menu row. Lookups can hand out pointers to entries, as
// TopicRow's use of FindTopic shows, and these remain valid because the list is static and const:
// nothing is added or moved after it is built.
const QList<HelpTopic>& FormHelp2Topics() {
    // The lambda runs once, when the function is first called; later calls skip straight to the
    // return. Building the list this late also lets it copy the shared paragraphs above after they
    // have been constructed.
    static const QList<HelpTopic> t = [] {
        // An entry gives the number, the title, the name of a picture control and the paragraphs.
        // Topics 1 to 12 and 100 to 111 name a control such as "Imageh7", which must match a row
        // of Help2Layout letter for letter; from 201 on the name is left empty. Only topic 105
        // states a fifth value, and the others take its default. Numbers must be unique but are
        // not in ascending order, since 2131 stands between 213 and 214, so a binary search would
        // not work on this list. Titles are separate from menu captions: changing one leaves the
        // other as it was.
        QList<HelpTopic> r = {
            {1, "Lane Shapes", "Imageh1",
             {"Draw a lane as a rectangle that takes in the whole lane of interest but no part of any band that "
              "belongs to another lane.",
              "Irregularly shaped lane boxes are generally not needed, since background pixels inside a lane box can "
              "be ignored in the \"density profile screen\" by setting the baseline correctly.",
              "Setting the lane width to 1 pixel keeps band smiling effects small."}},
            {2, "Segment Shapes", "Imageh2",
             {"Draw a segment as a rectangle that takes in the whole band of interest but no part of any other band.",
              kSegmentBackground, kSameSize}},
            {3, "Dot Blot Segment Shapes", "Imageh3",
             {"Draw a dot blot segment as a rectangular box whose circular inner region takes in the whole band of "
              "interest. Only the circular region is digitized.",
              kSegmentBackground, kSameSize}},
            {4, "Drawing Lanes and Segments", "Imageh4",
             {"Create a lane or segment box by clicking and dragging the mouse over the region of interest in the "
              "main image. The box is then numbered, and its coordinates are listed in the grid at the right side of "
              "the \"digitizing window\".",
              "The keyboard arrow keys and the \"zoom box\" in the upper right corner of the screen help to place "
              "the box precisely.",
              "For the best quantification, boxes should generally be drawn large enough to take in the whole region "
              "of interest of each band."}},
            {5, "Highlighting Lanes and Segments", "Imageh5",
             {kHighlight,
              "Copying, deleting, aligning, \"clone drawing\" and other changes act on the highlighted box."}},
            {6, "Changing Lane and Segment Coordinates", "Imageh6",
             {"Move a box by placing the mouse cursor over it and dragging it to the new place. Resize a box by "
              "placing the mouse cursor over its edge and dragging to the desired size.",
              "Boxes can also be moved and resized by double-clicking in the \"box coordinate grid\" on the right "
              "side of the window."}},
            {7, "Defining Background", "Imageh7",
             {"When a \"Background Correction\" option was chosen during the digitizing setup, instructions are shown "
              "at the bottom of the \"gel window\".",
              "Draw background or calibration boxes fairly small, covering about the region that you want to "
              "subtract or calibrate."}},
            {8, "Copying Lanes and Segments", "Imageh8",
             {"Copy a lane or segment by highlighting its box and clicking the \"Copy\" button, or by choosing the "
              "\"Copy\" feature in the \"Options\" menu."}},
            {9, "Deleting Lanes and Segments", "Imageh9",
             {"Delete a lane or segment by highlighting its box and clicking the \"Delete\" button, or by choosing "
              "the \"Delete\" feature in the \"Options\" menu."}},
            {10, "Aligning Lanes and Segments", "Imageh10",
             {"Align the positions and sizes of the lane and segment boxes with the \"Align\" feature of the "
              "\"Options\" menu."}},
            {11, "Saving Lane and Segment Positions", "Imageh11",
             {"Once the lane and segment boxes are defined, save their positions by clicking the \"Save Positions\" "
              "button or by choosing the \"Save Positions\" feature in the \"Options\" menu.",
              kPositionsUse}},
            {12, "Loading Lane and Segment Positions", "Imageh12",
             {"Load saved lane and segment positions onto the current gel image by clicking the \"Load Positions\" "
              "button or by choosing the \"Load Positions\" feature in the \"Options\" menu. Loading saved "
              "positions deletes the boxes that are on the gel.",
              kPositionsUse}},
            {100, "Density Profile Screen", "Imageh100",
             {"Density Profile - the (x,y) values of the current lane's density profile are displayed here; each "
              "peak stands for one band of that lane.",
              "Current Lane Bands - shows the band limits that belong to each peak of the current density profile.",
              "Toolbar - lets peaks be quantified, modified, added, deleted and so on.",
              "Lane Overview - highlights the current lane among the other lanes of the gel image."}},
            {101, "Density Profile - General", "Imageh101",
             {"Each (x,y) point of the density profile is the sum of the grayscale pixel values taken horizontally "
              "across the lane, so that bands show as peaks.",
              "Generally a more intense band gives a higher peak and a larger band a wider peak, so integrating the "
              "area under a peak accounts for both the intensity and the size of its band.",
              "The integrated peak area can then be related to the relative concentrations of the bands, provided "
              "the bands are not saturated and the optical intensity of the gel bands is relatively linear."}},
            {102, "Density Profile - Peaks", "Imageh102",
             {"The PLOTQUARRY gel software finds the peaks of the density profile automatically and sets their "
              "baselines. Noise, overlapping peaks, weak signals and the like may make it miss peaks, find extra "
              "peaks, or leave the endpoints of some peaks away from their proper places.",
              "Hence there are buttons for adding and deleting peaks, and any peak's endpoint can be adjusted: click "
              "the drag box of that endpoint, the drag box and the baseline change color, and drag the endpoint to "
              "the desired place on the density profile. Density profile peaks cannot overlap."}},
            {103, "Density Profile - Baselines", "Imageh103",
             {"The baseline of a peak is a straight line from its left endpoint to its right endpoint and should "
              "generally be drawn to the peak's local minima.",
              "The baseline gives each peak's background, so the integrated area of a peak includes only values "
              "above the local background.",
              "Proper placement of baselines is critical to accurate peak quantification. Adjusting peak baselines "
              "can also separate doublet peaks."}},
            {104, "Quantify Peaks / Continue", "Imageh104",
             {"Quantify Peaks - integrates the area of every defined peak of the density profile. The integrated "
              "values are displayed under each peak and carried over to a spreadsheet for later analysis.",
              "Continue - moves on to the density profile of the next lane. Once the final lane has been quantified, "
              "the \"Results\" screen is displayed."}},
            {105, "Backup / Undo", "Imageh105",
             {"Backup - returns to the previous density profile. From the first lane's profile, the program returns "
              "to the lane defining portion of the software.",
              "Undo - removes the peak integration of the current density profile, so that peaks can be added or "
              "deleted or their endpoints modified."},
             QStringLiteral("\r\r\r")},
            {106, "Add Peak", "Imageh106",
             {"This feature adds a peak to the density profile manually.",
              "Click the mouse on the density profile where the peak is wanted, then drag the peak's endpoints to "
              "their places. The added peak cannot overlap any other peak currently defined."}},
            {107, "Delete Peak", "Imageh107",
             {"This feature deletes a peak from the density profile manually.",
              "A click of the primary mouse button at a peak's place on the density profile deletes that peak; a "
              "click of the secondary mouse button on the density profile deletes all peaks."}},
            {108, "Auto Find", "Imageh108",
             {"This feature searches the current density profile for peaks, finding and assigning them.",
              "The \"Peak Find\" feature runs automatically when each density profile is first loaded and "
              "displayed. Running it again is useful when peaks were deleted or modified in error."}},
            {109, "Baseline", "Imageh109",
             {"This feature sets the baseline of all current peaks to one value that you define.",
              "Generally this is not needed, since a peak's baseline should most often lie at the natural minimum at "
              "the edge of the peak and so differ from peak to peak.",
              "Where a common baseline value for all peaks is wanted, the \"Baseline\" feature serves that "
              "purpose."}},
            {110, "Save (x,y)", "Imageh110",
             {"This feature saves the (x,y) values that make up the density profile to a file: each x is the row "
              "distance from the edge of the gel, each y the pixel sum across that row of the lane.",
              "The data can be saved in \"(x,y) ASCII format\", for later import into a graphing or spreadsheet "
              "program for further analysis or presentation."}},
            {111, "Save Image", "Imageh111",
             {"This feature saves the current screen image to an image file, in one of a number of standard image "
              "formats.",
              "The image file can later be imported into a graphing or presentations program."}},
            {201, "Copy Selected Lanes and Segments", {},
             {"Use this option to add one more lane or segment with the same width and height as the currently "
              "selected (highlighted) lane or segment.",
              kHighlight}},
            {202, "Delete Selected Lanes and Segments", {},
             {"Use this option to delete the currently selected (highlighted) lane or segment.", kHighlight}},
            {203, "Delete All Lanes and Segments", {},
             {"Use this option to delete all currently defined lanes or segments."}},
            {204, "Align Lanes and Segments", {},
             {"Use this option to align all lanes or segments with respect to the currently selected (highlighted) "
              "lane or segment. The alignment can be by either the position or the size of the selected lane or "
              "segment.",
              kHighlight}},
            {205, "Slide All Lanes and Segments", {},
             {"Use this option to shift the positions of all currently defined lanes or segments.",
              "This is especially useful when several gel images are digitized with saved lane or segment positions "
              "loaded and the positions are slightly shifted from one image to the next."}},
            {206, "Drawing Method", {},
             {"Use this option to switch the lane or segment boxes between the standard and the clone drawing "
              "method.",
              kHelpDuringSetup}},
            {207, "Lane and Segment Clone Drawing Setting", {},
             {"Use this option to change the clone drawing settings.",
              "Lanes: the number of lanes and the horizontal spacing of the lanes can be adjusted.",
              "Segments: the number of segment columns and segment rows can be adjusted, along with the horizontal "
              "and vertical spacing of the segments."}},
            {208, "MW Calculation Method", {},
             {"Use this option to switch between the methods of fitting the \"unknown molecular weight values\" to "
              "the \"known molecular weight values\" in the final gel results.",
              "Caution: When molecular weight values are calculated from the log of MW, small differences in \"Y "
              "Position\" can cause large differences in the calculated MW values."}},
            {209, "Segment Label Positions", {},
             {"Use this option to move the segment labels so that band features can be viewed without being "
              "covered by them."}},
            {210, "Hide/Show Segment Labels", {},
             {"Use this option to switch between hiding and showing the segment labels. This lets band features be "
              "viewed without being covered by the labels."}},
            {211, "Show Additional Segments", {},
             {"Use this option to show additional segments when the number of defined segments exceeds the maximum "
              "that the software allows."}},
            {213, "Set Digitizing Speed", {}, {"Use this option to change the current digitizing speed."}},
            {2131, "Expand/Reduce Results Grid", {},
             {"Use this option to increase or decrease the number of rows shown in the results grid."}},
            {214, "Set Screen Colors", {},
             {"Use this option to change the screen colors that the software currently uses.",
              "The crosshair color, the segment box color and the density profile peak colors can be adjusted, which "
              "can make some features more visible on the screen."}},
            {215, "Current Settings and Image Info", {},
             {"Use this option to display the digitizing and setup options currently selected and some general "
              "information on the current scanned image."}},
            {216, "Print Screen Image", {}, {"Use this option to send the current screen image to the printer."}},
            {217, "Save Screen Image", {}, {"Use this option to save the current screen image as an image file."}},
            {218, "Save Gel Data", {},
             {"Use this option to save the digitized gel values to a standard data file.",
              "The saved file can then be read into other programs, such as spreadsheet, data analysis or graphics "
              "software."}},
            {219, "Save Intensity Calibration Data", {},
             {"Use this option to save the intensity calibration data for the current gel.",
              "The saved calibration file can be used at a future time for this gel image or another similar gel "
              "image."}},
            {220, "Save Lane and Segment Positions", {},
             {"Use this option to save the currently defined lane or segment positions.",
              "The file serves to retrieve the positions later, to re-digitize the current image or another similar "
              "image without re-defining all of them."}},
            {221, "Load Lane and Segment Positions", {},
             {"Use this option to load previously saved lane or segment positions.",
              "This serves to retrieve saved positions in order to re-digitize a previous image or digitize another "
              "similar image without re-defining them."}},
            {301, "Digitizing Gels", {},
             {"Obtaining a digitized value for a gel segment with the software does not assure the accuracy of that "
              "value. Verify the digitized data with scientific expertise, visual approximation and common sense.",
              "Consistent and accurate gel results require attention to every process involved in quantifying a "
              "gel, including:",
              Lines({"- Experimental", "- Obtaining the Image (Scanning)", "- Software Analysis"}),
              "See each help topic for more information."}},
            {302, "Experimental", {},
             {"The experimental work is the first and most important step to quantifying a gel accurately. Accurate "
              "quantification may be difficult or impossible when one or more of the following conditions prevail:",
              Lines({"- non-linear dyes (or other indicator methods)", "- band saturation",
                     "- overlapping or 'smiling' bands", "- tilted lanes or bands", "- smudged bands", "- etc."}),
              "These potential problems must be minimized to obtain accurate results."}},
            {303, "Obtaining the Image (Scanning)", {},
             {"A good image is the second most important step to quantifying a gel accurately. Whether it comes from "
              "a scanner, a digital camera or another image input device, the image should be:",
              Lines({"- scanned straight with no significant tilt",
                     "- right side up, with the gel bands migrating up or down", "- not saturated",
                     "- near the middle of the scanner's dynamic range",
                     "- of reasonably high resolution (generally 150 - 600 dpi)",
                     "- saved in a compatible image format"})}},
            {304, "Software Analysis", {},
             {"The software analysis is the third most important step to quantifying a gel accurately. If the "
              "experimental or the image obtaining step was not performed properly, no software analysis can obtain "
              "accurate results."}},
            {305, "Results Grid", {},
             {"The results grid lies at the bottom of the final digitizing screen. The digitized gel results shown in "
              "it can be used to estimate concentrations, relative mobility and molecular weight values for each "
              "segment.",
              "Double-click the grid's column headings for information on each gel parameter.",
              "Expand or reduce the grid by clicking the \"+/-\" icons just above it."}},
            {306, "Results Grid Data Definitions", {},
             {"Exit Help - Then double-click the grid's column headings for the definition of and information on "
              "each gel column."}},
            {3061, "Segment Labels", {},
             {"Exit Help - Then click or double-click the Segment Label to edit it."}},
            {307, "Calibrating Concentration Values", {},
             {"Calibrate concentration by double-clicking the \"Concentration\" value of the segment whose "
              "concentration is known and entering that concentration. Entered values are marked with an asterisk.",
              "Once two or more concentration values have been entered, a least squares equation fits the "
              "concentrations of the remaining segments.",
              "To erase an entered calibration value, double-click that segment's Concentration value and enter zero "
              "(0)."}},
            {308, "Editing Y Position Values", {},
             {"Change the Y Positions by double-clicking the \"Y Position\" value in the grid, or by dragging the "
              "dashed Y Position line on the main gel image with the mouse."}},
            {309, "Calibrating Relative Mobility Values", {},
             {"Double-click the \"Rel Mobility\" column to define the start Y Position and the tracking dye Y "
              "Position."}},
            {310, "Calibrating Molecular Weight Values", {},
             {"Calibrate molecular weight by double-clicking the \"Mol Weight\" value of the segment of known MW and "
              "entering the MW value. Entered values are marked with an asterisk.",
              "Once two or more MW values have been entered, a least squares equation fits the \"Log MW\" against "
              "the Y position of the remaining segments. To erase an entered value, double-click that segment's MW "
              "value and enter zero (0).",
              "Caution: MW values obtained as a function of \"Log(MW)\" may contain large errors, because small "
              "differences in position can mean large differences in MW through the logarithm."}},
            {311, "Concentration Curve", {},
             {"Click the \"Show Concentration Curve\" button to display a least squares fit of the concentrations of "
              "all segments, computed relative to the standard concentrations entered for known segments.",
              "At least two segments of known Concentrations must be entered before the fit can be applied and its "
              "results displayed. The least squares equation is shown at the top of the graph."}},
            {312, "Molecular Weight Curve", {},
             {"Click the \"Show Mol Weight Curve\" button to display a least squares fit of the \"Log MW\" (or "
              "\"Linear MW\") values of all segments, computed relative to the standard molecular weight values "
              "entered for known segments.",
              "At least two segments of known Molecular Weight must be entered before the fit can be applied and its "
              "results displayed. The least squares equation is shown at the top of the graph."}},
            {313, "Helpful Hints", {},
             {"- When drawing lanes, draw the lane limits well above and below the end of the lane.",
              "- When digitizing lanes, manually adjust every peak baseline that is not at the local minima of the "
              "density profile.",
              "- When drawing lanes or segments, draw the box wide enough to take in all the pixels that belong to "
              "that band.",
              "- Use background corrections for segments or dot blots."}},
        };
        return r;
    }();
    return t;
}

namespace {

// Describes the controls of the window as rows: title, body and exit button first, then the
// picture wells. The names of the wells are the link to the topics, so a topic that gains a
// picture needs a row here with the same name.
const QList<ControlRow>& Help2Layout() {
    static const QList<ControlRow> table = [] {
        // Placed inside the one-time initializer, so it runs once from here however many windows
        // are opened, and it runs before the first row that refers to a picture file is made.
        RegisterHelpPictures();
        QList<ControlRow> t;
        // The values 144 and 345 of the title and body rows appear again as the last two numbers
        // of the window description in the FORMHELP2 constructor. Whoever moves or resizes the
        // text column should keep both places in step.
        t << HelpWindow::TitleRow(144, 6, 345) << HelpWindow::BodyRow(144, 24, 345) << HelpWindow::ExitRow(32, 160);
        // Left and top position for pictures 1 to 12, forming a diagonal cascade. The first ten
        // move by 8 in both directions, from 16, 200 to 88, 272; the last two move by 6, to 94,
        // 278 and 100, 284. Because the step changes, the positions are listed and not computed.
        // The top value is 184 more than the left one throughout.
        static const int lanes[12][2] = {{16, 200}, {24, 208}, {32, 216}, {40, 224}, {48, 232}, {56, 240},
                                         {64, 248}, {72, 256}, {80, 264}, {88, 272}, {94, 278}, {100, 284}};
        // Counts from 1 because n becomes part of the control name and the file name, while the
        // table is indexed from 0. For n = 12 this reads lanes[11], giving "Imageh12" at 100, 284
        // with "mxhelp2i12.bmp". Adding a thirteenth picture means extending both the array and
        // the loop limit.
        for (int n = 1; n <= 12; ++n)
            t << HelpWindow::WellRow(QStringLiteral("Imageh%1").arg(n), lanes[n - 1][0], lanes[n - 1][1], 123, 123,
                                     QStringLiteral("mxhelp2i%1.bmp").arg(n), false);
        // Appends one density profile picture, deriving the control and file names from the topic
        // number: 103 gives "Imageh103" and "mxhelp2i103.bmp". It captures the local table by
        // reference, which is fine as long as it is called only before the table is returned.
        auto profile = [&](int n, int left, int top) {
            t << HelpWindow::WellRow(QStringLiteral("Imageh%1").arg(n), left, top, 123, 123,
                                     QStringLiteral("mxhelp2i%1.bmp").arg(n), false);
        };
        // Positions follow the number in steps of 8: picture 100 lies at 167, 208 and picture 107
        // at 167 + 56 = 223 and 208 + 56 = 264.
        for (int n = 100; n <= 107; ++n) profile(n, 167 + 8 * (n - 100), 208 + 8 * (n - 100));
        // This well belongs to no topic number, and its file name does not fit the numbered
        // pattern, so it is written out in full. It is also the one well whose final flag is true.
        // Its place between pictures 107 and 108 fixes its position in the row order.
        t << HelpWindow::WellRow("Imagehelp", 16, 24, 123, 123, "mxhelp2i1help.bmp", true);
        // Pictures 108 and 109 would still fit the loop's formula, but they come after "Imagehelp"
        // in the table, so the loop stops before them.
        profile(108, 231, 272);
        profile(109, 239, 280);
        // From here the left edge moves by 7 while the top still moves by 8. The formula would
        // give 247 and 255 for the last two pictures; the table has 246 and 253, hence the
        // explicit coordinates.
        profile(110, 246, 288);
        profile(111, 253, 296);
        return t;
    }();
    return table;
}

}  // namespace

// Passes the base class its window description, the shared layout table, the menu model and the
// list from which that model was built. The compiler may evaluate these arguments in any order;
// this does no harm, because each function builds its static data on demand. The base keeps no
// dependence on members of FORMHELP2 being ready, as none are initialized here.
FORMHELP2::FORMHELP2()
    : HelpWindow({QStringLiteral("FORMHELP2"), QStringLiteral("Digitize Gel Help"), 504, 437, 144, 345}, Help2Layout(),
                 FORMHELP2_menu(), FormHelp2Menus()) {
    // Called from this body and not left to the base constructor, because during base construction
    // a virtual call would not reach the overrides of FORMHELP2. At this point the base is
    // complete, so virtual calls made by the opening steps arrive at the versions defined below. A
    // class derived from FORMHELP2 would not yet have its own overrides in effect here.
    RunOpenSteps();
}

// Turns a topic number into what the window displays. FindTopic yields a pointer that is null when
// nothing matches: 105 finds "Backup / Undo", while 0, the number of the separators, or the unused
// 212 ends in an empty optional. The entry itself stays in the static list and is only read.
std::optional<TopicView> FORMHELP2::TopicRow(int number) const {
    if (const HelpTopic* t = FindTopic(FormHelp2Topics(), number)) return ViewOf(*t);
    return std::nullopt;
}

// Fits the menus to the stage that GCOUNT holds at the moment of the call. A later change of
// GCOUNT has no effect on the menu bar until this runs again.
void FORMHELP2::FilterMenus() {
    const std::optional<std::array<bool, 4>> shown = GelHelpMenusOfStage(GCOUNT);
    // For a stage without an entry the method leaves before touching any menu, so whatever
    // visibility was set earlier remains.
    if (!shown) return;
    // The order must match the flags returned by GelHelpMenusOfStage, and the names must match the
    // outer entries of FormHelp2Menus.
    static const char* const titles[] = {"MNULHELP", "MNUDHELP", "MNUOHELP", "MNURHELP"};
    // Sets all four menus, showing as well as hiding, so nothing is carried over from an earlier
    // stage. Going from stage 1 to stage 2, the flags change from true, false, true, false to
    // false, true, false, false: MNULHELP and MNUOHELP disappear, MNUDHELP appears and MNURHELP
    // stays hidden.
    for (int i = 0; i < 4; ++i) menus().item(QString::fromLatin1(titles[i])).setVisible((*shown)[i]);
}

// Hands control back to the digitizing window by enabling its Timer2. The existence test comes
// first, so that without a FORMDIG2 instance the method does nothing. The timer is switched on
// regardless of its state before, so code that wants it off after help is closed has to disable it
// again afterwards.
void FORMHELP2::AfterExit() {
    if (Instance<FORMDIG2>::exists()) FORMDIG2::instance().Timer2()->setEnabled(true);
}

}  // namespace pq
