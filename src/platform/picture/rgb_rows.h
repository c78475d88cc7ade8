// Rows of 8-bit RGB samples widened to opaque 32-bit pixels, on the widest
// vectors the machine has: the usual form of a colour TIFF.
#pragma once

#include <cstdint>

namespace pq {

// `cols` pixels of interleaved R, G, B bytes from `from` into `to` as
// 0xFFRRGGBB; the two must not overlap.
void OpaqueRgb8Row(const uint8_t* from, uint32_t* to, int cols);

}  // namespace pq
