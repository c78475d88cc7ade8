// The image colour type of a loaded picture: whether it looks grey, and the
// colour type code from the colour depth of the file as stored.
#pragma once

#include "common/image_rows.h"

#include <QStringList>

#include <cstdint>
#include <functional>

namespace pq {

// Image colour type codes (ICT).
enum ImageColourCode : int32_t {
    ImageFewColours = 0,  // 2 or 3 bits a pixel
    ImageLineArt = 1,     // 1 bit a pixel, or a depth nothing else takes
    ImageGreyscale = 2,   // 4 to 8 bits that look grey, or grey samples of any depth from 4
    ImageColour = 3,      // 4 to 8 bits that do not look grey, or more than 8 of colours
};

// 1 when the 100 pixels sampled along the diagonal from the top-left corner
// (one every hundredth of the width and of the height) all have three equal
// channels, else 0; a picture stored with a palette is grey when every
// palette colour its pixels use is grey, whatever the samples. Every sample is read, also after the first coloured one;
// `afterEachRead` runs after each read (the window lets events run there).
// `lastIndex` receives the sample counter's final value.
int32_t LooksGreyscale(const ImageRows& picture, const std::function<void()>& afterEachRead = {},
                       int32_t* lastIndex = nullptr);

// The extensions of every picture format the installed image readers open,
// lower case and sorted: the open dialog's "Image Types".
QStringList ImageTypeExtensions();

// ICT from the stored depth in bits per pixel and the greyscale test. A
// depth above 8 bits is a bitmap of colours, but for a picture whose
// samples are grey levels (`greySamples`): 16-bit grey is typed as grey.
int32_t ImageColourType(int32_t depth, int32_t looksGrey, bool greySamples = false);

}  // namespace pq
