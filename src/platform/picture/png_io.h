// What the libpng readers share: errors that end the reading quietly (the
// caller decides what the user is told), warnings ignored, and the file
// read through a QFile.
#pragma once

#include <QFile>

#include <png.h>

namespace pq::decode {

[[noreturn]] inline void QuietPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
inline void QuietPngWarning(png_structp, png_const_charp) {}

// Fills `data` from the QFile given as libpng's reading place; a file that
// ends first is an error.
inline void ReadPngData(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<QFile*>(png_get_io_ptr(png));
    if (file->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length))
        png_error(png, "the file ends early");
}

}  // namespace pq::decode
