// Sampling the reference colour of the data line (or the background), the
// grid-line intensity check of the intensity grid filter, and the colours
// of the set-up table's swatches.
#pragma once

#include "digitizer/engine/pixel_test.h"

#include <QString>

#include <cstdint>

namespace pq {

// What a sample of the pixel `rgb` gives for colour type `colourType` on an
// image of type `imageType`.
struct ColourSample {
    int32_t red = 0, green = 0, blue = 0;  // RGB4A..RGB6A, inverted for a grey reference
    bool setsLineColour = false;  // FC = the pixel (line art)
    bool setsBackground = false;  // BC = the pixel (all except background on line art)
    bool hasGrey = false;         // GPA = inverted red (grey reference)
    float grey = 0.0f;
    bool hasHsb = false;          // HSB4A..HSB6A (colour reference)
    Hsb hsb;
    bool whiteLine = false;         // the sample is white: the white-line note is due (once a session)
    bool possiblyNotGrey = false;   // inverted channels more than 10 apart: the greyscale warning
};
ColourSample SampleColour(int32_t rgb, int32_t colourType, int32_t imageType, int32_t white);

// The white-line note and the greyscale warning.
QString WhiteLineNote();
QString GreyscaleWarning();

// The message of the grid-line intensity check for the data-line intensity
// `data` and the grid-line intensity `grid`; empty when they suit the filter.
QString GridIntensityMessage(int32_t data, int32_t grid);

// The swatch colours of the set-up table's colour row.
struct Swatches {
    bool paint = false;      // a colour for the main swatch
    int32_t main = 0;
    bool split = false;      // the right half shows the grid-line grey
    int32_t half = 0;
    bool background = false; // the row reads "Back"
};
Swatches SwatchColours(int32_t colourType, int32_t imageType, int32_t gridFilter, int32_t red, int32_t green,
                       int32_t blue, int32_t dataIntensity, int32_t gridIntensity);

}  // namespace pq
