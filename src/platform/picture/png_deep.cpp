#include "platform/picture/png_deep.h"

#include "platform/picture/png_io.h"
#include "platform/picture/rgb_rows.h"

#include <QFile>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <new>

namespace pq {

using decode::QuietPngError;
using decode::QuietPngWarning;
using decode::ReadPngData;

// A PNG of 16-bit colour (RGB, RGBA, grey with alpha, or RGB or grey with a
// transparent colour) decoded a row at a time straight into its 32-bit
// pixels, each sample narrowed to its nearest level on vectors
// (rgb_rows.h), so that no 64-bit copy of the whole picture is held, but
// for an interlaced one, whose passes go over every row (Qt's reader holds
// that copy too, and drops a transparent colour's transparency).
OwnPictureRead ReadDeepColourPng(const QString& path, const PngHeader& header, int maxSide) {
    OwnPictureRead read;
    read.error = QStringLiteral("The image file could not be read: the file is damaged: its picture data cannot be decoded.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = ImageReadFault(file.errorString());
        return read;
    }
    const qint64 fileSize = file.size();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietPngError, QuietPngWarning);
    if (png == nullptr) throw std::bad_alloc();
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw std::bad_alloc();
    }
    // Freed on every way out, the jump from libpng's errors included. No
    // object with a destructor lives in this frame past the jump's set-up.
    png_bytep volatile row = nullptr;
    uchar* volatile buffer = nullptr;
    const auto release = [&] {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(row);
        std::free(buffer);
        row = nullptr;
        buffer = nullptr;
    };
    if (setjmp(png_jmpbuf(png)) != 0) {
        release();
        return read;
    }
    png_set_read_fn(png, &file, ReadPngData);
    // No chunk is given more memory than the whole file holds, nor a side
    // more pixels than a picture may have.
    png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(std::max<qint64>(fileSize, 1)));
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    // A transparent colour (or grey) becomes the alpha of the pixels.
    const bool key = png_get_valid(png, info, PNG_INFO_tRNS) != 0 &&
                     (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_GRAY);
    const bool alpha = colourType == PNG_COLOR_TYPE_RGB_ALPHA || colourType == PNG_COLOR_TYPE_GRAY_ALPHA || key;
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    // libpng must see the header the walk read.
    if (png_get_bit_depth(png, info) != 16 || (colourType != PNG_COLOR_TYPE_RGB && !alpha) || colourType != header.colourType ||
        static_cast<int>(width) != header.width || static_cast<int>(height) != header.height) {
        release();
        return read;
    }
    if (key) png_set_tRNS_to_alpha(png);
    // Rows of the samples as stored (high byte first), a transparent colour
    // made the alpha after them.
    const int samples = ((colourType & PNG_COLOR_MASK_COLOR) != 0 ? 3 : 1) + (alpha ? 1 : 0);
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // An interlaced picture's passes go over all its rows: they are held whole.
    row = static_cast<png_bytep>(std::malloc(rowBytes * (interlaced ? height : 1)));
    buffer = static_cast<uchar*>(std::malloc(size_t{width} * height * 4));
    if (row == nullptr || buffer == nullptr || rowBytes != size_t{width} * size_t(samples) * 2) {
        const bool noMemory = row == nullptr || buffer == nullptr;
        release();
        if (noMemory) throw std::bad_alloc();
        return read;
    }
    for (int pass = 0; interlaced && pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row + size_t{y} * rowBytes, nullptr);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_bytep from = interlaced ? row + size_t{y} * rowBytes : row;
        if (!interlaced) png_read_row(png, from, nullptr);
        NarrowStored16Row(from, reinterpret_cast<uint32_t*>(buffer) + size_t{y} * width, static_cast<int>(width), samples);
    }
    png_read_end(png, nullptr);
    uchar* pixels = buffer;
    buffer = nullptr;
    release();
    read.error.clear();
    read.image = QImage(pixels, static_cast<int>(width), static_cast<int>(height), static_cast<qsizetype>(width) * 4,
                        alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, [](void* b) { std::free(b); }, pixels);
    return read;
}

}  // namespace pq
