// The levels of a BMP's bit fields as Qt's reader leaves them, made right
// after decoding.
#pragma once

#include <QImage>

#include <array>

namespace pq::decode {

// The levels of a BMP's fields of fewer than 8 bits (`bits`: red, green,
// blue and alpha, as the structure walk counts them) spread over 0 to 255,
// in place.
void SpreadChannelLevels(QImage& image, const std::array<int, 4>& bits);

// A picture whose alpha is 0 in every pixel: its file left the alpha field
// unused (as many BMP writers do), and the picture is opaque. True when it
// was made so.
bool OpaqueWhereAlphaUnused(QImage& image);

}  // namespace pq::decode
