#include "digitizer_setup/engine/setup_help_texts.h"

namespace pq {

namespace {

QList<SetupHelpTopic> StandardTopics() {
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

}  // namespace

const QList<SetupHelpTopic>& LinePageHelpTopics(int mode) {
    static const QList<SetupHelpTopic> standard = StandardTopics();
    static const QList<SetupHelpTopic> intersecting = [] {
        QList<SetupHelpTopic> t = StandardTopics();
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
    return mode == 2 ? intersecting : standard;
}

}  // namespace pq
