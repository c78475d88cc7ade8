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

namespace pq::gif {

// Where a GIF's colours stand: in the screen's table, in a table of each
// picture's own, or in both (the screen's then all of one dark blue, which
// no picture shows).
enum class Colours { Screen, Own, ScreenAndOwn };

// The indices of a GIF picture coded by LZW as encoders code them: strings
// grow the table, the codes widen with it, and a clear starts it afresh
// before it is full.
inline QByteArray LzwCodes(const QByteArray& indices, int codeSize) {
    const int clear = 1 << codeSize, end = clear + 1;
    int next = clear + 2, width = codeSize + 1;
    QByteArray out;
    quint32 bits = 0;
    int held = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << held;
        for (held += width; held >= 8; held -= 8, bits >>= 8) out.append(char(bits & 0xFF));
    };
    put(clear);
    lzw::Strings(indices, put, [&] {
        if (next < 4095) {
            const int entry = next++;
            if (next > 1 << width && width < 12) ++width;
            return entry;
        }
        put(clear);
        next = clear + 2;
        width = codeSize + 1;
        return -1;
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

}  // namespace pq::gif
