// The kernel's warning and question texts, and the HSB pick's outcome.
#include "gel/engine/kernel_messages.h"
#include "gel/engine/pixel_kernel.h"
#include "platform/picture/picture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace pq {
namespace {

TEST(GelKernelMessages, Texts) {
    // The two numbers are joined to the words without spaces, so a run of 15 pixels at value 255
    // reads "Least15" and "of255".
    EXPECT_EQ(SaturationWarningText(15, 255),
              "This Image may be Saturated...  at Least15 Contiguous Pixels all Have the Same Pixel Intensity Value "
              "of255\r\rNote: Although Additional Saturated Regions May Exist in this Image, this Warning Will Not be "
              "Displayed Again for the Remainder of this Digitizing Session...");
    // The measured value 127 is not among the arguments: it agrees with a brightness of 50 percent
    // of 255, 127.5 with the fraction dropped, and not with the red value 128.
    EXPECT_EQ(HsbNormalisationQuestion({0, 100, 50}, 128, 0, 0),
              "Do You Want to Normalize to this HSB Pixel Intensity?\r\rHSB = 0,100,50     (RGB = 128,0,0)\r\r"
              "Yes - The Color Intensity of this Pixel Will be Set to the Maximum Value of 255.\r"
              "No - The Color Intensity of this Pixel Will Remain at the Measured Value of127.\r"
              "Cancel - Define a Different Color for HSB Color Mode Digitizing.");
    // Only the opening words are compared, so a change later in this text goes unnoticed here.
    EXPECT_TRUE(GreyscaleWarningText().startsWith("This Image May Contain Pixels that are not True Grayscale"));
}

// Follows one pick through both answers: the open pick yields a colour but value 0, then its hue
// becomes the reference and the answer sets the divisor. The same pixel then measures 255 after
// Yes and 127 after No.
TEST(GelKernelMessages, YesMakesThePickedPixelMeasure255) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(qRgb(128, 0, 0));
    const Picture picture(image);
    GelKernelSettings s;
    s.colourMode = 3;
    s.hueTolerance = 10;
    s.pick = 1;
    const GelReading picked = GelKernel(s).measure(picture, 2, 2);
    EXPECT_EQ(picked.value, 0) << "no intensity while the pick is open";
    ASSERT_TRUE(HsbPickHasColour(picked.hsb));
    EXPECT_FALSE(HsbPickHasColour({0, 3, 90}));
    s.pick = 0;
    s.referenceHue = picked.hsb.hue;
    s.hsbDivisor = HsbDivisorAfterAnswer(true, picked.hsb);
    EXPECT_EQ(GelKernel(s).measure(picture, 2, 2).value, 255);
    s.hsbDivisor = HsbDivisorAfterAnswer(false, picked.hsb);
    EXPECT_EQ(GelKernel(s).measure(picture, 2, 2).value, 127);
}

}  // namespace
}  // namespace pq
