// The file name extensions the image loader fuzz target names its files
// with, by number: a seed's first byte picks one (modulo the count), the
// rest is the file. Fixed here, not taken from the installed readers, so
// that a seed means the same on every machine.
#pragma once

#include <array>

namespace pq::fuzz {

// The longest input the image loader's fuzz targets take, its first byte
// included (scripts/test gives it as -max_len): every seed fits in it.
// Large enough that every state a reader's codes can reach is within
// reach (image_input.h tells why 64 kB).
inline constexpr int kMaxInputBytes = 65536;

inline constexpr std::array<const char*, 17> kImageExtensions = {
    "bmp", "gif", "jpg", "png", "tif", "webp", "pbm", "pgm", "ppm",
    "xbm", "xpm", "ico", "cur", "icns", "tga", "wbmp", "mng"};

}  // namespace pq::fuzz
