#include "platform/picture/png_cut.h"

#include "platform/picture/pixel_memory.h"
#include "platform/picture/png_io.h"
#include "platform/picture/walk.h"

#include <QFile>
#include <QImage>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace pq {

namespace {

std::atomic<qint64> rowsDecoded{0};

// What one decoding of a cut PNG leaves behind, kept outside the frame that
// libpng's errors jump back to.
struct CutPngRows {
    QFile* file = nullptr;
    int maxSide = 0;
    bool header = false;  // the header was read
    bool interlaced = false;
    bool alpha = false;
    bool wide = false;    // 16-bit rows, narrowed as Qt narrows them
    bool grey = false;    // a grey picture
    int bits = 0;
    bool key = false;     // grey of 8 bits or fewer with a transparent grey
    bool palette = false;
    png_uint_32 width = 0, height = 0;
    png_uint_32 rows = 0;     // rows decoded whole
    size_t rowBytes = 0;
    uchar* row = nullptr;     // one row as libpng gives it (16-bit rows)
    uint32_t* pixels = nullptr;
    png_uint_32 heldRows = 0; // rows `pixels` has room for
    bool noMemory = false;
};

// 16-bit rows (RGBA64 or RGBX64 in the machine's byte order) into 32-bit
// ones by Qt's own conversion, as Qt converts a whole 16-bit picture.
bool NarrowRow(const uchar* from, uint32_t width, bool alpha, uint32_t* to) {
    const QImage wide(from, int(width), 1, qsizetype(width) * 8, alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    const QImage narrow = wide.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (narrow.isNull()) return false;
    std::memcpy(to, narrow.constScanLine(0), size_t(width) * 4);
    return true;
}

// Room in `out.pixels` for `rows` rows; false, and no memory noted, where
// there is none. Large blocks grow in place (their pages are mapped anew,
// not copied).
bool HoldRows(CutPngRows& out, png_uint_32 rows) {
    void* grown = std::realloc(out.pixels, size_t(out.width) * rows * 4);
    if (grown == nullptr) {
        out.noMemory = true;
        return false;
    }
    out.pixels = static_cast<uint32_t*>(grown);
    out.heldRows = rows;
    return true;
}

// Whether the compressed data of an interlaced PNG of `header` holds every
// pass whole: by the most its bytes can give, then the data inflated and
// only counted, no row of it unfiltered or kept.
bool InterlacedDataWhole(QFile& file, const PngHeader& header) {
    const int channels = walk::PngChannels(header.colourType);
    if (channels == 0 || header.width <= 0 || header.height <= 0) return false;
    // The bytes of the seven passes' rows, each with its filter byte.
    static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 needed = 0;
    for (const auto& [x0, y0, dx, dy] : kPasses) {
        const qint64 cols = header.width > x0 ? (qint64(header.width) - x0 + dx - 1) / dx : 0;
        const qint64 rows = header.height > y0 ? (qint64(header.height) - y0 + dy - 1) / dy : 0;
        if (cols > 0 && rows > 0) needed += rows * (1 + (cols * channels * header.bits + 7) / 8);
    }
    // Deflate gives at most 1032 bytes for a byte held: data that cannot
    // hold every pass needs no inflating.
    qint64 held = 0;
    for (const auto& part : header.data) held += part.second;
    if (held > (qint64{1} << 52) / 1032 || held * 1032 < needed) return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    std::vector<Bytef> in(size_t{1} << 16), out(size_t{1} << 20);
    qint64 counted = 0;
    int status = Z_OK;
    for (const auto& [at, length] : header.data) {
        if (!file.seek(at)) break;
        for (qint64 left = length; left > 0 && status == Z_OK && counted < needed;) {
            const qint64 got = file.read(reinterpret_cast<char*>(in.data()), std::min<qint64>(left, qint64(in.size())));
            if (got <= 0) {
                left = 0;
                break;
            }
            left -= got;
            stream.next_in = in.data();
            stream.avail_in = uInt(got);
            while (stream.avail_in > 0 && status == Z_OK && counted < needed) {
                stream.next_out = out.data();
                stream.avail_out = uInt(out.size());
                status = inflate(&stream, Z_NO_FLUSH);
                counted += qint64(out.size() - stream.avail_out);
                if (status == Z_BUF_ERROR) status = Z_OK;  // no progress for want of input: the next chunk
                if (stream.avail_out == out.size() && stream.avail_in > 0 && status == Z_OK) break;
            }
        }
        if (status != Z_OK || counted >= needed) break;
    }
    inflateEnd(&stream);
    return counted >= needed;
}

// Decodes rows into `out` until the data ends; libpng's error on the cut
// data jumps back here and ends the decoding with the rows so far.
void DecodeCutPng(CutPngRows& out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, decode::QuietPngError, decode::QuietPngWarning);
    if (png == nullptr) return;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return;
    }
    // No object with a destructor lives in this frame past the jump's set-up.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    png_set_read_fn(png, out.file, decode::ReadPngData);
    png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(std::max<qint64>(out.file->size(), 1)));
    png_set_user_limits(png, static_cast<png_uint_32>(out.maxSide), static_cast<png_uint_32>(out.maxSide));
    // A bad check sum on the last chunk read is what a cut leaves: the data
    // is taken as it stands.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    // The data is read in small pieces: a piece that runs past the file's
    // end is lost whole, with the rows it would have finished.
    png_set_compression_buffer_size(png, 64);
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    out.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    const int colourType = png_get_color_type(png, info);
    const int bits = png_get_bit_depth(png, info);
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    out.alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparent;
    out.wide = bits == 16;
    out.palette = colourType == PNG_COLOR_TYPE_PALETTE;
    out.grey = (colourType & PNG_COLOR_MASK_COLOR) == 0;
    out.bits = bits;
    out.key = out.grey && transparent && bits <= 8;
    out.header = true;
    const int passes = out.interlaced ? png_set_interlace_handling(png) : 1;
    // Every kind as four channels: palettes, low grey depths and the
    // transparent colour expanded, grey spread over the three colours.
    png_set_expand(png);
    if (out.grey) png_set_gray_to_rgb(png);
    if (out.wide) {
        if (!out.alpha) png_set_filler(png, 0xFFFF, PNG_FILLER_AFTER);
        if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) png_set_swap(png);
    } else if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        png_set_bgr(png);  // bytes B, G, R, A: the word 0xAARRGGBB
        if (!out.alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);  // bytes A, R, G, B
        if (!out.alpha) png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    png_read_update_info(png, info);
    out.rowBytes = png_get_rowbytes(png, info);
    const size_t pixelBytes = out.wide ? 8 : 4;
    if (out.rowBytes != size_t(out.width) * pixelBytes) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    // 16-bit rows come one at a time, or, interlaced, all of them: each
    // pass adds its pixels to the rows the earlier ones began.
    if (out.wide) out.row = static_cast<uchar*>(std::malloc(out.rowBytes * (out.interlaced ? out.height : 1)));
    if (out.wide && out.row == nullptr) {
        out.noMemory = true;
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    if (out.interlaced) {
        // Each pass adds its pixels to the rows the earlier ones began. An
        // interlaced picture is read only whole (as when just its end chunk
        // is missing): its passes hold no whole row before their last.
        if (!HoldRows(out, out.height)) {
            png_destroy_read_struct(&png, &info, nullptr);
            return;
        }
        const auto rowAt = [&](png_uint_32 y) {
            return out.wide ? out.row + size_t(y) * out.rowBytes : reinterpret_cast<png_bytep>(out.pixels + size_t(y) * out.width);
        };
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < out.height; ++y) png_read_row(png, rowAt(y), nullptr), ++rowsDecoded;
        for (png_uint_32 y = 0; y < out.height && out.wide; ++y)
            if (!NarrowRow(rowAt(y), out.width, out.alpha, out.pixels + size_t(y) * out.width)) {
                out.noMemory = true;
                png_destroy_read_struct(&png, &info, nullptr);
                return;
            }
        out.rows = out.height;
    } else {
        // The picture's memory grows with the rows decoded: data that ends
        // or fails early never costs the whole picture.
        const png_uint_32 first = std::clamp<png_uint_32>(png_uint_32((size_t{1} << 20) / (size_t(out.width) * 4)), 1, out.height);
        for (png_uint_32 y = 0; y < out.height; ++y) {
            if (y == out.heldRows && !HoldRows(out, y == 0 ? first : std::min(out.height, std::max(y, out.heldRows * 2)))) break;
            uint32_t* line = out.pixels + size_t(y) * out.width;
            png_read_row(png, out.wide ? out.row : reinterpret_cast<png_bytep>(line), nullptr);
            ++rowsDecoded;
            if (out.wide && !NarrowRow(out.row, out.width, out.alpha, line)) break;
            out.rows = y + 1;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
}

}  // namespace

qint64 CutPngRowsDecoded() { return rowsDecoded.load(); }

OwnPictureRead ReadCutPng(const QString& path, const PngHeader& header, int maxSide) {
    OwnPictureRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = ImageReadFault(file.errorString());
        return read;
    }
    const auto refuse = [&](const QString& why) {
        read.error = QStringLiteral("The image file could not be read: the file is damaged: %1").arg(why);
        return read;
    };
    const QString interlacedCut = QStringLiteral("it ends inside its interlaced picture data, whose passes over the picture "
                                                 "hold no whole rows before their last.");
    // An interlaced picture is decoded only where its data holds every
    // pass whole (its end chunk alone missing), as its data tells inflated.
    if (header.interlaced && !InterlacedDataWhole(file, header)) return refuse(interlacedCut);
    if (!file.seek(0)) return refuse(QStringLiteral("its picture data cannot be decoded."));
    CutPngRows rows;
    rows.file = &file;
    rows.maxSide = maxSide;
    DecodeCutPng(rows);
    std::free(rows.row);
    rows.row = nullptr;
    if (rows.noMemory) {
        std::free(rows.pixels);
        throw std::bad_alloc();
    }
    const auto refuseRows = [&](const QString& why) {
        std::free(rows.pixels);
        rows.pixels = nullptr;
        return refuse(why);
    };
    if (rows.interlaced && rows.rows < rows.height) return refuseRows(interlacedCut);
    if (!rows.header || rows.pixels == nullptr) return refuseRows(QStringLiteral("its picture data cannot be decoded."));
    // Rows that fill less than a quarter of the picture are damage, not a
    // picture, as for every format.
    if (rows.rows == 0) return refuseRows(QStringLiteral("its picture data cannot be decoded."));
    if (qint64(rows.rows) * 4 < qint64(rows.height))
        return refuseRows(QStringLiteral("the rows its data decodes fill %1 of its %2 × %3 pixels, less than a quarter.")
                          .arg(qint64(rows.rows) * rows.width)
                          .arg(rows.width)
                          .arg(rows.height));
    if (rows.heldRows < rows.height && !HoldRows(rows, rows.height)) {
        std::free(rows.pixels);
        throw std::bad_alloc();
    }
    const size_t count = size_t(rows.width) * rows.height;
    const size_t done = size_t(rows.width) * rows.rows;
    std::fill(rows.pixels + done, rows.pixels + count, 0xFFFFFFFFu);
    read.damaged = rows.rows < rows.height;
    // As Qt's reader holds them: grey of fewer than 8 bits, or with a
    // transparent grey, with a palette of greys (the transparent one clear
    // black), 8 and 16-bit grey without one.
    if (rows.grey && rows.key) {
        read.palette = PaletteColours::Grey;
        for (size_t i = 0; i < done; ++i)
            if ((rows.pixels[i] >> 24) == 0) rows.pixels[i] = 0;
    } else if (rows.grey && rows.bits < 8 && !rows.alpha) {
        read.palette = PaletteColours::Grey;
    } else if (rows.palette) {
        read.palette = PaletteColours::Grey;
        for (size_t i = 0; i < done && read.palette == PaletteColours::Grey; ++i) {
            const QRgb c = rows.pixels[i];
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) read.palette = PaletteColours::Colour;
        }
    }
    uint32_t* pixels = rows.pixels;
    read.image = QImage(reinterpret_cast<uchar*>(pixels), int(rows.width), int(rows.height), qsizetype(rows.width) * 4,
                        rows.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, [](void* p) { std::free(p); },
                        pixels);
    return read;
}

}  // namespace pq
