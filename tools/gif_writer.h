// GIF files written by our own code: the tests' fixtures and the image
// loader's fuzzing seeds.
#pragma once

#include "lzw_strings.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRgb>
#include <QSize>

#include <algorithm>
#include <utility>
#include <vector>

namespace pq::gif {

// Where a GIF's colours stand: in the screen's table, in a table of each
// picture's own, or in both (the screen's then all of one dark blue, which
// no picture shows).
enum class Colours { Screen, Own, ScreenAndOwn };

// When an encoder's code table is full: some clear it a code before its
// last entry would be made (ClearBefore), others once the decoder has made
// it too (ClearWhenFull); others still go on coding with the full table
// and clear it only after as many codes again (Defer).
enum class FullTable { ClearBefore, ClearWhenFull, Defer };

// The indices of a GIF picture coded by LZW as encoders code them: strings
// grow the table, the codes widen with it, and a clear starts it afresh
// once it is full, as `full` says; `table` entries make it full (some
// encoders stop short of the 4096 codes of 12 bits).
inline QByteArray LzwCodes(const QByteArray& indices, int codeSize, FullTable full = FullTable::ClearBefore,
                           int table = 4096) {
    const int tableEnd = table;
    const int clear = 1 << codeSize, end = clear + 1;
    int next = clear + 2, width = codeSize + 1, coded = 0;
    QByteArray out;
    out.reserve(indices.size() / 2 + 16);
    quint32 bits = 0;
    int held = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << held;
        for (held += width; held >= 8; held -= 8, bits >>= 8) out.append(char(bits & 0xFF));
    };
    const auto restart = [&] {
        put(clear);
        next = clear + 2;
        width = codeSize + 1;
        coded = 0;
    };
    put(clear);
    lzw::Strings(indices, put, [&] {
        if (full == FullTable::ClearBefore ? next < tableEnd - 1 : next < tableEnd) {
            const int entry = next++;
            if (next > 1 << width && width < 12) ++width;
            return entry;
        }
        if (full == FullTable::Defer && ++coded < tableEnd) return lzw::kKeepTable;
        restart();
        return lzw::kStartAfresh;
    });
    put(end);
    if (held > 0) out.append(char(bits & 0xFF));
    return out;
}

// How each picture's pixels are coded: the LZW minimum code size the file
// names (8 or more: its codes one bit wider, the clear and end codes the
// two after its literals), and how many pixels are coded before the end
// code (all when negative).
struct Coding {
    int codeSize = 8;
    qsizetype endAfter = -1;
    // As encoders code them (LzwCodes) rather than a literal a pixel.
    bool strings = false;
};

// A GIF of a `screen` holding `pictures`, each at its place, their colours
// (taken in order of first use) in one table of 2^`tableBits` entries (the
// screen's, or each picture's own), each picture coded with literal codes
// and a clear code before the code table grows past their width.
inline QByteArray File(QSize screen, const QList<std::pair<QPoint, QImage>>& pictures, int tableBits = 8,
                       Colours tables = Colours::Screen, Coding coding = {}) {
    const auto le16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    QList<QRgb> colours;
    QList<QByteArray> pictureIndices;
    for (const auto& picture : pictures) {
        const QImage& image = picture.second;
        QByteArray& indices = pictureIndices.emplace_back();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y) | 0xFF000000u;
                qsizetype i = colours.indexOf(c);
                if (i < 0) {
                    i = colours.size();
                    colours.append(c);
                }
                indices.append(char(i));
            }
    }
    const auto table = [&](bool blue) {
        QByteArray bytes;
        for (int i = 0; i < 1 << tableBits; ++i) {
            const QRgb c = blue ? qRgb(0, 0, 128) : colours.value(i);
            bytes.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        }
        return bytes;
    };
    QByteArray body;
    for (qsizetype k = 0; k < pictures.size(); ++k) {
        const auto& [place, image] = pictures[k];
        const QByteArray& indices = pictureIndices[k];
        QByteArray codes;
        quint32 bits = 0;
        int held = 0;
        const quint32 clear = 1u << coding.codeSize;
        const auto put = [&](quint32 code) {
            bits |= code << held;
            for (held += coding.codeSize + 1; held >= 8; held -= 8, bits >>= 8) codes.append(char(bits & 0xFF));
        };
        const qsizetype coded = coding.endAfter < 0 ? indices.size() : std::min(coding.endAfter, indices.size());
        if (coding.strings) {
            codes = LzwCodes(indices.left(coded), coding.codeSize);
        } else {
            for (qsizetype i = 0; i < coded; ++i) {
                if (i % 200 == 0) put(clear);
                put(quint8(indices[i]));
            }
            put(clear + 1);  // end
            if (held > 0) codes.append(char(bits & 0xFF));
        }
        body += char(0x2C) + le16(place.x()) + le16(place.y()) + le16(image.width()) + le16(image.height());
        body += tables == Colours::Screen ? QByteArray(1, '\0') : char(0x80 | (tableBits - 1)) + table(false);
        body += char(coding.codeSize);
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            body += char(block.size()) + block;
        }
        body += char(0);
    }
    const bool screenTable = tables != Colours::Own;
    QByteArray gif = QByteArray("GIF89a") + le16(screen.width()) + le16(screen.height()) +
                     char((screenTable ? 0x80 : 0) | (tableBits - 1) << 4 | (tableBits - 1)) + char(0) + char(0);
    if (screenTable) gif += table(tables == Colours::ScreenAndOwn);
    return gif + body + char(0x3B);
}

// The rows of a picture of `height` rows in the order an interlaced GIF
// stores them: every eighth from the first, every eighth from the fifth,
// every fourth from the third, then every second from the second.
inline QList<int> InterlacedRows(int height) {
    QList<int> rows;
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = first; y < height; y += step) rows.append(y);
    return rows;
}

// What sets one encoder's files apart beyond when it clears its table: the
// LZW code size it names (0: the fewest bits that hold the colours, 2 at
// the least; some always name 8), the bytes of each sub-block of the data
// but the last (255, or 254 for some), and the entries that make its table
// full.
struct CodeLayout {
    int codeSize = 0;
    int blockBytes = 255;
    int table = 4096;
};

// A GIF of one picture of palette indices (an Indexed8 image) laid out as
// ordinary encoders lay it out: the screen its size, its colours in the
// screen's table of the fewest bits that hold them, the code size those
// bits (2 at the least) or as `layout` names it, its rows interlaced or
// not, coded in strings with the table cleared when full as `full` says,
// or, where `literal`, a pixel a code with a clear before the table's
// growth would widen them; the end code after `endAfter` pixels where
// that is not negative.
inline QByteArray EncodedFile(const QImage& indexed, FullTable full, bool interlaced = false, bool literal = false,
                              qsizetype endAfter = -1, CodeLayout layout = {}) {
    const auto le16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); };
    const QList<QRgb> colours = indexed.colorTable();
    int tableBits = 1;
    while (tableBits < 8 && (1 << tableBits) < colours.size()) ++tableBits;
    const int codeSize = layout.codeSize > 0 ? layout.codeSize : std::max(2, tableBits);
    QList<int> rows;
    if (interlaced) {
        rows = InterlacedRows(indexed.height());
    } else {
        for (int y = 0; y < indexed.height(); ++y) rows.append(y);
    }
    QByteArray indices;
    indices.reserve(qsizetype(indexed.width()) * indexed.height());
    for (const int y : rows) indices.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), indexed.width());
    if (endAfter >= 0) indices.truncate(endAfter);
    QByteArray gif = QByteArray("GIF89a") + le16(indexed.width()) + le16(indexed.height()) +
                     char(0x80 | (tableBits - 1) << 4 | (tableBits - 1)) + char(0) + char(0);
    for (int i = 0; i < 1 << tableBits; ++i) {
        const QRgb c = colours.value(i);
        gif.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    gif += char(0x2C) + le16(0) + le16(0) + le16(indexed.width()) + le16(indexed.height()) + char(interlaced ? 0x40 : 0);
    gif += char(codeSize);
    QByteArray codes;
    if (literal) {
        const int clear = 1 << codeSize;
        quint32 bits = 0;
        int held = 0;
        const auto put = [&](int code) {
            bits |= quint32(code) << held;
            for (held += codeSize + 1; held >= 8; held -= 8, bits >>= 8) codes.append(char(bits & 0xFF));
        };
        for (qsizetype i = 0; i < indices.size(); ++i) {
            if (i % (clear - 2) == 0) put(clear);
            put(quint8(indices[i]));
        }
        put(clear + 1);
        if (held > 0) codes.append(char(bits & 0xFF));
    } else {
        codes = LzwCodes(indices, codeSize, full, layout.table);
    }
    gif.reserve(gif.size() + codes.size() + codes.size() / layout.blockBytes + 4);
    for (qsizetype at = 0; at < codes.size(); at += layout.blockBytes) {
        const qsizetype count = std::min<qsizetype>(layout.blockBytes, codes.size() - at);
        gif += char(count);
        gif.append(codes.constData() + at, count);
    }
    return gif + char(0) + char(0x3B);
}

}  // namespace pq::gif
