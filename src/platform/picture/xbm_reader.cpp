/*
 * Turns the text of an XBM's array into 32-bit pixels inside the callback given to
 * ReadMappedPixels, gathering values until a row is complete and returning the number of pixels
 * written.
 */
#include "platform/picture/xbm_reader.h"

#include <algorithm>
#include <vector>

namespace pq {

namespace {

int HexDigit(uchar c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

OwnPictureRead ReadXbm(const QString& path, const XbmHeader& h) {
    OwnPictureRead read = ReadMappedPixels(
        path, int(h.width), int(h.height), [&](std::span<const uchar> bytes, uint32_t* pixels, qint64 count) {
            const auto size = qint64(bytes.size());
            const qint64 rowValues = h.rowValues();
            const quint32 mask = h.words ? 0xFFFFu : 0xFFu;
            std::vector<quint32> row;
            row.reserve(size_t(rowValues));
            qint64 filled = 0;
            // Each "0x" begins a value, as the walk counts them; the hex
            // digits after it give it, held to the values' width.
            for (qint64 i = std::min(h.dataAt, size); i + 1 < size && filled < count; ++i) {
                if (bytes[size_t(i)] != '0' || (bytes[size_t(i + 1)] != 'x' && bytes[size_t(i + 1)] != 'X')) continue;
                quint32 value = 0;
                // Masking after each digit keeps only the lowest bits, however long the number: in
                // a byte file 0x1234 gives 0x34.
                for (qint64 k = i + 2; k < size && HexDigit(bytes[size_t(k)]) >= 0; ++k)
                    value = (value << 4 | quint32(HexDigit(bytes[size_t(k)]))) & mask;
                row.push_back(value);
                // A row cut short by the file's end never gets past here, so the returned count
                // covers whole rows only.
                if (qint64(row.size()) < rowValues) continue;
                // At width 10 in bytes, pixel 9 is bit 1 of the row's second value, whose upper
                // six bits are padding.
                for (qint64 x = 0; x < h.width; ++x)
                    pixels[filled + x] = (row[size_t(x / h.valueBits())] >> (x % h.valueBits()) & 1) ? 0xFF000000u : 0xFFFFFFFFu;
                filled += h.width;
                row.clear();
            }
            return filled;
        });
    read.palette = PaletteColours::Grey;
    return read;
}

}  // namespace pq
