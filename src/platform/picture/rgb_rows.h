// Rows of samples turned into 32-bit pixels on the widest vectors the
// machine has: 8-bit RGB and grey widened (the usual forms of a TIFF), and
// 16-bit grey, grey with alpha, RGB and RGBA narrowed (TIFF, PNG and PNM).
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

// A 16-bit sample narrowed to 8 bits with rounding, as every 16-bit
// reader here narrows (the nearest level, v * 255 / 65535 rounded).
// (v * 255 + 32895) >> 16 is (v * 255 + 32767) / 65535 for every 16-bit v,
// without the division.
inline uint32_t Narrow16(uint32_t v) { return (v * 255 + 32895) >> 16; }

// `cols` pixels of `samples` interleaved 16-bit samples each, in the
// machine's byte order, from `from` into `to`: 1 grey, 2 grey and alpha,
// 3 R, G, B, 4 R, G, B, A. Each sample is narrowed as Narrow16 narrows,
// grey then turned over (255 - v) where `whiteIsZero`; a pixel without
// alpha is opaque. The two must not overlap.
void Narrow16Row(const uint16_t* from, uint32_t* to, int cols, int samples, bool whiteIsZero);

// The same for samples stored high byte first (as PNG and PNM store them),
// from any byte on.
void NarrowStored16Row(const uint8_t* from, uint32_t* to, int cols, int samples);

}  // namespace pq
