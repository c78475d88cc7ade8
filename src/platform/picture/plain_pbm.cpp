/*
 * Decodes the digits after the header into opaque black or white words, one per pixel, and reports
 * to ReadMappedPixels how many it filled.
 */
#include "platform/picture/plain_pbm.h"

#include "platform/picture/pixel_memory.h"

#include <QFile>

#include <algorithm>

namespace pq {

OwnPictureRead ReadPlainPbm(const QString& path, const PnmHeader& h) {
    OwnPictureRead read = ReadMappedPixels(
        path, int(h.width), int(h.height), [&](std::span<const uchar> bytes, uint32_t* pixels, qint64 count) {
            const auto size = qint64(bytes.size());
            // Keeps the length passed on from going negative: a header end of 20 in 12 bytes gives
            // 12, leaving 0.
            const qint64 from = std::min(h.end, size);
            qint64 filled = 0;
            PlainBits bits;
            bits.feed(reinterpret_cast<const char*>(bytes.data()) + from, size - from, [&](bool black) {
                pixels[filled++] = black ? 0xFF000000u : 0xFFFFFFFFu;
                return filled < count;
            });
            return filled;
        });
    read.palette = PaletteColours::Grey;
    return read;
}

}  // namespace pq
