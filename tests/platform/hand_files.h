// PNG, PBM, PGM and PPM files written by hand, every sample from a
// formula, so that a test knows each pixel a reader should give.
#pragma once

#include "picture_steps_fixtures.h"
#include "png_writer.h"
#include "pnm_writer.h"

#include <QByteArray>

namespace pq::hand {

// Levels that differ from pixel to pixel and from row to row, with no
// pattern for a compressor to find: a PNG's data then comes row by row.
inline int CutLevel(int x, int y, int k, int top) {
    quint32 h = quint32(x) * 2654435761u ^ quint32(y) * 40503u ^ quint32(k) * 977u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return int(h % quint32(top + 1));
}

// A PNG written by hand: `colourType` and `bits` as the format numbers them,
// every sample from CutLevel (palette indices into `palette`), the data in
// IDAT chunks of `chunkBytes`; Adam7 interlaced where asked.
inline QByteArray HandPng(int width, int height, int colourType, int bits, const QByteArray& extra = {},
                   bool interlaced = false, qsizetype chunkBytes = 1 << 12) {
    const int top = colourType == 3 ? 15 : (1 << bits) - 1;
    QByteArray before;
    if (colourType == 3) {
        QByteArray colours;
        for (int i = 0; i <= top; ++i) colours.append(char(i * 16)).append(char(255 - i * 9)).append(char(i * 7));
        before = png::Chunk("PLTE", colours);
    }
    return png::File(
        width, height, colourType, bits, [top](int x, int y, int k) { return CutLevel(x, y, k, top); },
        before + extra, interlaced, chunkBytes);
}

// A binary or plain PBM, PGM or PPM of `kind` ('1' to '6') written by hand.
inline QByteArray HandPnm(char kind, int width, int height, int top) {
    const int most = kind == '1' || kind == '4' ? 1 : top;
    pnm::Layout layout;
    layout.plainSample = [](QByteArray& out, int v, int x, int) {
        out += QByteArray::number(v) + (x % 12 == 11 ? "\n" : " ");
    };
    return pnm::File(kind, width, height, top, [most](int x, int y, int k) { return CutLevel(x, y, k, most); },
                     layout);
}

}  // namespace pq::hand
