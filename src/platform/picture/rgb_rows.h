// Rows of 8-bit RGB and grey samples widened to opaque 32-bit pixels, on
// the widest vectors the machine has: the usual forms of a TIFF.
#pragma once

#include <cstdint>

namespace pq {

// `cols` pixels of interleaved R, G, B bytes from `from` into `to` as
// 0xFFRRGGBB; the two must not overlap.
void OpaqueRgb8Row(const uint8_t* from, uint32_t* to, int cols);

// `cols` pixels of grey bytes from `from` into `to` as 0xFFvvvvvv, each
// byte first turned over (255 - v) where `whiteIsZero`; the two must not
// overlap.
void OpaqueGrey8Row(const uint8_t* from, uint32_t* to, int cols, bool whiteIsZero);

}  // namespace pq
