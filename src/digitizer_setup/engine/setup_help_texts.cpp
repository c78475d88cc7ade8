/*
 * Supplies the help topics of the set-up pages, each a title, a picture file name and up to four
 * lines of text. Two base lists hold the common topics in different wordings, and the list for a
 * page is made by taking one of them and inserting, removing, cutting or appending topics by
 * position. Those positions tie the functions together, so reordering a base list means revisiting
 * each function that edits it. The public functions build their lists on the first call and hand
 * out references to static storage, which callers may keep but not change. The order of topics in
 * a finished list follows the order of the frames on the page.
 */
#include "digitizer_setup/engine/setup_help_texts.h"

#include "common/text_signs.h"

namespace pq {

namespace {

// Used for modes 1 and 2 only; the other pages take the longer wording of QuotedTopics. A change
// of fact, such as what a filter does, has to be made in both lists to reach every page.
QList<SetupHelpTopic> StandardTopics() {
    // Within a topic the lines stand in the order of the matching choices in RadioSettings: the
    // third Color Type line explains code 3, Color. Topics with fewer than four choices are filled
    // up with empty strings. Digitizing Speed is the exception, with Fast in the first line and
    // Slow in the last, like the two ends of the speed scale.
    return {
        {QStringLiteral("Setup Method"), QStringLiteral("mxset1aih1.bmp"),
         {QStringLiteral("Drag and Drop: All axis setup parameters are chosen independently, by dragging the "
                         "setup icons and dropping them at the right places on the graph."),
          QStringLiteral("Step Wise: The axis setup parameters are chosen one after another, by moving the "
                         "graphic crosshair to each place on the graph in a set order."),
          QString(), QString()}},
        {QStringLiteral("Color Type"), QStringLiteral("mxset1aih2.bmp"),
         {QStringLiteral("Black and White (Line Art): An image of black and white pixels only (no grey). It needs "
                         "the least memory and is generally the easiest to digitize."),
          QStringLiteral("Grayscale: An image of grey pixels. The grayscale intensity width limits the intensities "
                         "accepted as data; pixels outside that range are ignored."),
          QStringLiteral("Color: An image of colored pixels. Only pixels of a defined color are digitized, so data "
                         "lines (or points) can be told apart by their color."),
          QStringLiteral("Digitize All Except Background: Every pixel is digitized except those of a defined "
                         "background value; useful to ignore the background and take all other pixel values.")}},
        {QStringLiteral("Scale"), QStringLiteral("mxset1aih3.bmp"),
         {QStringLiteral("Linear: Linear scaling in both the X and Y directions."),
          QStringLiteral("Semi-Log (X-Linear): Linear scaling in X, logarithmic scaling in Y."),
          QStringLiteral("Semi-Log (Y-Linear): Logarithmic scaling in X, linear scaling in Y."),
          QStringLiteral("Log-Log: Logarithmic scaling in both X and Y.")}},
        {QStringLiteral("Line Side / Point Assign"), QStringLiteral("mxset1aih4.bmp"),
         {QStringLiteral("Upper Surface of Line: Follows the top surface of the data line and subtracts half the "
                         "general flat-line thickness to estimate the middle of the line; best for upward peaks."),
          QStringLiteral("Lower Surface of Line: Follows the bottom surface of the data line and adds half the "
                         "general flat-line thickness; best for downward peaks."),
          QStringLiteral("Variable Surface of Line: Follows the top surface while the line lies above a threshold "
                         "and the bottom surface while it lies below; best for up and down peaks."),
          QStringLiteral("Both Surfaces (Mid-Line): Follows both surfaces and digitizes their average; because of "
                         "the overlapping line thickness this may greatly reduce peak heights.")}},
        {QStringLiteral("Grid Line Filter"), QStringLiteral("mxset1aih5.bmp"),
         {QStringLiteral("None: No grid line filtering."),
          QStringLiteral("Line Intensity (Grayscale): Filters grid lines where the grayscale intensities of the "
                         "data line are greater than those of the surrounding grid lines (requires grayscale image)."),
          QStringLiteral("Line Thickness: Filters grid lines where the data line is thicker than the surrounding "
                         "grid lines."),
          QStringLiteral("Horiz/Vert Filter: Ignores horizontal and vertical lines within an adjustable search "
                         "range.")}},
        {QStringLiteral("Line Follow Direction"), QStringLiteral("mxset1aih6.bmp"),
         {QStringLiteral(">> Left to Right >>: The digitizing crosshair moves from left to right as the points are "
                         "digitized; the starting point must lie to the left of the ending point."),
          QStringLiteral("<< Right to Left <<: The digitizing crosshair moves from right to left; the starting "
                         "point must lie to the right of the ending point."),
          QString(), QString()}},
        {QStringLiteral("Line Follow Algorithm"), QStringLiteral("mxset1aih7.bmp"),
         {QStringLiteral("Sloped: The next point along the curve is estimated from the slope of the previous "
                         "points, for faster line digitizing."),
          QStringLiteral("Non-Sloped: The crosshair simply moves horizontally to estimate the next point, for "
                         "slower and more controlled line digitizing."),
          QString(), QString()}},
        {QStringLiteral("Digitizing Speed"), QStringLiteral("mxset1aih8.bmp"),
         {QStringLiteral("Fast: The faster speeds give the same results as the slower ones, but make user "
                         "interaction (pauses, manual digitizing and the like) difficult at the rapid speed."),
          QString(), QString(),
          QStringLiteral("Slow: The slower speeds give the same results and make user interaction (pauses, manual "
                         "digitizing and the like) easier.")}},
    };
}

// The topics whose texts the bar-graph, dashed-line, cyclic and contour pages
// share, word for word: setup method, colour type, scale, grid filter,
// direction, algorithm and speed.
QList<SetupHelpTopic> QuotedTopics() {
    // The positions are relied on below: Setup Method 0, Color Type 1, Scale 2, Grid Line Filter
    // 3, Line Follow Direction 4, Line Follow Algorithm 5 and Digitizing Speed 6. Page topics are
    // inserted at 3, the cyclic and contour pages remove 4, and the raster and tablet pages keep
    // only the first two or three. A topic added or moved near the front would shift all of these
    // without any error.
    return {
        {QStringLiteral("Setup Method"), QStringLiteral("mxset1aih1.bmp"),
         {QStringLiteral("Drag and Drop: This method allows all of axis setup parameters to be independently selected "
                         "by simply dragging and dropping the setup icons at the appropriate locations on the graph."),
          QStringLiteral("Step Wise: This method sequentially allows the axis setup parameters to be selected by "
                         "moving the graphic crosshair to each location on the graph in a designated order."),
          QString(), QString()}},
        {QStringLiteral("Color Type"), QStringLiteral("mxset1aih2.bmp"),
         {QStringLiteral("Black and White (Line Art): This type of image contains only black and white (no gray) "
                         "pixels. This type of image requires the least amount of memory, and is generally the easiest "
                         "to digitize."),
          QStringLiteral("Grayscale: This type of image contains grayscale pixels. The grayscale intensity width can be "
                         "selected to limit the pixel intensities accepted as data, and ignore pixels outside that "
                         "range."),
          QStringLiteral("Color: This type of image contains colored pixels. This type of image allows only pixels of a "
                         "defined color to be digitized, and thus can differentiate between data lines (or points) "
                         "based on color."),
          QStringLiteral("Digitize All Except Background: This color type digitizes all pixels, except for pixels of a "
                         "defined background value. This can be useful in ignoring background and digitizing all other "
                         "pixel values.")}},
        {QStringLiteral("Scale"), QStringLiteral("mxset1aih3.bmp"),
         {QStringLiteral("Linear: This standard type of graph contains linear scaling in both the X and Y directions."),
          QStringLiteral("Semi-Log (X-Linear): This type of graph contains linear scaling in the X direction, and "
                         "logarithmic scaling in the Y direction."),
          QStringLiteral("Semi-Log (Y-Linear): This type of graph contains logarithmic scaling in the X direction, and "
                         "linear scaling in the Y direction."),
          QStringLiteral("Log-Log: This type of graph contains logarithmic scaling in both the X and Y directions.")}},
        {QStringLiteral("Grid Line Filter"), QStringLiteral("mxset1aih5.bmp"),
         {QStringLiteral("None: This option provides no grid line filtering."),
          QStringLiteral("Line Intensity (Grayscale):  This option provides grid line filtering based on the grayscale "
                         "intensities of the data line being greater than the intensities of surrounding grid lines "
                         "(requires grayscale image)."),
          QStringLiteral("Line Thickness:  This option provides grid line filtering based on the line thickness of the "
                         "data line being greater than the line thickness of surrounding grid lines."),
          QStringLiteral("Horiz/Vert Filter:  This option provides grid line filtering by ignoring horizontal and "
                         "vertical lines within an adjustable search range.")}},
        {QStringLiteral("Line Follow Direction"), QStringLiteral("mxset1aih6.bmp"),
         {QStringLiteral(">> Left to Right >>: This option results in the digitizing crosshair moving from left to right "
                         "as the data points are digitized. The defined starting point must be to the left of the ending "
                         "point."),
          QStringLiteral("<< Right to Left <<: This option results in the digitizing crosshair moving from right to left "
                         "as the data points are digitized. The defined starting point must be to the right of the "
                         "ending point."),
          QString(), QString()}},
        {QStringLiteral("Line Follow Algorithm"), QStringLiteral("mxset1aih7.bmp"),
         {QStringLiteral("Sloped: This method estimates the location of the next point along the data curve based upon "
                         "the slope of the previous points, resulting in faster line digitizing."),
          QStringLiteral("Non-Sloped: This method simply moves horizontally to estimate the location of the next point "
                         "along the data curve, resulting in slower and more controlled line digitizing."),
          QString(), QString()}},
        {QStringLiteral("Digitizing Speed"), QStringLiteral("mxset1aih8.bmp"),
         {QStringLiteral("Fast: The faster digitizing speeds provide identical results to the slower speeds, but do "
                         "present difficulty in allowing user interaction (pausing, manual digitizing, etc.) due to the "
                         "rapid speed."),
          QString(), QString(),
          QStringLiteral("Slow: The slower digitizing speeds provide identical results to the faster speeds, and allow "
                         "easier user interaction (pausing, manual digitizing, etc.) due to the slower speed.")}},
    };
}

// Shared by the dashed-line and contour method topics, the two pages that have the VSW field. It
// fills the third line there, after the two method choices, and so explains a field rather than a
// radio button.
QString VerticalWindowNote() {
    return QStringLiteral("Note: The Vertical Search Window setting determines the vertical limits of the search "
                          "window in which data can be digitized.");
}

}  // namespace

// All three lists are built on the first call, whatever the mode. Modes 2 and 5 have lists of
// their own, and any other value gets the standard one, so a wrong mode shows up as wrong help and
// not as an exception.
const QList<SetupHelpTopic>& LinePageHelpTopics(int mode) {
    static const QList<SetupHelpTopic> standard = StandardTopics();
    // The lambda is called at once and its result kept, which lets the list be edited step by step
    // and still be const. It starts from a fresh StandardTopics() list, so the standard page's
    // list is not touched.
    static const QList<SetupHelpTopic> intersecting = [] {
        QList<SetupHelpTopic> t = StandardTopics();
        // Becomes the ninth topic, after Digitizing Speed. Its three lines follow the MLM codes 1
        // to 3.
        t.append({QStringLiteral("Multi-line Method"), QStringLiteral("mxset1bih9.bmp"),
                  {QStringLiteral("Manual Pause Bars: Place Pause Bar icons at the points where the lines "
                                  "intersect; the PLOTQUARRY software pauses when it reaches one of these icons."),
                   QStringLiteral("Overlap Search With Auto Pause: The PLOTQUARRY software pauses by itself when it "
                                  "meets an overlapping line."),
                   QStringLiteral("Overlap Search With Auto Continue: When it meets an overlapping line, the "
                                  "PLOTQUARRY software estimates a probable continuance point and skips to it."),
                   QString()}});
        return t;
    }();
    // Starts from the longer wording, which has seven topics and no line side topic. With the one
    // inserted and the one appended below, the dashed-line page also ends up with nine.
    static const QList<SetupHelpTopic> dashed = [] {
        QList<SetupHelpTopic> t = QuotedTopics();
        // Position 3 lies between Scale and Grid Line Filter, the same place the line side topic
        // has in StandardTopics. The grid filter moves to 4 and the direction to 5. The four lines
        // follow the line side choices with codes 11, 12, 20 and 30.
        t.insert(3, {QStringLiteral("Line Side / Point Assign"), QStringLiteral("mxset1aih4.bmp"),
                     {QStringLiteral("Upper Surface of Line: This method follows the top surface of the data line, and "
                                     "then subtract half the general flat-line thickness to estimate the middle of the "
                                     "data line... best for upward peaks."),
                      QStringLiteral("Lower Surface of Line: This method follows the bottom surface of the data line, "
                                     "and then adds half the general flat-line thickness to estimate the middle of the "
                                     "data line... best for downward peaks."),
                      QStringLiteral("Variable Surface of Line: This method follows the top surface when the data line "
                                     "is above a threshold, and the bottom surface when the data line is below a "
                                     "threshold... best for up and down peaks."),
                      QStringLiteral("Both Surfaces (Mid-Line): This method follows both the top and bottom surfaces, "
                                     "and digitizes the average value... due to overlapping line thickness, this may "
                                     "greatly reduce peak heights.")}});
        // Appending after the insertion keeps the method topic last. The first two lines match the
        // DLM codes 1 and 2 of mode 5.
        t.append({QStringLiteral("Dashed/Dotted Method"), QStringLiteral("mxset1eih9.bmp"),
                  {QStringLiteral("Semi-Automatic - Interactive Vertical Limits: This method requires the user to guide "
                                  "the digitizing cursor and associated vertical limits along the data line as the data "
                                  "points are being automatically digitized."),
                   QStringLiteral("Automatic - Auto Estimating Vertical Limits: This method causes the software to "
                                  "automatically move the digitizing cursor and associated vertical limits as the data "
                                  "points are being automatically digitized."),
                   VerticalWindowNote(), QString()}});
        return t;
    }();
    // The conditions are tried from left to right: 2 first, then 5, then everything else.
    return mode == 2 ? intersecting : mode == 5 ? dashed : standard;
}

// Takes no mode, because only the bar graph page uses a PA frame named Bar Graph Type. The result
// has eight topics: the seven common ones, with the bar type in fourth place.
const QList<SetupHelpTopic>& BarPageHelpTopics() {
    static const QList<SetupHelpTopic> topics = [] {
        QList<SetupHelpTopic> t = QuotedTopics();
        // Stands where the line pages have their line side topic, since both explain the setting
        // PA. The lines follow the codes 11, 12 and 21 of mode 4, and with only three bar types
        // the fourth line is empty.
        t.insert(3, {QStringLiteral("Bar Graph Type"), QStringLiteral("mxset1dih4.bmp"),
                     {QStringLiteral("Upward Bars: This method follows the top surface of the bars in a vertical bar "
                                     "graph."),
                      QStringLiteral("Downward Bars: This method follows the bottom surface of the bars in a vertical "
                                     "bar graph."),
                      QStringLiteral("Up and Down Bars: This method follows the top surface of the bars when the bar "
                                     "value is above a defined threshold, and the bottom surface when the bar value is "
                                     "below the defined threshold."),
                      QString()}});
        return t;
    }();
    return topics;
}

// Gives eight topics for either page: seven common ones less the direction, plus a start topic and
// a method topic. The order equals the frame numbers of the page layout, so topic 3, counted from
// 0, explains frame 4 and the last one explains frame 8. The panel in the layout has eight
// buttons, so a ninth topic would need room there as well.
const QList<SetupHelpTopic>& CyclicPageHelpTopics(int mode) {
    // One builder serves both pages because they differ only in the start topic and the last
    // topic. It captures nothing and gets the page as a flag.
    static const auto build = [](bool contour) {
        QList<SetupHelpTopic> t = QuotedTopics();
        // This has to happen before the insertion at 3 further down. Once the start topic is in,
        // position 4 holds the Grid Line Filter, and the same call would drop that topic and keep
        // the direction.
        t.removeAt(4);  // no direction frame: the start frame sets it
        // Begins with a semicolon because it continues the sentence that ends with the quoted
        // direction. Only the contour wording uses it.
        const QString edge = contour ? QStringLiteral("; both settings reverse when a data gap is met.")
                                     : QString();
        // The order is that of the CLM codes 1 to 4, and the loop below derives side and direction
        // from the same index, so the headings cannot be reordered on their own.
        const QStringList heads = {QStringLiteral("Upper Surface >> Left to Right >> then Reverse:"),
                                   QStringLiteral("Upper Surface << Right to Left << then Reverse:"),
                                   QStringLiteral("Lower Surface >> Left to Right >> then Reverse:"),
                                   QStringLiteral("Lower Surface << Right to Left << then Reverse:")};
        SetupHelpTopic start;
        start.title = contour ? QStringLiteral("Contour Line Start") : QStringLiteral("Cyclic Line Follow Mode");
        start.picture = contour ? QStringLiteral("mxset1fih4.bmp") : QStringLiteral("mxset1cih4.bmp");
        // The index k is the CLM code minus 1. The first two are the upper surface and the last
        // two the lower, while even values run left to right and odd ones right to left. For k = 2
        // this gives Lower, >> Left to Right >>, a start at the leftmost point and a turn at the
        // rightmost, which agrees with heads[2] and code 3.
        for (int k = 0; k < 4; ++k) {
            const QString side = k < 2 ? QStringLiteral("Upper") : QStringLiteral("Lower");
            const QString way = k % 2 == 0 ? QStringLiteral(">> Left to Right >>") : QStringLiteral("<< Right to Left <<");
            // The start and turn points are always opposite ends, and they appear only in the
            // cyclic wording. The contour text speaks of side and direction alone, as its reversal
            // comes at a data gap and not at a known end point.
            const QString first = k % 2 == 0 ? QStringLiteral("leftmost") : QStringLiteral("rightmost");
            const QString turn = k % 2 == 0 ? QStringLiteral("rightmost") : QStringLiteral("leftmost");
            // For k = 1 the cyclic line reads: Follow Upper Surface << Right to Left << then
            // Reverse: Starts on the upper surface at the rightmost point, reverses at the
            // leftmost point and finishes back at the rightmost point. The side is put in lower
            // case there because it stands inside the sentence, while the contour line keeps the
            // capital as the name of a setting.
            start.lines[static_cast<size_t>(k)] =
                contour ? heads[k] + QStringLiteral(" Starts with the Line Follow Side set to ") + side +
                              QStringLiteral(" and the Line Follow Direction set to \"") + way + QStringLiteral("\"") + edge
                        : QStringLiteral("Follow ") + heads[k] + QStringLiteral(" Starts on the ") + side.toLower() +
                              QStringLiteral(" surface at the ") + first + QStringLiteral(" point, reverses at the ") +
                              turn + QStringLiteral(" point and finishes back at the ") + first + QStringLiteral(" point.");
        }
        // Puts the start topic between Scale and Grid Line Filter, where the other pages have
        // their line side or bar type topic. The grid filter is then at 4, the algorithm at 5 and
        // the speed at 6.
        t.insert(3, start);
        // Either branch appends exactly one topic, so both lists keep the same length and the two
        // pages can share one button grid.
        if (contour) {
            // The lines follow the DLM codes 1 and 2 of mode 6, whose second choice pauses at a
            // data gap, unlike the automatic choice of the dashed-line page. The window note fits
            // here because the contour page has the Text3 field.
            t.append({QStringLiteral("Contour Line Method"), QStringLiteral("mxset1fih8.bmp"),
                      {QStringLiteral("Semi-Automatic - Interactive Vertical Limits: The user guides the digitizing "
                                      "cursor and its vertical limits along the data line while the data points are "
                                      "digitized automatically."),
                       QStringLiteral("Auto Estimating Vertical Limits with Auto Pause: The cursor and the vertical "
                                      "limits move by themselves while digitizing automatically; a data gap pauses the "
                                      "program."),
                       VerticalWindowNote(), QString()}});
        } else {
            // Explains the CRM codes 1 and 2. There is no window note, since the cyclic page has
            // no vertical search window field.
            t.append({QStringLiteral("Cyclic Reversal Method"), QStringLiteral("mxset1cih8.bmp"),
                      {QStringLiteral("Auto Reversal at Turn Around Point: The Line Follow Side and Direction reverse "
                                      "by themselves at the turn around point, and digitizing goes on by itself."),
                       QStringLiteral("Pause at Turn Around Point: The Line Follow Side and Direction reverse by "
                                      "themselves at the turn around point, and then the program pauses."),
                       QString(), QString()}});
        }
        return t;
    };
    // Both lists are built on the first call and differ only by the flag; later calls just choose
    // between them.
    static const QList<SetupHelpTopic> cyclic = build(false);
    static const QList<SetupHelpTopic> contour = build(true);
    return mode == 6 ? contour : cyclic;
}

// Returns five topics: setup method, colour type, scale, scan direction and speed. The grid
// filter, line direction and algorithm topics are left out, as RadioSettings does not show those
// frames for modes 7 and 8. A mode other than 8 gets the Shapes/Drawings list.
const QList<SetupHelpTopic>& RasterPageHelpTopics(int mode) {
    // The lambda object is made anew on each call but runs only when the two static lists below
    // are first initialised, once for each mode.
    auto build = [](int m) {
        // Keeps positions 0 to 2 of the common list: Setup Method, Color Type and Scale.
        QList<SetupHelpTopic> t = QuotedTopics().mid(0, 3);
        const QString moves = m == 8 ? QStringLiteral("as it moves") : QStringLiteral("as the crosshair moves");
        // Builds one scan direction line from the heading, the starting corner, the vertical
        // movement within a column and the side towards which the columns advance. It captures
        // `moves` by reference, which is sound because it is called only while that local string
        // exists.
        auto corner = [&](const char* from, const char* start, const char* way, const char* side) {
            // Passing all five strings to one arg() call replaces the markers in a single pass, so
            // inserted text is not searched for markers again. For mode 8 the first line starts:
            // Lower Left to Upper Right: This option begins digitizing at the lower left corner of
            // the scan region, and digitizes points as it moves upward and then to the right.
            return QStringLiteral("%1: This option begins digitizing at the %2 corner of the scan region, and digitizes "
                                  "points %3 %4 and then to the %5 though each column of pixels.")
                .arg(QString::fromUtf8(from), QString::fromUtf8(start), moves, QString::fromUtf8(way),
                     QString::fromUtf8(side));
        };
        // The four lines follow the LD codes 11, 12, 21 and 22 of modes 7 and 8. Each starting
        // corner fixes both movements: a lower corner scans upward and an upper one downward, a
        // left corner advances to the right and a right one to the left.
        t.append({QStringLiteral("Scan Direction"), m == 8 ? QStringLiteral("mxset1hih4.bmp") : QStringLiteral("mxset1gih4.bmp"),
                  {corner("Lower Left to Upper Right", "lower left", "upward", "right"),
                   corner("Upper Left to Lower Right", "upper left", "downward", "right"),
                   corner("Lower Right to Upper Left", "lower right", "upward", "left"),
                   corner("Upper Right to Lower Left", "upper right", "downward", "left")}});
        // Written out again and not taken from QuotedTopics, because the last line differs
        // slightly in wording ("do allow easier"). Taking the common topic would change the text
        // shown on these two pages.
        t.append({QStringLiteral("Digitizing Speed"), QStringLiteral("mxset1aih8.bmp"),
                  {QStringLiteral("Fast: The faster digitizing speeds provide identical results to the slower speeds, but "
                                  "do present difficulty in allowing user interaction (pausing, manual digitizing, etc.) "
                                  "due to the rapid speed."),
                   QString(), QString(),
                   QStringLiteral("Slow: The slower digitizing speeds provide identical results to the faster speeds, and "
                                  "do allow easier user interaction (pausing, manual digitizing, etc.) due to the slower "
                                  "speed.")}});
        return t;
    };
    static const QList<SetupHelpTopic> shapes = build(7);
    static const QList<SetupHelpTopic> symbols = build(8);
    return mode == 8 ? symbols : shapes;
}

// Mode 10 gets four topics in polar terms, and any other value gets the five of the (x,y) tablet.
// The line-following topics are absent from both, since a tablet page follows no line.
const QList<SetupHelpTopic>& TabletPageHelpTopics(int mode) {
    // Being static, the note can be used in the two lambdas below without a capture. It has to be
    // declared ahead of them, because they run while the static lists are being initialised.
    static const QString note = QStringLiteral(
        "Note: The Search Window setting determines the size of the raster search window to be used for extracting the "
        "Center of Gravity data value.");
    static const QList<SetupHelpTopic> xy = [] {
        QList<SetupHelpTopic> t = QuotedTopics().mid(0, 3);
        // The first three lines explain the PAM codes 1 to 3. The fourth is the note on the search
        // window, which belongs to the MSS field that modes 9 and 10 show in Text2.
        t.append({QStringLiteral("Point Assign Method"), QStringLiteral("mxset1iih4.bmp"),
                  {QStringLiteral("Crosshair Position (Single Point Click): This method digitizes one single (x,y) point at "
                                  "the current crosshair position each time the space bar (or secondary mouse button) is "
                                  "pressed."),
                   QStringLiteral("Crosshair Position (Multiple Point Drag): This method digitizes multiple (x,y) points as "
                                  "the secondary mouse button is pressed and the mouse cursor is dragged along the curve."),
                   QStringLiteral("Center of Gravity (Symbol): Pressing the space bar (or secondary mouse button) digitizes "
                                  "one single (x,y) point which represents the average data pixel location within a "
                                  "raster scan box."),
                   note}});
        // Found only in this list, as AUTOM is shown on the page of mode 9 alone. The lines follow
        // its codes, 1 for On and 2 for Off.
        t.append({QStringLiteral("Auto X Increments"), QStringLiteral("mxset1iih5.bmp"),
                  {QStringLiteral("On: This feature increments the manual digitizing crosshair one resolution unit in the "
                                  "current direction after each point is manually digitized."),
                   QStringLiteral("Off: This feature causes the manual digitizing crosshair to remain at the current "
                                  "location after each point is manually digitized."),
                   QString(), QString()}});
        return t;
    }();
    static const QList<SetupHelpTopic> polar = [] {
        // Takes two topics and not three: the Scale frame is shown for modes 1 to 9 only, and the
        // angle units take its place on the polar page.
        QList<SetupHelpTopic> t = QuotedTopics().mid(0, 2);
        // The lines follow the PR codes 1 for degrees and 2 for radians, the setting that
        // RadioSettings lists for mode 10 alone.
        t.append({QStringLiteral("Angle Units"), QStringLiteral("mxset1jh3.bmp"),
                  {QStringLiteral("Degrees (0-360): This selection will digitize the chart in standard degrees with a "
                                  "required range of 0 to 360 degrees."),
                   QStringLiteral("Radians (0-2pi): This selection will digitize the chart in radians with a required "
                                  "range of 0 to 2pi radians."),
                   QString(), QString()}});
        // Kept apart from the (x,y) version, as the coordinates, the picture and the order in
        // which mouse button and space bar are named all differ. The theta sign is joined in
        // between the literals, so the commas that separate the four lines are easy to miss: a new
        // line of help starts only after a comma, not after a plus sign.
        t.append({QStringLiteral("Point Assign Method"), QStringLiteral("mxset1jh4.bmp"),
                  {QStringLiteral("Crosshair Position (Single Point Click): This method digitizes one single (r, ") +
                       ThetaSign +
                       QStringLiteral(") point at the current crosshair position each time the secondary mouse button "
                                      "(or space bar) is pressed."),
                   QStringLiteral("Crosshair Position (Multiple Point Drag): This method digitizes multiple (r, ") +
                       ThetaSign +
                       QStringLiteral(") points as the secondary mouse button is pressed and the mouse cursor is dragged "
                                      "along the curve."),
                   QStringLiteral("Center of Gravity (Symbol): Pressing the secondary mouse button (or space bar) "
                                  "digitizes one single (r, ") +
                       ThetaSign +
                       QStringLiteral(") point which represents the average data pixel location within a raster scan "
                                      "box."),
                   note}});
        return t;
    }();
    // Tests for the polar page alone, so the (x,y) list is also the answer to an unexpected mode.
    return mode == 10 ? polar : xy;
}

}  // namespace pq
