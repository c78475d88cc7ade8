// The digitizer help topics. The set-up topics name the mark the user moves
// (the set-up icon, or the crosshair in step-wise set-up); the digitizing
// topics follow the scan mode; the options topics are fixed.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "help/formhelp1.h"

#include <vector>

namespace pq {

namespace {

// Closing advice shared by the topics that ask for exact placement: 1 to 8, 17 and 18, where 5 to
// 8 receive it through TickMark. It is a QString built at program start, so code that runs during
// the start-up of other files must not depend on it. Here it is read only while a topic is being
// put together.
const QString kMagnify =
    QStringLiteral("Use the crosshair magnification in the upper right corner of the digitizing screen for precise alignment.");

// Gives the name of the picture well for a topic: 7 becomes "Imageh7". The window's layout creates
// Imageh1 to Imageh20 by the same pattern, so the topic number is also the picture number and the
// pattern has to change in both places together.
QString Holder(int n) { return QStringLiteral("Imageh%1").arg(n); }

// Puts the break between paragraphs, not before the first or after the last. A list with one entry
// comes back as it is, and an empty list gives an empty text.
QString Join(const QStringList& paragraphs) { return paragraphs.join(kParagraphBreak); }

// The icon names of the set-up marks (step-wise set-up names the crosshair).
QString IconName(int row) {
    // Row 4 is absent because it needs two marks, which StoreMark names itself. Rows 1, 2, 9 and
    // 20 are absent because their texts speak of no movable mark, and SetupTopic does not ask for
    // them. A new topic with a mark needs a row here, or its text would read "Move the" followed
    // by a gap.
    switch (row) {
        case 3: return QStringLiteral("Color Icon");
        case 5: return QStringLiteral("X min Icon");
        case 6: return QStringLiteral("X max Icon");
        case 7: return QStringLiteral("Y min Icon");
        case 8: return QStringLiteral("Y max Icon");
        case 10: return QStringLiteral("End Icon");
        case 11: return QStringLiteral("Upper Limit Icon");
        case 12: return QStringLiteral("Lower Limit Icon");
        case 13: return QStringLiteral("Flat Spot Icon");
        case 14: return QStringLiteral("Begin Icon");
        case 15: return QStringLiteral("Upper Right Icon");
        case 16: return QStringLiteral("Lower Left Icon");
        case 17: return QStringLiteral("Origin Icon");
        case 18: return QStringLiteral("(r, ") + ThetaSign + QStringLiteral(") Icon");
        case 19: return QStringLiteral("Pause Icon");
        default: return {};
    }
}

// Stores the row's mark name(s): the crosshair in step-wise set-up, else
// the set-up icon (a method not chosen yet means icons, the default).
void StoreMark(int row) {
    // Just the value 2 selects the crosshair. With SETM 2, row 7 stores "Crosshair"; with SETM 1,
    // or 0 before a choice is made, it stores "Y min Icon".
    const bool cross = SETM == 2;
    // The grid line topic has the user place two marks one after the other, so both globals are
    // set and the function returns before the single-mark line could overwrite TEMP9A. The other
    // rows leave TEMP9 as it was.
    if (row == 4) {
        TEMP9 = cross ? QStringLiteral("Crosshair") : QStringLiteral("Data Icon");
        TEMP9A = cross ? QStringLiteral("Crosshair") : QStringLiteral("Grid Icon");
        return;
    }
    TEMP9A = cross ? QStringLiteral("Crosshair") : IconName(row);
}

// Builds both paragraphs for topics 5 to 8, which differ in three pieces: the mark, the position
// words and the axis letter. The mark "X min Icon" with "lowest (leftmost)" and "X" gives "Move
// the X min Icon so that it is exactly over the lowest (leftmost) X axis scaling mark." `which`
// must read well directly before the axis letter, and `axis` is used again in the warning about
// unknown values.
QString TickMark(const QString& m, const QString& which, const QString& axis) {
    return Join({QStringLiteral("Move the ") + m + QStringLiteral(" so that it is exactly over the ") + which + ' ' +
                     axis + QStringLiteral(" axis scaling mark. The ") + m +
                     QStringLiteral(" should be placed on a scaling mark where the ") + axis +
                     QStringLiteral(" value is known, not on the data line where the ") + axis +
                     QStringLiteral(" value is not known. ") + kMagnify,
                 QStringLiteral("Note: Incorrectly identifying the scaling marks will result in errors in the "
                                "digitized data. The ") +
                     m + QStringLiteral(" should generally be placed over the center of the scaling mark for best "
                                        "precision and accuracy.")});
}

// Needs n from 1 to 20. The title array is indexed before the switch is reached, so the default
// branch cannot catch a number outside it; the range test in FormHelp1Topic does that. The
// picture, title and mark are settled first, and the switch then writes the body with the mark's
// name in place.
std::optional<TopicView> SetupTopic(int n) {
    // The position in this array is the topic number, and the empty first entry makes the counting
    // start at 1. The order therefore follows the numbers and not the menu: the polar topics come
    // at 17 and 18. An entry inserted in the middle would shift the titles after it. The texts are
    // read as Latin-1, which has no theta, so "theta" is spelled out here while the bodies use
    // ThetaSign.
    static const char* const titles[] = {"",
                                         "Dragging Icons",
                                         "Crosshair Movement",
                                         "Data Line Color",
                                         "Grid Line Color",
                                         "Lowest X Axis Tick Mark",
                                         "Highest X Axis Tick Mark",
                                         "Lowest Y Axis Tick Mark",
                                         "Highest Y Axis Tick Mark",
                                         "Tilted Graphs",
                                         "End the Scan",
                                         "Upper Vertical Limit",
                                         "Lower Vertical Limit",
                                         "Flat Spot",
                                         "Begin the Scan",
                                         "Upper Right Corner",
                                         "Lower Left Corner",
                                         "Polar Origin Location",
                                         "Polar (r,theta) Location",
                                         "Pause Bars",
                                         "Variable Surface"};
    TopicView v;
    // The data colour topic has two pictures. Colour type 4 asks for the background colour instead
    // of the line's colour, so it takes the extra well Imageh3a; the other types, and a type not
    // yet chosen, use Imageh3.
    v.holder = (n == 3 && CT == 4) ? QStringLiteral("Imageh3a") : Holder(n);
    v.title = QString::fromLatin1(titles[n]);
    // The four topics left out do not use a mark in their text, so TEMP9 and TEMP9A keep whatever
    // an earlier topic stored.
    if (n != 1 && n != 2 && n != 9 && n != 20) StoreMark(n);
    // This is another name for the global and not a copy. If one of the four skipped topics began
    // to use it, it would show the mark of the topic opened before, so such a topic must first be
    // let through to StoreMark.
    const QString& m = TEMP9A;
    const QString th = ThetaSign;
    switch (n) {
        case 1:
            v.body = Join({QStringLiteral(
                               "Drag each setup icon to its location by clicking and holding the primary mouse button "
                               "while dragging the icon to the desired location. For fine icon movements, use the "
                               "keyboard arrow keys (or Ctrl+arrow keys) while the primary mouse button stays pressed."),
                           kMagnify});
            break;
        case 2:
            v.body = Join({QStringLiteral(
                               "The crosshair moves to the position where the primary mouse button is clicked. In "
                               "addition, use the keyboard arrow keys for fine movements and the Ctrl+arrow keys for "
                               "coarse movements of the crosshair."),
                           kMagnify});
            break;
        case 3: {
            // A colour type not chosen yet reads as the default, line art.
            const int ct = (CT >= 1 && CT <= 4) ? CT : 1;
            // Indexed by `ct`, with an empty entry at 0. The limiting step just above keeps the
            // index on a real text: CT 0 and CT 9 both become 1 and give the black or white
            // wording, while 4 gives the background wording.
            static const char* const identifies[] = {
                "", "the black or white color that PLOTQUARRY will accept as data",
                "the grayscale range that PLOTQUARRY will accept as data",
                "the color range that PLOTQUARRY will accept as data",
                "the background color that PLOTQUARRY will ignore and not accept as data"};
            // Tests the same condition that selects Imageh3a, so picture and text agree. Only CT 4
            // meets it, and 4 passes the limiting step unchanged, so this flag and the indexed
            // text cannot disagree either. It switches both the placement phrase and the closing
            // note.
            const bool background = CT == 4;
            v.body = Join({QStringLiteral("Move the ") + m + QStringLiteral(" so that it is exactly over ") +
                               (background ? QStringLiteral("the image background color. ")
                                           : QStringLiteral("the data line color. ")) +
                               kMagnify + QStringLiteral(" This step identifies ") +
                               QString::fromLatin1(identifies[ct]) + '.',
                           background ? QStringLiteral("Note: Incorrectly identifying the background color will "
                                                       "result in errors during the digitizing process.")
                                      : QStringLiteral("Note: Incorrectly identifying the data line color will "
                                                       "result in errors during the digitizing process.")});
            break;
        }
        // TEMP9 is the data line mark and TEMP9A the grid line mark; swapping them would send the
        // user to the wrong lines. With icons the text names the Data Icon and then the Grid Icon.
        // In step-wise set-up both hold "Crosshair", and the same two sentences then describe two
        // placements of one crosshair.
        case 4:
            v.body = Join({QStringLiteral("Move the ") + TEMP9 +
                               QStringLiteral(" so that it is exactly over the data line color; this identifies the "
                                              "data line intensity. Move the ") +
                               TEMP9A +
                               QStringLiteral(" so that it is exactly over a major grid line; this identifies the "
                                              "grid line intensity. ") +
                               kMagnify,
                           QStringLiteral("Note: Incorrectly identifying the data line intensity and the grid line "
                                          "intensity will result in errors in following the data line during the "
                                          "digitizing process.")});
            break;
        // The position words must agree with the icon that IconName gives for the row: 5 and 7 are
        // the low ends, 6 and 8 the high ends. Left and right belong to X, bottom and top to Y.
        case 5: v.body = TickMark(m, QStringLiteral("lowest (leftmost)"), QStringLiteral("X")); break;
        case 6: v.body = TickMark(m, QStringLiteral("highest (rightmost)"), QStringLiteral("X")); break;
        case 7: v.body = TickMark(m, QStringLiteral("lowest (bottom)"), QStringLiteral("Y")); break;
        case 8: v.body = TickMark(m, QStringLiteral("highest (top)"), QStringLiteral("Y")); break;
        // This is fixed advice. The limit of 5 degrees is wording, and nothing in this function
        // measures the tilt of the image.
        case 9:
            v.body = Join({QStringLiteral(
                               "PLOTQUARRY corrects the digitized data of slightly tilted graphs (images whose axes "
                               "are not parallel to the edges of the image). Graphs tilted more than 5 degrees may "
                               "cause errors in the digitized data and should be scanned again, or rotated to the "
                               "proper alignment with the scanner or with image processing software."),
                           QStringLiteral("Note: Although PLOTQUARRY corrects tilted graphs, graphs with no tilt or "
                                          "a very small tilt give the most accurate and symmetric digitized data.")});
            break;
        // The mirror image of topic 14: following from left to right, the end lies at the
        // rightmost point, and from right to left at the leftmost. The text states both cases, so
        // it stays correct when the direction is changed while the help is open, and no direction
        // setting has to be read here. A change of wording belongs in both topics.
        case 10:
            v.body = QStringLiteral("Move the ") + m +
                     QStringLiteral(" to the location where digitizing is to end. When the current Line Follow "
                                    "Direction is \">> Left to Right >>\", place the ") +
                     m +
                     QStringLiteral(" on the rightmost point to digitize; when it is \"<< Right to Left <<\", place "
                                    "it on the leftmost point to digitize.");
            break;
        // One text serves both limits, with its words turned around by `upper`. The two errors
        // swap sides: an upper limit set too high lets in other lines, while for the lower limit
        // that happens when it is too low. For topic 12 the note therefore reads "too low" first,
        // and then says that a limit set too high makes the software ignore the data line below
        // it.
        case 11:
        case 12: {
            const bool upper = n == 11;
            v.body = Join(
                {QStringLiteral("Move the ") + m + QStringLiteral(" to a vertical location slightly ") +
                     (upper ? QStringLiteral("ABOVE the highest") : QStringLiteral("BELOW the lowest")) +
                     QStringLiteral(" vertical point of the data curve. This sets the ") +
                     (upper ? QStringLiteral("upper") : QStringLiteral("lower")) +
                     QStringLiteral(" vertical limit beyond which PLOTQUARRY will not search for data."),
                 QStringLiteral("Note: If the ") + m + QStringLiteral(" is set too ") +
                     (upper ? QStringLiteral("high") : QStringLiteral("low")) +
                     QStringLiteral(", the software may wrongly follow another data line or the ") +
                     (upper ? QStringLiteral("upper") : QStringLiteral("lower")) +
                     QStringLiteral(" axis line. If it is set too ") +
                     (upper ? QStringLiteral("low") : QStringLiteral("high")) +
                     QStringLiteral(", the software will wrongly ignore the data line ") +
                     (upper ? QStringLiteral("above") : QStringLiteral("below")) + QStringLiteral(" that limit.")});
            break;
        }
        case 13:
            v.body = Join({QStringLiteral("Move the ") + m +
                               QStringLiteral(" to a vertical location slightly ABOVE a relatively flat portion of "
                                              "the data line. This step measures the flat line thickness of the data "
                                              "curve, in order to best estimate the middle of the data line during "
                                              "digitizing. Place the ") +
                               m +
                               QStringLiteral(" above the data line that matches the Data Line Color chosen "
                                              "before."),
                           QStringLiteral("Note: Placing the ") + m +
                               QStringLiteral(" over a steep portion of the data line makes the measured line "
                                              "thickness too large and results in a vertical shift error in the "
                                              "digitized data.")});
            break;
        // The counterpart of topic 10 with the two ends exchanged: the leftmost point for left to
        // right, the rightmost for right to left.
        case 14:
            v.body = QStringLiteral("Move the ") + m +
                     QStringLiteral(" to the location where digitizing is to begin. When the current Line Follow "
                                    "Direction is \">> Left to Right >>\", place the ") +
                     m +
                     QStringLiteral(" on the leftmost point to digitize; when it is \"<< Right to Left <<\", place "
                                    "it on the rightmost point to digitize.");
            break;
        // The two corners span the rectangle to be scanned. All the position words hang on one
        // flag, so upper goes with right and above, and lower with left and below; a mixed corner
        // such as upper left cannot come out. The mark's name follows separately from the row
        // number, 15 or 16, through IconName.
        case 15:
        case 16: {
            const bool upper = n == 15;
            v.body = QStringLiteral("Move the ") + m + QStringLiteral(" to the ") +
                     (upper ? QStringLiteral("upper right") : QStringLiteral("lower left")) +
                     QStringLiteral(" corner of the area to be raster scanned: vertically slightly ") +
                     (upper ? QStringLiteral("ABOVE the highest") : QStringLiteral("BELOW the lowest")) +
                     QStringLiteral(" point and horizontally slightly to the ") +
                     (upper ? QStringLiteral("right of the rightmost") : QStringLiteral("left of the leftmost")) +
                     QStringLiteral(" point to be raster scanned.");
            break;
        }
        // The theta sign is inserted from ThetaSign instead of being typed into the literal, so
        // this body, topic 18 and the name of the (r, theta) icon show the same character.
        case 17:
            v.body = Join({QStringLiteral("Move the ") + m +
                               QStringLiteral(" so that it is exactly over the origin of the polar coordinate "
                                              "system (r=0, ") +
                               th + QStringLiteral("=0). ") + kMagnify,
                           QStringLiteral("Note: Incorrectly identifying the scaling marks will result in errors in "
                                          "the digitized data.")});
            break;
        // The note asks for points with both components because they serve the horizontal and the
        // vertical scale. A point with r = 2 at 45 degrees lies about 1.41 across and 1.41 up,
        // whereas r = 2 at 0 degrees lies 2 across and 0 up.
        case 18:
            v.body = Join({QStringLiteral("Move the ") + m +
                               QStringLiteral(" so that it is exactly over an axis point or a data point whose (r, ") +
                               th + QStringLiteral(") value is known. ") + kMagnify,
                           QStringLiteral("Note: Incorrectly identifying the scaling marks will result in errors in "
                                          "the digitized data. Scaling points with horizontal and vertical components "
                                          "of the (r, ") +
                               th + QStringLiteral(") location are required for proper scaling.")});
            break;
        // The limit of 10 bars is stated as text and is not counted here. The opening filter
        // offers this item for intersecting lines with MLM equal to 1, but the topic itself tests
        // neither setting: asked for number 19, it builds the text in every mode.
        case 19:
            v.body = Join({QStringLiteral("Move the ") + m +
                               QStringLiteral(" so that it is exactly over the point on the data line where the "
                                              "software is to pause during the automatic line following. A maximum "
                                              "of 10 pause bars can be inserted."),
                           QStringLiteral("Automatic digitizing can also be paused, and then resumed, at any time by "
                                          "clicking the \"Pause\" button during automatic digitizing.")});
            break;
        // Describes the same divider as option topic 202, with the same rule and the same default
        // place at Y min. The two texts should be kept in step.
        case 20:
            v.body = Join({QStringLiteral(
                               "Position the Variable Surface Icon (a striped line) vertically where the software is "
                               "to switch the line follow side by itself: the upper surface of the line is followed "
                               "where the line lies above the icon, and the lower surface where it lies below."),
                           QStringLiteral("The default position of the Variable Surface Icon is at the Y min setup "
                                          "location.")});
            break;
        default:
            return std::nullopt;
    }
    return v;
}

// Indexed by SM2, with an empty entry for 0. The name goes in brackets behind the digitizing
// titles, so SM2 4 gives "Digitizing Data (Bar Graph/Mass Spec)". The order lists in
// DigitizingTopic and the conditions of the menu filter count the modes in the same way, so a new
// or moved mode has to be entered in all of them.
const char* const kModeNames[] = {"",
                                  "Standard Line",
                                  "Intersecting Line",
                                  "Cyclic Graph",
                                  "Bar Graph/Mass Spec",
                                  "Dashed/Dotted Line",
                                  "Contour Plot",
                                  "Shapes/Drawings",
                                  "Symbols/Scatter Plot",
                                  "(x,y) Digitizing Tablet",
                                  "Polar Digitizing Tablet"};

// A pool of 15 paragraphs that DigitizingTopic picks by number. The empty entry at 0 makes the
// first paragraph number 1. Sharing is the reason for the pool: paragraph 2, on pausing and adding
// points, serves modes 1, 3, 4, 7 and 8, and paragraph 14 serves both tablet modes. A rewording
// must therefore suit every mode that lists the paragraph.
const QStringList& DigitizingParagraphs() {
    // Neighbouring string pieces join into one paragraph and a comma ends it. A missing comma
    // would merge two paragraphs and move the later ones down by one number, so that modes would
    // show the wrong text. New paragraphs are best added at the end.
    static const QStringList p = {
        {},
        "This mode digitizes data automatically by following a generally continuous curve. Once the axis setup "
        "parameters are defined, PLOTQUARRY follows the data curve by itself and extracts (x,y) values along it.",
        "As a rule no user interaction is needed to digitize the points. The automatic digitizing can be paused, so "
        "that further points can be digitized manually (space bar or secondary mouse click) or digitized points "
        "erased. Interaction is made easier by slowing the automatic digitizing speed (Options menu).",
        "This mode digitizes one data line automatically by following the curve until it meets an intersection with "
        "another curve. Once the axis setup parameters are defined, PLOTQUARRY follows the initial data curve until "
        "it comes to an intersection point.",
        "No user interaction is needed until the intersection point. There PLOTQUARRY pauses and enters Manual "
        "Mode: data can then be added manually (space bar or secondary mouse button), the crosshair moved across "
        "the intersection region, and the automatic digitizing resumed.",
        "This mode automatically follows one surface of a cyclic graph, then reverses and follows its other "
        "surface. Once the axis setup parameters are defined, PLOTQUARRY follows the initial data surface, "
        "extracting (x,y) values along the curve, and reverses the line follow side and the line follow direction "
        "when it reaches the end point.",
        "This mode automatically digitizes values along the surface of a vertical bar graph. Once the axis setup "
        "parameters are defined, PLOTQUARRY follows the data surface, extracts (x,y) values and allows them to be "
        "converted into user-defined quantized bar graph values.",
        "This mode automatically digitizes data lines drawn as dashed or dotted lines. Such non-continuous curves "
        "are normally hard to follow automatically, since other curves nearby can interfere; PLOTQUARRY lessens "
        "this problem by limiting the vertical search window.",
        "This semi-automatic mode needs some user interaction: hold the secondary mouse button down while moving "
        "the mouse cursor roughly along the desired data line. This limits the vertical search window and lets "
        "PLOTQUARRY follow the desired curve. The digitizing can be paused, so that further points can be digitized "
        "manually (space bar or secondary mouse click) or digitized points erased.",
        "This mode automatically digitizes data lines along a reversible continuous surface such as a contour "
        "plot.",
        "This semi-automatic mode needs some user interaction: hold the secondary mouse button down while moving "
        "the mouse cursor roughly along the desired contour line in the indicated direction. When it finds a gap in "
        "the data, PLOTQUARRY reverses the line follow direction and the line follow side by itself. The digitizing "
        "can be paused, so that further points can be digitized manually (space bar or secondary mouse click) or "
        "digitized points erased.",
        "This mode digitizes automatically by raster scanning a whole defined rectangular region and extracting the "
        "(x,y) values of every data pixel within it. Because of the raster scan, large numbers of data points are "
        "extracted, and they are not vectorized.",
        "This mode extracts individual data points automatically by raster scanning a whole defined rectangular "
        "region and extracting only one (x,y) value, the value of the group's center, for each contiguous group of "
        "data pixels within it. Because of the raster scan, the points extracted are not vectorized.",
        "This mode lets you digitize (x,y) points manually by placing the crosshair (with the keyboard or the "
        "mouse) anywhere on the graph and digitizing that point. It works much like an (x,y) digitizing tablet.",
        "Place the digitizing crosshair at the desired location on the graph with the keyboard arrow keys or the "
        "mouse. A point is stored with the keyboard space bar or with the mouse: a click of the primary mouse "
        "button only moves the crosshair, a click of the secondary mouse button moves the crosshair and stores the "
        "point.",
        "This mode lets you digitize points in polar coordinates manually by placing the crosshair (with the "
        "keyboard or the mouse) anywhere on the graph and digitizing that point. It works much like a digitizing "
        "tablet.",
    };
    return p;
}

// A pool of 21 hints, numbered from 1 in the same way. Several look alike but are separate on
// purpose: hints 2, 8, 11, 15 and 18 all say to look at the drawn points, but name the graph, each
// bar, the data line, each data point or the single point, as fits the mode. Hint 4, on pausing,
// is used by modes 1 to 8, and hint 21, on degrees or radians, by the polar tablet alone.
const QStringList& Hints() {
    static const QStringList h = {
        {},
        "Use the zoom box for precise crosshair alignment, be consistent in setting up the axis scaling marks, and "
        "make sure that the upper and lower vertical limits are set properly.",
        "After digitizing, look at where the drawn digitized points lie, to see whether the graph was digitized "
        "properly.",
        "Adjust the digitizing speed (Options menu) for easier user interaction and pausing.",
        "Use the pause feature to digitize difficult regions manually or to erase erroneous data points.",
        "Use grid line filters when necessary.",
        "When pause bars are used, position the bar carefully at each intersection point.",
        "Make sure that enough data were obtained at the end points of the cycle, and use Manual Mode to add points "
        "where needed.",
        "After digitizing, look at where the drawn digitized points lie, to see whether each bar contains digitized "
        "points.",
        "Choose the bar graph conversion parameters carefully when the raw data are converted to bar graph data.",
        "Use the zoom box for precise crosshair alignment and be consistent in setting up the axis scaling marks.",
        "After digitizing, look at where the drawn digitized points lie, to see whether the data line was digitized "
        "properly.",
        "Choose the vertical search window size carefully, so that the curve of interest is digitized properly.",
        "Watch the current data line side and direction closely: they change throughout the scan whenever a gap in "
        "the data is met.",
        "Choose the vertical search window size carefully, so that the line of interest is digitized properly.",
        "After digitizing, look at where the drawn digitized points lie, to see whether each data point was "
        "digitized properly.",
        "Choose the upper right and lower left limits carefully, so that the proper data are digitized.",
        "The raster scanned data are not vectorized.",
        "After digitizing, look at where the drawn digitized point lies, to see whether the data point was digitized "
        "properly.",
        "Use the zoom box for precise crosshair alignment when digitizing points manually.",
        "Use automatic x increments to help digitize continuous curves manually.",
        "Make sure that the proper option, degrees or radians, was chosen during setup.",
    };
    return h;
}

// The order list decides both which paragraphs appear and their sequence: {5, 2} puts paragraph 5
// before paragraph 2. The numbers must lie inside the pool, since at() does not tolerate an index
// beyond the end. Number 0 would add an empty paragraph.
QString Pick(const QStringList& pool, const std::vector<int>& order) {
    QStringList out;
    for (int i : order) out << pool.at(i);
    return Join(out);
}

// Expects 101, 102 or 103. The accuracy topic is the same for all modes, so it is answered first
// and stays available even when no scan mode is set. The other two depend on SM2.
std::optional<TopicView> DigitizingTopic(int n) {
    TopicView v;  // no picture
    if (n == 102) {
        v.title = QStringLiteral("Accuracy of Digitized Data");
        // The figures follow from the resolution: at 300 dpi one scanner unit is 1/300 inch, about
        // 0.0033 inch, so an error of 1 to 2 units comes to about 0.003 to 0.007 inch. At 600 dpi
        // the same units would be half as large.
        v.body = Join({QStringLiteral(
                           "The accuracy of digitized data can vary widely with many factors. Inaccuracies can come "
                           "from, among others, the quality of the scanning, the drawing quality of the graph itself, "
                           "the accuracy of the axis setup, variable pen thicknesses, overlapping symbols or stray "
                           "marks, and user errors."),
                       QStringLiteral(
                           "With a good image and a proper setup, the digitized data generally lie within 1 to 2 "
                           "scanner units of the true value, that is 1/300 inch to 2/300 inch for images of 300 dpi. "
                           "Where very sharp peaks are present, the accuracy drops to about half of an ideal line "
                           "thickness, because the line width changes on sharp peaks.")});
        return v;
    }
    // Returns a view with no picture, title or body, which is different from std::nullopt: the
    // number does have a row, but there is no text for this mode. The test has to come before the
    // next line, because SM2 indexes the mode names there and the order lists further down.
    if (SM2 < 1 || SM2 > 10) return v;  // the picture goes, the texts stay
    const QString mode = QStringLiteral(" (") + QString::fromLatin1(kModeNames[SM2]) + ')';
    if (n == 101) {
        // One list for each mode, in the order of kModeNames. For SM2 3, the cyclic graph, {5, 2}
        // gives the cyclic description followed by the general paragraph on pausing. The empty
        // list at 0 keeps the positions right and is not reached, since SM2 is at least 1 here.
        static const std::vector<int> orders[] = {{},     {1, 2},  {3, 4},  {5, 2},  {6, 2}, {7, 8},
                                                            {9, 10}, {11, 2}, {12, 2}, {13, 14}, {15, 14}};
        v.title = QStringLiteral("Digitizing Data") + mode;
        v.body = Pick(DigitizingParagraphs(), orders[SM2]);
    } else {
        // Number 103 is the one left for this branch. Modes 7 and 8 have identical lists because
        // both are raster scans with the same corners to set. Modes 9 and 10 differ in the last
        // hint: automatic x increments for the plain tablet, and the choice of degrees or radians
        // for the polar one.
        static const std::vector<int> orders[] = {
            {},  {1, 2, 3, 4, 5},     {1, 2, 6, 4, 5},     {1, 2, 7, 4, 5},    {1, 8, 9, 4},      {10, 11, 12, 4, 5},
            {10, 13, 14, 4, 5},   {10, 15, 16, 4, 17}, {10, 15, 16, 4, 17}, {10, 18, 19, 20}, {10, 18, 19, 21}};
        v.title = QStringLiteral("Helpful Digitizing Hints") + mode;
        v.body = Pick(Hints(), orders[SM2]);
    }
    return v;
}

// Makes the closing sentence that many of the option topics share. `subject` follows "the
// different" and precedes "can be found", so it has to be a plural phrase such as "bar graph type
// options". It is read as Latin-1.
QString SetupDetails(const char* subject) {
    return QStringLiteral("Details regarding the different ") + QString::fromLatin1(subject) +
           QStringLiteral(" can be found by selecting help during the setup process.");
}

// These topics depend on no setting, so they are built on the first call and kept. The list has to
// be static, because FindTopic returns a pointer to one of its entries and FormHelp1Topic reads
// through that pointer after this function has returned.
const QList<HelpTopic>& OptionTopics() {
    // Rows are found by their number, which must equal the one in the options menu; their position
    // does not select them. The example in row 211 is plain multiplication: 10 inches at 300 dpi
    // are 3000 scanner units, so resolution 1 gives 3000 points and resolution 10 would give about
    // 300.
    static const QList<HelpTopic> t = {
        {201, "Point Assignment Method", {},
         {"Use this option to change the point assignment method used during automatic digitizing.",
          SetupDetails("point assignment method choices")}},
        {202, "Relocate Line Side Divider", {},
         {"Use this option to relocate the vertical line side divider.",
          "The divider marks the vertical position above which the upper surface of the data line is followed and "
          "below which its lower surface is followed.",
          "The default position of the divider is at the Y min setup location."}},
        {203, "Manual Point Assignment", {},
         {"Use this option to change the method that determines the digitized point location in manual mode.",
          SetupDetails("manual point assignment methods")}},
        {204, "Bar Graph Type", {},
         {"Use this option to change the bar graph type setting used for digitizing. The type applies to vertical "
          "bar graphs only, since horizontal bar graphs cannot be digitized with these methods.",
          SetupDetails("bar graph type options")}},
        {205, "Line Follow Side", {},
         {"Use this option to change the current line follow side used for automatic digitizing.",
          SetupDetails("line follow side options")}},
        {206, "Line Follow Direction", {},
         {"Use this option to change the current line follow direction used for digitizing.",
          SetupDetails("line follow direction options")}},
        {207, "Automatic X Increments", {},
         {"Use this option to change the current automatic x increments setting. Automatic x increments can be "
          "useful when a continuous curve is digitized manually.",
          SetupDetails("automatic x increment options")}},
        {208, "Change Line Side and Direction", {},
         {"Use this option to reverse the line follow side and the line follow direction at the same time.",
          SetupDetails("line side and line direction options")}},
        {209, "Insert Pause Bars", {},
         {"Use this option to insert additional pause bars when intersecting curves are digitized.",
          "Place the pause bars carefully at the intersection points on the image where the digitizing is to "
          "pause."}},
        {210, "Clear Pause Bars", {},
         {"Use this option to clear all current pause bars used for digitizing intersecting curves."}},
        {211, "Set Digitizing Resolution", {},
         {"Use this option to change the current digitizing resolution.",
          "The default resolution is 1 scanner unit, and it can be set from 1 to 10 scanner units. The resolution "
          "directly affects the number of data points digitized: a curve 10 inches long scanned at 300 dpi gives "
          "3000 points at a resolution of 1 scanner unit.",
          "The most useful way is generally to digitize at resolution 1 and later use the \"Transform Resolution\" "
          "option of the main graphing screen to fit a cubic spline curve to the data and adjust the x spacing."}},
        {212, "Set Digitizing Speed", {},
         {"Use this option to change the current digitizing speed of automatic digitizing. A slower speed makes it "
          "easier to interact with the running digitizing, for instance to pause it.",
          SetupDetails("digitizing speed options")}},
        {213, "Set Data Eraser Size", {},
         {"Use this option to change the size of the \"PLOTQUARRY digitized data eraser\".",
          "The eraser serves to delete stray points that were digitized in error during automatic digitizing."}},
        {214, "Set Vertical Search Window Size", {},
         {"Use this option to change the size of the vertical search window used for following dashed/dotted "
          "graphs or contour plots.",
          "The setting gives the vertical limits beyond which no data are searched. Set properly, it keeps the "
          "digitizing on the curve of interest without jumping to another curve or skipping data."}},
        {215, "Set Symbol Search Window Size", {},
         {"Use this option to change the size of the symbol search window used in manual mode (symbols).",
          "The setting is the square size of the raster region whose data pixels are averaged into one data "
          "value."}},
        {216, "Set Data Line Color", {},
         {"Use this option to change or set the current pixel color that is accepted as data.",
          "It is useful for picking one colored data line to digitize among several colored curves."}},
        {217, "Set Screen Colors", {},
         {"Use this option to change the current screen colors and graphic options.",
          "The crosshair color, the digitized point color and the digitized point size can be adjusted, which can "
          "make the crosshair and the data points more visible on the digitizing screen."}},
        {218, "Slide All Axis Setup Icons", {},
         {"Use this option to move all current setup icons, with their location settings, in the desired "
          "direction.",
          "It is especially useful together with the \"Save/Load Axis Setup Parameters\" option: several graphs "
          "with similar axis parameters can then be digitized easily by saving and loading the axis setup "
          "parameters and sliding the axis setup icons to make up for shifts that the scanning may have caused."}},
        {219, "Current Settings and Image Info", {},
         {"Use this option to display the digitizing and setup options currently selected and some general "
          "information on the current scanned image."}},
        {220, "Print Screen Image", {}, {"Use this option to send the current screen image to the printer."}},
        {221, "Save Screen Image", {}, {"Use this option to save the current screen image as an image file."}},
        {222, "Save Current (x,y) Data", {},
         {"Use this option to save the current digitized (x,y) data to a standard data file.",
          "Such a file can be read into other programs, such as spreadsheet, data analysis or graphics software."}},
        {223, "Clear Current (x,y) Data", {},
         {"Use this option to clear the current digitized (x,y) data from memory.",
          "It is useful for clearing data that were saved and then digitizing more data on the same image, and for "
          "deleting erroneous data before returning to the digitizing."}},
        {224, "Save Axis Setup Parameters", {},
         {"Use this option to save the current axis setup parameters \"(Xmin, Xmax, etc.)\".",
          "They serve to digitize the current image or a similar one later without defining all of the axis and "
          "digitizing settings again."}},
        {225, "Load Axis Setup Parameters", {},
         {"Use this option to load previously saved axis setup parameters \"(Xmin, Xmax, etc.)\".",
          "They serve to digitize a previous image again, or a similar image, without defining all of the axis and "
          "digitizing settings again."}},
    };
    return t;
}

}  // namespace

// Sends a number to the group that owns it. Set-up and digitizing topics are put together anew on
// each call, so they follow the settings of that moment: changing SM2 between two calls changes
// the text of 101. A set-up topic may also store mark names in TEMP9 and TEMP9A as a side effect.
std::optional<TopicView> FormHelp1Topic(int number) {
    // These bounds protect the title array in SetupTopic. A topic 21 would need a title, a body
    // and a picture well before the upper bound is raised.
    if (number >= 1 && number <= 20) return SetupTopic(number);
    // DigitizingTopic treats whatever is neither 101 nor 102 as the hints topic, so a wider range
    // here would show the hints under a new number.
    if (number >= 101 && number <= 103) return DigitizingTopic(number);
    // Numbers outside both ranges are looked up in the option list. Those it does not hold, such
    // as the 0 of a menu separator or 226, fall through to std::nullopt.
    if (const HelpTopic* t = FindTopic(OptionTopics(), number)) return ViewOf(*t);
    return std::nullopt;
}

}  // namespace pq
