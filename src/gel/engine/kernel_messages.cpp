/*
 * Builds the kernel's warning texts and the question asked after an HSB pick, and turns the answer
 * to that question into the divisor for the colour scale. The question and the divisor both start
 * from saturation times brightness, so the two must keep the same scale.
 */
#include "gel/engine/kernel_messages.h"
#include "common/text_signs.h"

#include "common/number_text.h"

#include <cmath>

namespace pq {

namespace {
}

QString GreyscaleWarningText() {
    return QStringLiteral(
        "This Image May Contain Pixels that are not True Grayscale Values. You may Wish to Exit and Convert this "
        "Image to a True 256 Grayscale Image...");
}

// No space is written before either number, so the spacing there is left to myCStr.
QString SaturationWarningText(int32_t threshold, float value) {
    return QStringLiteral("This Image may be Saturated...  at Least") + myCStr(threshold) +
           QStringLiteral(" Contiguous Pixels all Have the Same Pixel Intensity Value of") + myCStr(value) + kCr +
           kCr +
           QStringLiteral(
               "Note: Although Additional Saturated Regions May Exist in this Image, this Warning Will Not be "
               "Displayed Again for the Remainder of this Digitizing Session...");
}

QString HsbTooLittleColourText() {
    return QStringLiteral(
        "The Pixel Selected Does Not Contain Enough Color.  Select a Different HSB Color Pixel or Exit and Digitize "
        "this Image in Grayscale Intensity Mode...");
}

QString HsbNormalisationQuestion(const Hsb& hsb, int32_t red, int32_t green, int32_t blue) {
    // A product of 10000 stands for 255 and fractions are dropped: saturation 60 and brightness 50
    // give 3000, then 76.5, shown as 76.
    const double measured = std::floor(static_cast<double>(hsb.saturation * hsb.brightness) / 10000 * 255);
    const QString comma = QStringLiteral(",");
    return QStringLiteral("Do You Want to Normalize to this HSB Pixel Intensity?") + kCr + kCr +
           QStringLiteral("HSB = ") + myCStr(hsb.hue) + comma + myCStr(hsb.saturation) + comma +
           myCStr(hsb.brightness) + QStringLiteral("     (RGB = ") + myCStr(red) + comma + myCStr(green) + comma +
           myCStr(blue) + QStringLiteral(")") + kCr + kCr +
           QStringLiteral("Yes - The Color Intensity of this Pixel Will be Set to the Maximum Value of 255.") + kCr +
           QStringLiteral("No - The Color Intensity of this Pixel Will Remain at the Measured Value of") +
           myCStr(measured) + QStringLiteral(".") + kCr +
           QStringLiteral("Cancel - Define a Different Color for HSB Color Mode Digitizing.");
}

int32_t HsbDivisorAfterAnswer(bool normalise, const Hsb& reference) {
    if (!normalise) return 10000;
    const int32_t product = reference.saturation * reference.brightness;
    // The reference's own product becomes full scale, 3000 for 60 and 50. A product of 0 cannot
    // serve as a divisor, so the ordinary scale stays.
    return product == 0 ? 10000 : product;
}

}  // namespace pq
