// GIFs laid out as ordinary encoders lay them out, for the load's
// benchmarks and for counting its instructions by hand (pqloadpeak gifs):
// photos dithered to 256 or 16 colours and line art (a plot: grid, axes,
// curves, labels) in 2, 4, 8 or 16, of 1000 x 800, 4000 x 3000 and
// 8000 x 8000 pixels (and two small ones), their rows interlaced or not,
// coded with the table cleared the three ways encoders clear it; a photo
// coded a pixel a code, as some writers code it; and photos of a camera's
// grain and plots with the code sizes, sub-blocks and full tables of three
// common kinds of encoder.
#pragma once

#include "gif_writer.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pq::encoder_gifs {

struct EncoderGif {
    const char* name;
    QSize size;
    bool photo;  // a photo, or line art
    int colours;
    gif::FullTable full;
    bool interlaced;
    bool literal = false;  // a pixel a code
    // The code size, sub-blocks and full table as a given encoder writes
    // them (encoders that lay their files out alike otherwise).
    gif::CodeLayout layout = {};
    // The photo's grain, in levels either way of its light (more grain,
    // shorter strings: a camera's photo, dithered to an adaptive palette,
    // codes two to three pixels a code).
    int grain = 24;
};

// The code layouts of three kinds of encoder, and the grain of a camera's
// photo as they code it (about two pixels a code).
inline constexpr gif::CodeLayout kModule{8, 255, 4096}, kSuite{0, 254, 4096}, kOptimiser{0, 255, 4093};
inline constexpr int kCamera = 44;

inline const std::array<EncoderGif, 21>& All() {
    using gif::FullTable;
    static const std::array<EncoderGif, 21> kAll{{
        {"photo-256-1000x800", {1000, 800}, true, 256, FullTable::ClearWhenFull, false},
        {"photo-256-1000x800-interlaced", {1000, 800}, true, 256, FullTable::ClearBefore, true},
        {"photo-256-1000x800-deferred", {1000, 800}, true, 256, FullTable::Defer, false},
        {"photo-16-1000x800", {1000, 800}, true, 16, FullTable::ClearWhenFull, false},
        {"photo-256-4000x3000", {4000, 3000}, true, 256, FullTable::ClearWhenFull, false},
        {"photo-16-4000x3000-deferred-interlaced", {4000, 3000}, true, 16, FullTable::Defer, true},
        {"lines-2-1000x800", {1000, 800}, false, 2, FullTable::ClearWhenFull, false},
        {"lines-16-1000x800-deferred", {1000, 800}, false, 16, FullTable::Defer, false},
        {"lines-4-4000x3000-interlaced", {4000, 3000}, false, 4, FullTable::ClearBefore, true},
        {"lines-16-4000x3000", {4000, 3000}, false, 16, FullTable::ClearWhenFull, false},
        {"photo-256-160x120", {160, 120}, true, 256, FullTable::ClearWhenFull, false},
        {"lines-4-64x48", {64, 48}, false, 4, FullTable::ClearBefore, false},
        {"photo-256-4000x3000-literal", {4000, 3000}, true, 256, FullTable::ClearBefore, false, true},
        // As a scripting language's imaging module writes them: rows
        // interlaced, the code size 8 whatever the colours, the table
        // cleared once full, sub-blocks of 255 bytes.
        {"module-photo-256-4000x3000-interlaced", {4000, 3000}, true, 256, FullTable::ClearWhenFull, true, false, kModule, kCamera},
        {"module-lines-16-4000x3000-interlaced", {4000, 3000}, false, 16, FullTable::ClearWhenFull, true, false, kModule},
        {"module-photo-256-8000x8000-interlaced", {8000, 8000}, true, 256, FullTable::ClearWhenFull, true, false, kModule, kCamera},
        // As an image suite's converter writes them: the fewest bits, the
        // table cleared once full, sub-blocks of 254 bytes.
        {"suite-photo-256-4000x3000", {4000, 3000}, true, 256, FullTable::ClearWhenFull, false, false, kSuite, kCamera},
        {"suite-lines-8-4000x3000", {4000, 3000}, false, 8, FullTable::ClearWhenFull, false, false, kSuite},
        {"suite-lines-8-8000x8000", {8000, 8000}, false, 8, FullTable::ClearWhenFull, false, false, kSuite},
        // As a GIF optimiser writes them: the fewest bits, the table
        // cleared at 4093 entries, sub-blocks of 255 bytes.
        {"optimiser-photo-256-4000x3000", {4000, 3000}, true, 256, FullTable::ClearWhenFull, false, false, kOptimiser, kCamera},
        {"optimiser-lines-8-4000x3000", {4000, 3000}, false, 8, FullTable::ClearWhenFull, false, false, kOptimiser},
    }};
    return kAll;
}

// A small hash of a place, for the photo's grain.
inline int Grain(int x, int y) {
    uint32_t h = uint32_t(x) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return int(h & 15) - 8;
}

// A scene of soft light (sky, hills, a textured ground) with grain, the
// same at every size, dithered (Floyd-Steinberg) to a colour cube of
// 6 x 7 x 6 levels, or of 2 x 4 x 2 for 16 colours.
inline QImage Photo(QSize size, int colours, int grain = 24) {
    const int levels[3] = {colours > 16 ? 6 : 2, colours > 16 ? 7 : 4, colours > 16 ? 6 : 2};
    QImage image(size, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int r = 0; r < levels[0]; ++r)
        for (int g = 0; g < levels[1]; ++g)
            for (int b = 0; b < levels[2]; ++b)
                table.append(qRgb(r * 255 / (levels[0] - 1), g * 255 / (levels[1] - 1), b * 255 / (levels[2] - 1)));
    image.setColorTable(table);
    const int w = size.width(), h = size.height();
    // The error carried to this row and the next, a channel at a time.
    std::vector<float> here(size_t(w + 2) * 3, 0.0f), below(size_t(w + 2) * 3, 0.0f);
    for (int y = 0; y < h; ++y) {
        uchar* line = image.scanLine(y);
        const double v = double(y) / h;
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w;
            const double hill = 0.55 + 0.08 * std::sin(u * 9.0) + 0.04 * std::sin(u * 23.0 + 1.0);
            double rgb[3];
            if (v < hill) {  // sky, lighter towards the hills
                rgb[0] = 90 + 120 * v;
                rgb[1] = 140 + 90 * v;
                rgb[2] = 230 - 40 * v + 10 * std::sin(u * 5.0 + v * 7.0);
            } else {  // ground: fields of texture
                const double t = std::sin(u * 140.0) * std::sin(v * 110.0) + 0.5 * std::sin((u + v) * 300.0);
                rgb[0] = 80 + 50 * t + 60 * (v - hill);
                rgb[1] = 120 + 40 * t - 30 * (v - hill);
                rgb[2] = 50 + 20 * t;
            }
            int index = 0;
            for (int c = 0; c < 3; ++c) {
                const float want = float(rgb[c] + grain * Grain(x, y + c * 7919) / 8) + here[size_t(x + 1) * 3 + c];
                const int step = 255 / (levels[c] - 1);
                const int level = std::clamp(int(std::lround(want / float(step))), 0, levels[c] - 1);
                const float error = want - float(level * step);
                here[size_t(x + 2) * 3 + c] += error * 7 / 16;
                below[size_t(x) * 3 + c] += error * 3 / 16;
                below[size_t(x + 1) * 3 + c] += error * 5 / 16;
                below[size_t(x + 2) * 3 + c] += error / 16;
                index = index * levels[c] + level;
            }
            line[x] = uchar(index);
        }
        std::swap(here, below);
        std::fill(below.begin(), below.end(), 0.0f);
    }
    return image;
}

// A plot on white: a light grid, black axes with ticks, curves two pixels
// wide in the other colours, and blocks of label "text" by the axes.
inline QImage LineArt(QSize size, int colours) {
    QImage image(size, QImage::Format_Indexed8);
    QList<QRgb> table{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    for (int i = 2; i < colours; ++i) table.append(qRgb((i * 97) % 256, (i * 57 + 80) % 256, (i * 151 + 30) % 256));
    image.setColorTable(table);
    image.fill(0);
    const int w = size.width(), h = size.height();
    const auto set = [&](int x, int y, int c) {
        if (x >= 0 && y >= 0 && x < w && y < h) image.scanLine(y)[x] = uchar(c);
    };
    const int left = w / 10, bottom = h - h / 10, grid = colours > 2 ? 2 % colours : 1;
    for (int k = 1; k < 10; ++k) {
        for (int y = 0; y < bottom; y += 2) set(left + k * (w - left) / 10, y, grid);
        for (int x = left; x < w; x += 2) set(x, k * bottom / 10, grid);
    }
    for (int y = 0; y <= bottom; ++y) set(left, y, 1);
    for (int x = left; x < w; ++x) set(x, bottom, 1);
    for (int k = 0; k <= 20; ++k) {
        for (int t = 0; t < h / 80; ++t) set(left + k * (w - left) / 20, bottom + t, 1);
        // A label under each tick: a small block of pseudo-text.
        for (int y = bottom + h / 40; y < bottom + h / 40 + h / 100; ++y)
            for (int x = left + k * (w - left) / 20 - w / 120; x < left + k * (w - left) / 20 + w / 120; ++x)
                if (Grain(x / 2, y / 2) > 0) set(x, y, 1);
    }
    const int curves = std::max(1, std::min(colours - 2, 5));
    for (int c = 0; c < curves; ++c) {
        const int colour = colours > 2 ? 2 + (c + 1) % (colours - 2) : 1;
        int lastY = -1;
        for (int x = left; x < w; ++x) {
            const double u = double(x - left) / (w - left);
            const int y = int(bottom * (0.5 + 0.4 * std::sin(u * (3 + 2 * c) + c) * std::exp(-u * c * 0.3)));
            const int from = lastY < 0 ? y : std::min(y, lastY), to = lastY < 0 ? y : std::max(y, lastY);
            for (int yy = from; yy <= to; ++yy)
                for (int t = 0; t < 2; ++t) set(x, yy + t, colour);
            lastY = y;
        }
    }
    return image;
}

inline QByteArray Bytes(const EncoderGif& g) {
    const QImage picture = g.photo ? Photo(g.size, g.colours, g.grain) : LineArt(g.size, g.colours);
    return gif::EncodedFile(picture, g.full, g.interlaced, g.literal, -1, g.layout);
}

}  // namespace pq::encoder_gifs
