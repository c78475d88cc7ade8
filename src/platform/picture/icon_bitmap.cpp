#include "platform/picture/icon_bitmap.h"

#include "platform/picture/pixel_memory.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace pq {

namespace {

// The colour of pixel `x` of a stored row of `bits` bits a pixel: a
// palette's colour (an index past its end black), blue, green and red,
// or those and the alpha.
uint32_t StoredColour(const uchar* row, int x, int bits, const std::vector<QRgb>& colours) {
    switch (bits) {
    case 32: return qFromLittleEndian<quint32>(row + 4 * x);
    case 24: return 0xFF000000u | uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
    default: {
        const int perByte = 8 / bits;
        const int shift = 8 - bits * (x % perByte + 1);
        const size_t index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
        return index < colours.size() ? colours[index] : 0xFF000000u;
    }
    }
}

}  // namespace

OwnPictureRead ReadIconBitmap(const QString& path, const FileLayout& layout) {
    OwnPictureRead read;
    const BitmapRows& stored = *layout.bitmap;
    QFile file(path);
    const qint64 at = stored.at;
    const qint64 end = std::min(stored.end, file.open(QIODevice::ReadOnly) ? file.size() : 0);
    const uchar* bytes = end > at ? file.map(at, end - at) : nullptr;
    const int width = layout.extent.width(), height = layout.extent.height();
    uint32_t* pixels = PixelMemory(qint64(width) * height);
    // Rows from the bottom up.
    const qint64 rows = bytes != nullptr ? std::min<qint64>(height, (end - at) / stored.rowBytes) : 0;
    const qint64 maskAt = stored.maskAt - at;
    const qint64 maskRows = bytes != nullptr && stored.maskAt >= 0 && maskAt < end - at
                                ? std::min<qint64>(height, (end - at - maskAt) / stored.maskRowBytes)
                                : 0;
    bool alphaUsed = false;
    for (qint64 r = 0; r < rows; ++r) {
        const uchar* from = bytes + r * stored.rowBytes;
        uint32_t* to = pixels + (height - 1 - r) * qint64(width);
        for (int x = 0; x < width; ++x) {
            to[x] = StoredColour(from, x, stored.bits, stored.colours);
            alphaUsed = alphaUsed || to[x] >= 0x01000000u;
        }
    }
    // A bitmap of no mask (a BMP's) tells its palette by the colours its
    // pixels use, as the palette pictures of Qt's readers do.
    if (stored.maskAt < 0 && stored.bits <= 8) {
        read.palette = PaletteColours::Grey;
        for (qint64 i = 0, count = rows * width; i < count && read.palette == PaletteColours::Grey; ++i) {
            const uint32_t c = pixels[(height - rows) * qint64(width) + i];
            if (qRed(c) != qGreen(c) || qGreen(c) != qBlue(c)) read.palette = PaletteColours::Colour;
        }
    }
    // Under 32 bits, and in 32 bits whose alpha is 0 everywhere (a writer
    // that left it unused), the mask tells what is clear (a set bit);
    // where it is missing, opaque.
    if (stored.bits < 32 || !alphaUsed) {
        for (qint64 r = 0; r < rows; ++r) {
            const uchar* mask = r < maskRows ? bytes + maskAt + r * stored.maskRowBytes : nullptr;
            uint32_t* to = pixels + (height - 1 - r) * qint64(width);
            for (int x = 0; x < width; ++x) {
                const bool clear = mask != nullptr && (mask[x / 8] & (0x80 >> (x % 8))) != 0;
                to[x] = clear ? to[x] & 0xFFFFFFu : to[x] | 0xFF000000u;
            }
        }
    }
    // What the data does not reach is white.
    read.damaged = rows < height;
    std::fill_n(pixels, (height - rows) * qint64(width), 0xFFFFFFFFu);
    read.image = PictureOf(pixels, width, height, QImage::Format_ARGB32);
    return read;
}

}  // namespace pq
