/*
 * Interprets a colour picked from the image as data line or background, words the cautions about
 * poor choices, and works out the colours of the swatches that show the choice. SampleColour and
 * SwatchColours both branch on BranchOf, so the same colour type and image type lead to matching
 * treatment. In the grey branch SampleColour gives inverted channels, and SwatchColours expects
 * them that way.
 */
#include "digitizer/engine/colour_sampling.h"

#include "common/number_text.h"

#include <QChar>

#include <algorithm>
#include <cstdlib>

namespace pq {

namespace {

// Clamping keeps an out-of-range channel from spilling into its neighbour's bits: (300, -5, 16)
// becomes 0xFF0010.
int32_t Rgb(int32_t r, int32_t g, int32_t b) {
    return std::clamp(r, 0, 255) << 16 | std::clamp(g, 0, 255) << 8 | std::clamp(b, 0, 255);
}
int32_t Grey(int32_t v) { return Rgb(v, v, v); }

}  // namespace

ColourSample SampleColour(int32_t rgb, int32_t colourType, int32_t imageType, int32_t white) {
    ColourSample s;
    s.red = RedOf(static_cast<uint32_t>(rgb));
    s.green = GreenOf(static_cast<uint32_t>(rgb));
    s.blue = BlueOf(static_cast<uint32_t>(rgb));
    // Colour type 4 means the picked colour is the background, so none of the branches then
    // reports a white line.
    const bool allExceptBackground = colourType == 4;
    switch (BranchOf(colourType, imageType)) {
    case ColourBranch::LineArt:
        s.setsLineColour = !allExceptBackground;
        s.setsBackground = allExceptBackground;
        // Compares the whole integer, so the bits above red must match in both numbers too.
        s.whiteLine = !allExceptBackground && rgb == white;
        break;
    case ColourBranch::Grey: {
        s.red = Inverted(s.red);
        s.green = Inverted(s.green);
        s.blue = Inverted(s.blue);
        s.hasGrey = true;
        // Red alone stands for the grey level; the test below warns when the channels differ too
        // much for that. Channels of 120, 125 and 131 are flagged, as 131 - 120 = 11 exceeds 10.
        s.grey = static_cast<float>(s.red);
        s.possiblyNotGrey =
            std::abs(s.red - s.green) > 10 || std::abs(s.red - s.blue) > 10 || std::abs(s.green - s.blue) > 10;
        s.whiteLine = !allExceptBackground && s.grey == 0;
        break;
    }
    case ColourBranch::Colour:
        s.hasHsb = true;
        s.hsb = ToHsb(s.red, s.green, s.blue);
        s.whiteLine = !allExceptBackground && (s.hsb.hue == 0 || s.hsb.hue == 180) && s.hsb.saturation == 0 &&
                      s.hsb.brightness == 100;
        break;
    case ColourBranch::None: break;
    }
    return s;
}

QString WhiteLineNote() {
    const QString cr(QChar(13));
    return QStringLiteral("Caution: The Color Selected for the Data Line is White. If the Data Line is not White, "
                          "then the Data Line Color Should be Re-Defined...") +
           cr + cr +
           QStringLiteral("Note: The Selected Data Line Color is Displayed in the Value Box of the Setup Grid on the "
                          "Right Side of the Screen.");
}

QString GreyscaleWarning() {
    return QStringLiteral("This image is possibly not grayscale. You may wish to exit and change settings...");
}

QString GridIntensityMessage(int32_t data, int32_t grid) {
    const QString cr(QChar(13));
    const QString wontWork = QStringLiteral("The Intensity Grid Filter Will Not Work Properly...");
    if (data == grid) return QStringLiteral("The Data Line and Grid Line Have the Same Intensity.") + cr + wontWork;
    if (data < grid) return QStringLiteral("The Data Line Intensity is Less than the Grid Line Intensity.") + cr + wontWork;
    // Must precede the division below. Equal and smaller data intensities have already returned,
    // so data is above grid from here on.
    if (grid == 0) return QStringLiteral("The Grid Line Intensity Cannot be Zero.") + cr + wontWork;
    const double ratio = static_cast<double>(data) / grid;
    if (ratio < 1.2)
        return QStringLiteral("The Intensity Ratio Between the Data Line and the Grid Line is ") + myCStr(ratio) +
               QStringLiteral(".") + cr + cr +
               QStringLiteral("This Intensity Ratio May Not be Sufficient for the Intensity Grid Filter to Work "
                              "Properly...");
    // Catches dark pairs whose ratio looks good: 60 against 40 gives 1.5, but only 20 apart. An
    // empty result means there is nothing to warn about.
    if (data - grid < 25)
        return QStringLiteral("The Intensity Difference Between the Data Line and the Grid Line is ") +
               myCStr(data - grid) + QStringLiteral(".") + cr + cr +
               QStringLiteral("This Intensity Difference May Not be Sufficient for the Intensity Grid Filter to "
                              "Work Properly...");
    return {};
}

Swatches SwatchColours(int32_t colourType, int32_t imageType, int32_t gridFilter, int32_t red, int32_t green,
                       int32_t blue, int32_t dataIntensity, int32_t gridIntensity) {
    Swatches s;
    s.background = colourType == 4;
    switch (BranchOf(colourType, imageType)) {
    case ColourBranch::LineArt:
    case ColourBranch::Colour:
        s.paint = true;
        s.main = Rgb(red, green, blue);
        break;
    case ColourBranch::Grey:
        s.paint = true;
        if (gridFilter == 2) {
            // Intensity runs against brightness, so a data intensity of 200 is painted as grey 55.
            // With this filter the swatch is split to show the grid line's grey beside it.
            s.main = Grey(255 - dataIntensity);
            s.split = true;
            s.half = Grey(255 - gridIntensity);
        } else {
            // Turns the inverted channels back for display.
            s.main = Rgb(255 - red, 255 - green, 255 - blue);
        }
        break;
    case ColourBranch::None: break;
    }
    return s;
}

}  // namespace pq
