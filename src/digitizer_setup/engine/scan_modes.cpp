/*
 * Answers questions about the ten scan modes from two static lists, one of names and page classes
 * and one of help topics, both indexed by code minus 1. Each accessor checks the code before
 * indexing and throws std::out_of_range for one outside 1 to 10, and the title and help text
 * functions pass that exception on. The help column functions cut a topic's feature list after the
 * third item. Sample images are handled apart from the lists, by a recommended mode and by notes
 * on a mode that suits the sample poorly.
 */
#include "digitizer_setup/engine/scan_modes.h"

#include "common/text_signs.h"

#include <QList>

#include <stdexcept>

namespace pq {

namespace {

// The position of a row is what finds it, not its code field, so rows must stay in code order
// without gaps. A new mode also needs a help topic at the same position and a wider range in
// IsScanMode.
const QList<ScanMode>& Modes() {
    static const QList<ScanMode> modes = {
        {1, 1, QStringLiteral("Standard Line"), QStringLiteral("FORMSET1A")},
        {2, 1, QStringLiteral("Intersecting Line"), QStringLiteral("FORMSET1B")},
        {3, 1, QStringLiteral("Cyclic Graph"), QStringLiteral("FORMSET1C")},
        {4, 1, QStringLiteral("Bar Graph/Mass Spec"), QStringLiteral("FORMSET1D")},
        {5, 2, QStringLiteral("Dashed/Dotted Line"), QStringLiteral("FORMSET1E")},
        {6, 2, QStringLiteral("Contour Plot"), QStringLiteral("FORMSET1F")},
        {7, 3, QStringLiteral("Shapes/Drawings"), QStringLiteral("FORMSET1G")},
        {8, 3, QStringLiteral("Symbols/Scatter Plot"), QStringLiteral("FORMSET1H")},
        {9, 4, QStringLiteral("(x,y) Digitizing Tablet"), QStringLiteral("FORMSET1I")},
        {10, 5, QStringLiteral("Polar Digitizing Tablet"), QStringLiteral("FORMSET1J")},
    };
    return modes;
}

// Topics carry no code and belong to a mode purely by position, so they must keep the order of
// Modes(). The order of the features matters too: the first three go to the left column and the
// rest to the right. Modes 7 to 10 have exactly three and so leave the right column empty, while
// mode 3 has five and puts two there.
QList<ScanModeHelp> MakeHelp() {
    const QString sw = QStringLiteral("The PLOTQUARRY software");
    // The sign is joined in between literals, which is why the polar topic at the end is built
    // from several pieces.
    const QString t = ThetaSign;
    return {
        {QStringLiteral("For graphs with one or more continuous curves that do not intersect other printed "
                        "material (other curves, printed text). ") +
             sw + QStringLiteral(" follows the chosen curve automatically and extracts its (x,y) values."),
         {QStringLiteral("Colored Line Following"), QStringLiteral("Grid Line Filters"),
          QStringLiteral("Selectable Point Assignment Methods"), QStringLiteral("Selectable Digitizing Speed"),
          QStringLiteral("Interactive Pausing"), QStringLiteral("Auto/Manual Mode Switching")}},
        {QStringLiteral("For continuous curves that intersect each other. ") + sw +
             QStringLiteral(" follows the chosen curve automatically and pauses when an intersection is met."),
         {QStringLiteral("Colored Line Following"), QStringLiteral("Grid Line Filters"),
          QStringLiteral("Selectable Point Assignment Methods"), QStringLiteral("Selectable Multi-line Methods"),
          QStringLiteral("Interactive Pausing"), QStringLiteral("Auto/Manual Mode Switching")}},
        {QStringLiteral("For cyclic graphs whose data run both >> Left to Right >> and << Right to Left << "
                        "(cyclic voltammograms, for example). A turn-around point can be inserted, which "
                        "switches the Line Follow Direction and the Line Follow Side automatically."),
         {QStringLiteral("Colored Line Following"), QStringLiteral("Grid Line Filters"),
          QStringLiteral("Selectable Digitizing Speed"), QStringLiteral("Interactive Pausing"),
          QStringLiteral("Auto/Manual Mode Switching")}},
        {QStringLiteral("For graphs made of quantized vertical bars rather than a continuous curve (mass "
                        "spectrometer charts, for example). The data can be converted to evenly spaced bar "
                        "values in X: for each user-defined X step the nearest X and its Y are taken."),
         {QStringLiteral("Colored Line Following"), QStringLiteral("Grayscale Grid Line Filter"),
          QStringLiteral("Selectable Bar Side"), QStringLiteral("Selectable Digitizing Speed"),
          QStringLiteral("Interactive Pausing"), QStringLiteral("Auto/Manual Mode Switching")}},
        {QStringLiteral("For curves that are not continuous (dashed or dotted lines). You guide the automatic "
                        "digitizing crosshair along the data line within a limited vertical search range."),
         {QStringLiteral("Colored Line Following"), QStringLiteral("Grayscale Grid Line Filter"),
          QStringLiteral("Adjustable Search Window"), QStringLiteral("Selectable Digitizing Speed"),
          QStringLiteral("Interactive Pausing"), QStringLiteral("Auto/Manual Mode Switching")}},
        {QStringLiteral("For contour curves, which may hold more than one Y for an X. You pre-select a limited "
                        "vertical search range and guide the crosshair; the Line Follow Direction and the Line "
                        "Follow Side switch automatically, so that the curve is followed in a vectorized manner."),
         {QStringLiteral("Colored Line Following"), QStringLiteral("Grid Line Filters"),
          QStringLiteral("Adjustable Search Window"), QStringLiteral("Automatic Direction Switching"),
          QStringLiteral("Selectable Digitizing Speed"), QStringLiteral("Auto/Manual Mode Switching")}},
        {QStringLiteral("A raster scan mode for points, lines, shapes or objects where the values of all pixels "
                        "of the region are wanted; useful for simple shapes and drawings. Raster results are not "
                        "vectorized and not in sequential order."),
         {QStringLiteral("Colored Data Digitizing"), QStringLiteral("Selectable Digitizing Speed"),
          QStringLiteral("Auto/Manual Mode Switching")}},
        {QStringLiteral("A raster scan mode for scattered, non-connected points or symbols (circles, squares). ") +
             sw +
             QStringLiteral(" assigns one value at the centre of each point or symbol. This mode may be slow: the "
                            "Symbols option of the manual mode is faster. Results are non-vectorized."),
         {QStringLiteral("Colored Data Digitizing"), QStringLiteral("Selectable Digitizing Speed"),
          QStringLiteral("Auto/Manual Mode Switching")}},
        {QStringLiteral("A manual mode for virtually any graph or image, like a digitizing tablet: move the "
                        "crosshair to any point to show and digitize its (x,y) value. Useful for scatter plots, "
                        "image measurements, messy images and any image that an automatic mode does not digitize "
                        "readily; scatter plots can also be taken with the Symbol recognition feature."),
         {QStringLiteral("Selectable Point Assignment"), QStringLiteral("Raster Symbol Digitizing"),
          QStringLiteral("Automatic X Increments")}},
        {QStringLiteral("A manual mode for graphs in polar coordinates (r, ") + t +
             QStringLiteral("): r must be positive and ") + t +
             QStringLiteral(" between 0 and 360 (or 0 and 2pi). The crosshair shows and digitizes (r, ") + t +
             QStringLiteral(") values anywhere on the image; polar scatter plots can also be taken with the "
                            "Symbol recognition feature."),
         {QStringLiteral("Selectable Point Assignment"), QStringLiteral("Raster Symbol Digitizing"),
          QStringLiteral("Degrees and Radians Units")}},
    };
}

// Joins the items from `from` up to but not including `to`, and stops early when the list is
// shorter. Each item starts with a carriage return and two spaces. That puts the first item on its
// own line under "Features:" on the left, and leaves an empty first line on the right, so that the
// items of both columns start at the same height.
QString Items(const QStringList& items, qsizetype from, qsizetype to) {
    QString text;
    for (qsizetype i = from; i < to && i < items.size(); ++i) text += QChar(13) + QStringLiteral("  ") + items[i];
    return text;
}

}  // namespace

// Guards both list accessors, so its upper bound must equal the length of Modes() and of
// MakeHelp().
bool IsScanMode(int code) { return code >= 1 && code <= 10; }

// The test has to come first because QList's operator[] does not throw on a bad index. Code 3
// reads element 2, the Cyclic Graph row. The reference stays valid, as the list is static.
const ScanMode& ScanModeOf(int code) {
    if (!IsScanMode(code)) throw std::out_of_range("scan mode");
    return Modes()[code - 1];
}

QString PageTitle(int code) { return QStringLiteral("Setup [") + ScanModeOf(code).name + QLatin1Char(']'); }

// Samples 1 to 3 share the Standard Line mode, sample 4 gets Intersecting Line and sample 5 the
// (x,y) tablet. The 0 for other samples is not a scan mode, so test for it before calling
// ScanModeOf, which would throw.
int RecommendedScanMode(int demo) {
    switch (demo) {
    case 1:
    case 2:
    case 3: return 1;
    case 4: return 2;
    case 5: return 9;
    default: return 0;
    }
}

// The topics are built once, on the first call, and that happens before the code is tested, so
// even a call that throws leaves them ready.
const ScanModeHelp& ScanModeHelpOf(int code) {
    static const QList<ScanModeHelp> help = MakeHelp();
    if (!IsScanMode(code)) throw std::out_of_range("scan mode");
    return help[code - 1];
}

QString HelpDescription(int code) { return ScanModeHelpOf(code).description; }

// The heading has no line break of its own; Items puts one before each feature. For mode 7 the
// result is the heading and three indented lines, which is the whole feature list.
QString HelpLeftColumn(int code) {
    return QStringLiteral("Features:") + Items(ScanModeHelpOf(code).features, 0, 3);
}

// For mode 3 this gives the fourth and fifth features, "Interactive Pausing" and "Auto/Manual Mode
// Switching", after the empty line that stands opposite the heading of the left column.
QString HelpRightColumn(int code) {
    const QStringList& f = ScanModeHelpOf(code).features;
    return f.size() > 3 ? Items(f, 3, f.size()) : QString();
}

// The three conditions exclude one another, so the list holds one note at most and is empty for a
// suitable choice. Sample 5 with mode 9 gives none, and sample 5 with mode 10 gives only the note
// on coordinates. The code is not checked here, so one outside 1 to 10 does not throw.
QList<ModeAdvice> SampleModeAdvice(int demo, int code) {
    // Two carriage returns leave an empty line between the paragraphs of a note.
    const QString cr2 = QString(QChar(13)) + QChar(13);
    QList<ModeAdvice> notes;
    // Applies to every sample, since the text describes the sample as Cartesian; with a demo of 0
    // there is no note.
    if (demo > 0 && code == 10)
        notes.append({QStringLiteral("Graph Scan Mode - Coordinates"),
                      QStringLiteral("Note: The current sample image is a standard Cartesian Coordinate (x,y) "
                                     "graph... Polar Coordinate graph was selected.") +
                          cr2 +
                          QStringLiteral("Although you may proceed with the digitizing process for example "
                                         "purposes, the digitized data obtained may not be accurate.")});
    // Sample 4 is recommended for mode 2, so only the neighbouring Standard Line mode gets this
    // warning.
    if (demo == 4 && code == 1)
        notes.append({QStringLiteral("Intersecting Lines"),
                      QStringLiteral("This sample image contains intersecting lines.  Although this graph can be "
                                     "digitized in Standard Line mode, you should select a relatively slow "
                                     "Digitizing Speed (on the next Setup screen) to allow the automatic "
                                     "digitizing process to be paused manually at the intersection points.")});
    // Mode 9 is the one recommended for sample 5, and mode 10 has already had its own note above,
    // so both are left out here.
    if (demo == 5 && code != 9 && code != 10)
        notes.append({QStringLiteral("Complex Graphs"),
                      QStringLiteral("This sample image contains data lines and symbols that are difficult to "
                                     "digitize automatically.  This type of sample image should normally be "
                                     "digitized in (x,y) Digitizing Tablet Mode.") +
                          cr2 +
                          QStringLiteral("Although you may continue with the digitizing process, it is recommended "
                                         "that you exit the digitizing process, and return to the setup portion of "
                                         "the demo and select (x,y) Digitizing Tablet mode.")});
    return notes;
}

}  // namespace pq
