/*
 * Supplies the fixed texts of the gel set-up pages and the small calculations behind their
 * choices. The caption and help lists are built on first use and then shared by reference, except
 * the segment help, which is assembled on each call from the page variant passed in. Mode tiles,
 * numbered 1 to 6, are converted to and from a pair of mode and negative flag, and the mode help
 * follows the same tile order. The segment and dot-blot pages share one structure, whose two
 * variants hold their titles, pictures and pointers to the settings they work on.
 */
#include "gel_setup/engine/gel_settings.h"

#include "common/globals_main.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

QString S(const char* text) { return QString::fromUtf8(text); }

// Separates the paragraphs with two carriage returns (character 13, not line feeds) and puts none
// after the last.
QString Paragraphs(std::initializer_list<const char*> parts) {
    QStringList list;
    for (const char* p : parts) list << S(p);
    const QString gap = QString(2, QChar(13));
    return list.join(gap);
}

}  // namespace

// The list is a static inside the function, so it exists as soon as somebody asks for it, even
// during the start-up of another file, and the reference stays good while the program runs. The
// other caption functions work the same way.
const QStringList& ColourModeCaptions() {
    static const QStringList c = {S("Grayscale Intensity"), S("HSB Color Intensity")};
    return c;
}
// The background help on the lane page covers these seven entries in four paragraphs: the first
// entry, the next three, the two calibrations, and loading a previous one. A changed or moved
// entry needs the help text changed with it.
const QStringList& BackgroundCaptions() {
    static const QStringList c = {S("Standard Mode - Density Profile Subtraction"),
                                  S("Subtract Single Region Background Value"),
                                  S("Subtract Upper and Lower Edge Interpolation"),
                                  S("Subtract Four Corners Interpolation"),
                                  S("Calibrate Image Background"),
                                  S("Calibrate Overall Image"),
                                  S("Load Previous Image Calibration")};
    return c;
}
const QStringList& IntensityCaptions() {
    static const QStringList c = {S("Linear: Standard Reflective Scan"), S("Logarithmic: Film Transparency Scan")};
    return c;
}
const QStringList& ScanDirectionCaptions() {
    static const QStringList c = {S("Top to Bottom"), S("Bottom to Top")};
    return c;
}
const QStringList& DrawingMethodCaptions() {
    static const QStringList c = {S("Standard Drawing Mode"), S("Clone Drawing Mode")};
    return c;
}
const QStringList& LaneWidthCaptions() {
    static const QStringList c = {S("Variable"), S("Single Pixel")};
    return c;
}
const QStringList& OffOnCaptions() {
    static const QStringList c = {S("Off"), S("On")};
    return c;
}

// Spreads `count` items over `size` pixels with a gap at both ends, which is why the divisor is
// one more than the count: 1000 pixels and 4 columns give 1000 / 5 = 200.
int32_t ProposedSpacing(int32_t size, float count) {
    // Taken as written the proposal is Floor(size / (count + 1)) with no
    // upper bound; here it stops at the largest spacing OK accepts (10000),
    // so that a wide image with one column does not propose a spacing that
    // OK then refuses.
    const double spacing = std::floor(static_cast<double>(size) / (static_cast<double>(count) + 1.0));
    // A count of -1 makes the divisor zero and the result infinite, or not a number when the size
    // is zero too. clamp() would let the latter through, and converting it to an integer is
    // undefined.
    if (!std::isfinite(spacing)) return 0;
    // Clamped while still a double, so the conversion can't overflow. A negative result, as from a
    // count below -1, becomes 0.
    return static_cast<int32_t>(std::clamp(spacing, 0.0, static_cast<double>(kSpacingRange.high)));
}

// Splits a tile number into mode and negative flag. Tiles run in pairs, positive first: tile 3
// gives {2, 0} and tile 4 gives {2, 1}. A number outside 1 to 6 gives {0, 0}, which TileOf() turns
// back into 0.
ModeTile TileChoice(int tile) {
    if (tile < 1 || tile > 6) return {0, 0};
    return {(tile + 1) / 2, (tile - 1) % 2};
}

// The inverse of TileChoice(): mode 3 with the negative flag gives 2 * 2 + 1 + 1 = 6. Either value
// out of range gives 0, meaning no tile, so a caller must check for 0 before using the result as a
// position.
int TileOf(int32_t gsm, int32_t gneg) {
    if (gsm < 1 || gsm > 3 || gneg < 0 || gneg > 1) return 0;
    return 2 * (gsm - 1) + gneg + 1;
}

// The results are tile numbers, not modes, and have to agree with TileOf(): segments are mode 2,
// so with the negative flag they give 2 * 1 + 1 + 1 = 4.
int SampleTile(int32_t demo) {
    switch (demo) {
    case 1: return 1;  // lanes, positive
    case 2: return 4;  // segments, negative
    case 3: return 5;  // dot blots, positive
    default: return 0;
    }
}

// Modes 1, 2 and 3 give codes 2, 3 and 4; any other mode gives 0.
int PageCodeOfMode(int32_t gsm) { return gsm >= 1 && gsm <= 3 ? gsm + 1 : 0; }

// The topics stand in tile order, so the one for a tile is at index tile - 1: tile 4 is index 3,
// negative segment analysis. Reordering them would break the match with TileChoice().
const QList<ModeHelpTopic>& ModeHelpTopics() {
    static const QString lanes = Paragraphs(
        {"Select this mode to obtain a density profile and band analysis for one or more vertical gel lanes or gel "
         "sequences.  Each lane can contain either a single band or multiple bands. For each lane, the software sums "
         "all of the pixel intensities in each horizontal row of the lane, and these summed values for each row "
         "represent an (x,y) value in the density profile for that lane.",
         "The software then automatically finds the peaks in that density profile that correspond to each band. "
         "Additional peaks can be added or deleted from the density profile, and the background lines can be dragged "
         "and adjusted. The pixel sums (above the background level) are then calculated for each band.",
         "When the band calculations for all the lanes have been completed, the digitized band values and parameters "
         "are displayed in a spreadsheet format below the gel image. The digitized gel data can be exported into a "
         "spreadsheet or other data analysis software."});
    static const QString segments = Paragraphs(
        {"Select this mode to sum all of the pixel intensities within a band and perform a band analysis on one or "
         "more bands. The pixel intensities can be corrected for background by using one of several background "
         "correction methods within the software. The pixel sums (with any background corrections) are then "
         "calculated for each band.",
         "When the calculations for all the bands have been completed, the digitized band values and parameters are "
         "displayed in a spreadsheet format below the gel image. The digitized gel data can be exported into a "
         "spreadsheet or other data analysis software."});
    static const QString dots = Paragraphs(
        {"Select this mode to sum all of the pixel intensities within a circular/elliptical blot region and perform "
         "an analysis on one or more blots in a dot blot array. The pixel intensities can be corrected for background "
         "by using one of several background correction methods within the software. The pixel sums (with any "
         "background corrections) are then calculated for each blot.",
         "When the calculations for all the blots have been completed, the digitized blot values and parameters are "
         "displayed in a spreadsheet format below the dot blot image. The digitized dot blot data can be exported "
         "into a spreadsheet or other data analysis software."});
    static const QString pos = S("Positive: Dark Bands on Light Background");
    static const QString neg = S("Negative: Light Bands on Dark Background");
    // Comes after the texts it copies, as statics in a function are initialised in the order they
    // are reached. The positive and negative topics of a mode share the same body and differ in
    // title and last line.
    static const QList<ModeHelpTopic> t = {
        {S("Lane Analysis (Pos)"), lanes, pos},        {S("Lane Analysis (Neg)"), lanes, neg},
        {S("Segment Analysis (Pos)"), segments, pos},  {S("Segment Analysis (Neg)"), segments, neg},
        {S("Dot Blot Analysis (Pos)"), dots, pos},     {S("Dot Blot Analysis (Neg)"), dots, neg},
    };
    return t;
}

namespace {

// These line tables outside the functions serve both the lane page and the segment pages, so a
// change of wording here shows on all of them. Texts that differ between the pages are kept inside
// the functions that use them.
const char* const kColourLines[4] = {
    "Grayscale Intensity: This method is for digitizing grayscale images by assigning a grayscale value between 0 "
    "(least intense) and 255 (most intense) for each pixel in the image.",
    "Most gel images should be scanned, saved, and digitized in grayscale mode. Color information is rarely useful "
    "for distinguishing bands, and can potentially be difficult to digitize accurately.",
    "HSB Color Intensity: This method is for digitizing color images by assigning an intensity value between 0 "
    "(least intense) and 255 (most intense) only for pixels of a similar color hue.",
    "Single Color Hue Range: This value determines the color range that will be accepted and digitized as data when "
    "using the HSB method (0 = Small color range : 100 = Large color range)."};
// Position counts here: the linear text is at index 0 and the logarithmic text with its warning at
// 2 and 3, and Topic() copies the entries index by index.
const char* const kIntensityLines[4] = {
    "Linear: Use this method for images that were scanned in standard reflective mode. Most scanners scan in "
    "reflective mode, where the light simply reflects from the surface of the sample.",
    "",
    "Logarithmic: This method may be used for film images that were scanned in a transparency mode. Transparency "
    "scanners can shine light completely through the film sample to obtain the image.",
    "This method may result in large errors in the concentration values as the pixel intensities approach "
    "saturation."};
const char* const kDirectionLines[4] = {
    "Top to Bottom: This method digitizes the image in the top to bottom direction. Use this method if the bands "
    "migrate from the top of the image to the bottom of the image.",
    "Bottom to Top: This method digitizes the image in the bottom to top direction. Use this method if the bands "
    "migrate from the bottom of the image to the top of the image.",
    "", ""};
const char* const kSaturationLines[4] = {
    "Off: This option ignores instances when multiple adjoining pixels are at the same apparent saturation value.",
    "On: This option provides a warning when multiple adjoining pixels are at the same apparent saturation value.",
    "", ""};

// The 4 in the parameter isn't checked by the compiler, since an array parameter is only a
// pointer. The loop reads four entries regardless, so a shorter table would be read past its end;
// pad it with empty strings instead.
SetupHelpTopic Topic(const char* title, const QString& picture, const char* const lines[4]) {
    SetupHelpTopic t{S(title), picture, {}};
    for (size_t i = 0; i < 4; ++i) t.lines[i] = S(lines[i]);
    return t;
}

}  // namespace

// Eight topics, of which the lane width and the ACGT sequence have no counterpart in
// SegmentPageHelpTopics(). Saturation checking is therefore at index 6 here and at index 5 there.
const QList<SetupHelpTopic>& LanePageHelpTopics() {
    static const char* const background[4] = {
        "Density Profile Subtraction: This mode uses the local minima values at the edge of each band's density "
        "profile as background. This method generally requires no additional background correction.",
        "Background Subtraction: Single Region subtracts a user defined background value from all pixels. Edge and "
        "Corners subtracts interpolated pixel values from the edges or four corners of each lane.",
        "Image Calibration: Background stretches the low end of the pixel spectrum to force the background to zero. "
        "Overall stretches the entire pixel spectrum to approximate multiple user defined values.",
        "Load Previous Image Calibration: This feature loads the image calibration values saved from a previous "
        "background or overall image calibration session."};
    static const char* const drawing[4] = {
        "Standard Mode: This method allows the user to draw each lane box individually by simply clicking and "
        "dragging the mouse cursor. The lane boxes can also be re-sized and moved individually.",
        "Clone Mode: This method duplicates the single user defined lane box at specified horizontal offsets. "
        "Re-sizing or moving any lane box will re-size and move all other lanes on the image.",
        "Lanes: This is the total number of lane boxes to be drawn on the image when using Clone Mode.  The lanes "
        "value can be adjusted from the options menu when drawing.",
        "Horizontal Spacing: This is the horizontal offset (in scanner pixel units) between lane boxes in Clone Mode. "
        "The spacing value can be adjusted from the options menu when drawing."};
    // Two texts for the two entries of LaneWidthCaptions(), in the same order; the rest is padding
    // up to the four lines Topic() reads.
    static const char* const width[4] = {
        "Variable: This option allows the lane boxes to be drawn at any user defined width. The lane box should "
        "generally encompass the width of the entire lane.",
        "Single Pixel: This option only allows lane boxes to be drawn with a width of a single scanner pixel unit. The "
        "method can be useful in reducing problems with 'smiles' or 'tilted' lanes.",
        "", ""};
    static const char* const sequence[4] = {
        "Off: This option assumes the image is a standard gel, and does not attempt to determine the base pair (ACGT) "
        "sequence for the gel.",
        "On: This option determines the base pair (ACGT) sequence for a DNA type gel based on migration distance of "
        "bands in the A, C, G, and T lanes. This method only allows a maximum of 4 lanes.",
        "", ""};
    // Picture numbers start at 1 while list positions start at 0: pic(3) gives mxset2aih3.bmp for
    // the topic at index 2. A topic inserted in the middle would need the later numbers looked at
    // as well.
    auto pic = [](int n) { return QStringLiteral("mxset2aih%1.bmp").arg(n); };
    static const QList<SetupHelpTopic> t = {
        Topic("Color Mode", pic(1), kColourLines),
        Topic("Background Correction", pic(2), background),
        Topic("Optical Intensity Calc.", pic(3), kIntensityLines),
        Topic("Scan Direction", pic(4), kDirectionLines),
        Topic("Lane Drawing Mode", pic(5), drawing),
        Topic("Lane Width", pic(6), width),
        Topic("Saturation Checking", pic(7), kSaturationLines),
        Topic("ACGT Sequence Mode", pic(8), sequence),
    };
    return t;
}

// The variant holds the addresses of GCA2 and GLDM2 rather than their values, so this one static
// object always leads to the current settings. The values are matched to the structure's fields by
// position, so both have to be reordered together.
const SegmentPageVariant& SegmentVariant() {
    static const SegmentPageVariant v{
        S("FORMSET2B"), S("Setup 2B"), S("Setup [Segments]"), S("Segment Drawing Method"), S("Segment Drawing Mode"),
        {S("mxset2aih1.bmp"), S("mxset2bih2.bmp"), S("mxset2aih3.bmp"), S("mxset2aih4.bmp"), S("mxset2bih5.bmp"),
         S("mxset2aih7.bmp")},
        &GCA2, &GLDM2, 1, 1, 3, 2};
    return v;
}

// Same layout as SegmentVariant(), but leading to GCA3 and GLDM3, so the choices for dot blots and
// segments are stored apart. Two of the pictures, at index 2 and 5, are the same files as in the
// segment variant.
const SegmentPageVariant& DotBlotVariant() {
    static const SegmentPageVariant v{
        S("FORMSET2C"), S("Setup 2C"), S("Setup [Dot Blot Segments]"), S("Dot Blot Segment Drawing Mode"),
        S("Dot Blot Drawing Mode"),
        {S("mxset2cih1.bmp"), S("mxset2cih2.bmp"), S("mxset2aih3.bmp"), S("mxset2cih4.bmp"), S("mxset2cih5.bmp"),
         S("mxset2aih7.bmp")},
        &GCA3, &GLDM3, 2, 4, 4, 3};
    return v;
}

// Returned by value because the pictures and one title depend on `v`; a static list would keep
// those of whichever page asked first. The text tables don't depend on it and can stay static.
QList<SetupHelpTopic> SegmentPageHelpTopics(const SegmentPageVariant& v) {
    // Differs from the lane page's table in its first entry, which describes no correction instead
    // of density profile subtraction, and in speaking of segments in the second. The two
    // calibration texts are repeated in both functions, so a correction belongs in both.
    static const char* const background[4] = {
        "No Background Correction: This mode accepts the intensity value of each pixel without modification. If the "
        "background in not zero (white or black), then a background correction should be used.",
        "Background Subtraction: Single Region subtracts a user defined background value from all pixels. Edge and "
        "Corners subtracts interpolated pixel values from the edges or four corners of each seg.",
        "Image Calibration: Background stretches the low end of the pixel spectrum to force the background to zero. "
        "Overall stretches the entire pixel spectrum to approximate multiple user defined values.",
        "Load Previous Image Calibration: This feature loads the image calibration values saved from a previous "
        "background or overall image calibration session."};
    static const char* const drawing[4] = {
        "Standard Mode: This method allows the user to draw each segment box individually by simply clicking and "
        "dragging the mouse cursor. The segment boxes can also be re-sized and moved individually.",
        "Clone Mode: This method duplicates the single user defined segment box at specified horizontal and vertical "
        "offsets. Re-sizing or moving any segment will re-size and move all other segments on the image.",
        "Columns/Rows: This is the total number of segment columns and rows to be drawn on the image when using "
        "Clone Mode. The number of cols/rows can be adjusted from the options menu when drawing.",
        "Horizontal/Vertical Spacing: This is the horizontal and vertical offset (in scanner pixel units) between "
        "each segment in Clone Mode. These values can be adjusted from the options menu when drawing."};
    // Topic i takes v.pictures[i], so the order here and the order of the pictures in both
    // variants must stay the same.
    QList<SetupHelpTopic> t = {
        Topic("Color Mode", v.pictures[0], kColourLines),
        Topic("Background Correction", v.pictures[1], background),
        Topic("Optical Intensity Calc.", v.pictures[2], kIntensityLines),
        Topic("Scan Direction", v.pictures[3], kDirectionLines),
        Topic("", v.pictures[4], drawing),
        Topic("Saturation Checking", v.pictures[5], kSaturationLines),
    };
    // Topic() takes its title as a plain C string, while the variant holds a ready QString, so the
    // title is filled in afterwards. The index is that of the drawing topic and has to move with
    // it if a topic is added before it.
    t[4].title = v.drawingTopic;
    return t;
}

}  // namespace pq
