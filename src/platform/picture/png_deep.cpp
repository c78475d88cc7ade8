#include "platform/picture/png_deep.h"

#include "platform/picture/png_io.h"

#include <QFile>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>

namespace pq {

using decode::QuietPngError;
using decode::QuietPngWarning;
using decode::ReadPngData;

namespace {

// Rows of 16-bit colour (RGBA64 or RGBX64, in the machine's byte order)
// converted as Qt converts a whole picture, into 32-bit rows `stride`
// bytes apart. False when Qt could not convert them.
bool Narrow(const uchar* band, int width, int rows, bool alpha, uchar* to, size_t stride) {
    const QImage wide(band, width, rows, static_cast<qsizetype>(width) * 8,
                      alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    const QImage narrow = wide.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (narrow.isNull()) return false;
    for (int y = 0; y < rows; ++y)
        std::memcpy(to + static_cast<size_t>(y) * stride, narrow.constScanLine(y), static_cast<size_t>(width) * 4);
    return true;
}

}  // namespace

// A PNG of 16-bit colour (RGB, RGBA, grey with alpha, or RGB or grey with a
// transparent colour) decoded straight into its 32-bit pixels, the same
// pixels Qt's conversion gives (its own conversion, a band of rows at a
// time), so that no 64-bit copy of the whole picture is held, but for an
// interlaced one, whose passes go over every row (Qt's reader holds that
// copy too, and drops a transparent colour's transparency).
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
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    // Rows read as Qt holds 16-bit colour: four channels in the machine's byte order.
    if (!alpha) png_set_filler(png, 0xFFFF, PNG_FILLER_AFTER);
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) png_set_swap(png);
    const int passes = interlaced ? png_set_interlace_handling(png) : 1;
    png_read_update_info(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // A band of rows: few enough to stay small beside the picture, enough
    // that Qt's conversion runs over long stretches. An interlaced
    // picture's passes go over all its rows: they are held whole.
    const png_uint_32 bandRows = std::clamp<png_uint_32>(png_uint_32((size_t{4} << 20) / (size_t{width} * 8)), 1, 64);
    row = static_cast<png_bytep>(std::malloc(size_t{width} * 8 * (interlaced ? height : bandRows)));
    buffer = static_cast<uchar*>(std::malloc(size_t{width} * height * 4));
    if (row == nullptr || buffer == nullptr || rowBytes != size_t{width} * 8) {
        const bool noMemory = row == nullptr || buffer == nullptr;
        release();
        if (noMemory) throw std::bad_alloc();
        return read;
    }
    for (int pass = 0; interlaced && pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row + size_t{y} * rowBytes, nullptr);
    for (png_uint_32 y = 0; y < height; y += bandRows) {
        const png_uint_32 rows = std::min(bandRows, height - y);
        png_bytep band = interlaced ? row + size_t{y} * rowBytes : row;
        for (png_uint_32 k = 0; k < rows && !interlaced; ++k) png_read_row(png, row + size_t{k} * rowBytes, nullptr);
        if (!Narrow(band, static_cast<int>(width), static_cast<int>(rows), alpha, buffer + size_t{y} * width * 4,
                    size_t{width} * 4)) {
            release();
            throw std::bad_alloc();
        }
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
