#include "platform/picture/channel_levels.h"

#include <algorithm>

#include <cstdint>

namespace pq::decode {

// Qt's BMP reader reads a level k of a field of b bits as k * 2^(8 - b), so
// that the field's top level falls short of 255 (248 for 5 bits, 252 for 6,
// 128 for a 1-bit alpha). Each level is spread over 0 to 255 as
// round(k * 255 / (2^b - 1)), one table for each channel, in one pass over
// the picture, done for such files only.
void SpreadChannelLevels(QImage& image, const std::array<int, 4>& bits) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32) return;
    constexpr int kShift[] = {16, 8, 0, 24};  // red, green, blue, alpha
    std::array<std::array<uint32_t, 256>, 4> tables{};
    bool any = false;
    for (size_t c = 0; c < 4; ++c) {
        const int b = bits[c];
        const int shift = kShift[c];
        const uint32_t top = (1u << std::clamp(b, 1, 8)) - 1;
        for (uint32_t v = 0; v < 256; ++v) {
            const uint32_t level = b > 0 && b < 8 ? ((v >> (8 - b)) * 255 + top / 2) / top : v;
            tables[c][v] = level << shift;
        }
        any = any || (b > 0 && b < 8);
    }
    if (!any || image.isNull()) return;
    const bool alpha = image.format() == QImage::Format_ARGB32;
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint32_t p = line[x];
            const uint32_t a = alpha ? tables[3][p >> 24] : p & 0xFF000000u;
            line[x] = a | tables[0][(p >> 16) & 0xFF] | tables[1][(p >> 8) & 0xFF] | tables[2][p & 0xFF];
        }
    }
}

// Checked from the first pixel on, a picture whose alpha is used ends the
// look at once, as a rule within its first rows.
bool OpaqueWhereAlphaUnused(QImage& image) {
    if (image.format() != QImage::Format_ARGB32 || image.isNull()) return false;
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (line[x] >= 0x01000000u) return false;
    }
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] |= 0xFF000000u;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return true;
}

}  // namespace pq::decode
