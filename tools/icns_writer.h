// ICNS pictures of 32-bit colour coded in runs (is32, il32, ih32, it32),
// and the elements that hold them (a table of contents, a variant), written
// by our own code as the format's writers code them: the tests' fixtures
// and the image loader's fuzzing seeds.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <utility>

namespace pq::icns {

// The runs of one channel: a run of 3 to 130 equal values as a byte of 125
// plus its length, then the value; the rest as literal runs of up to 128
// values, a byte of their count less 1 before them. `literal`: literal runs
// only (so that the first n values take n bytes and a byte for each run
// begun, LiteralRunBytes).
inline QByteArray ChannelRuns(const QByteArray& values, bool literal = false) {
    QByteArray out;
    qsizetype i = 0;
    const auto runAt = [&](qsizetype at) {
        qsizetype same = 1;
        while (!literal && at + same < values.size() && same < 130 && values[at + same] == values[at]) ++same;
        return same;
    };
    while (i < values.size()) {
        const qsizetype same = runAt(i);
        if (same >= 3) {
            out += char(125 + same);
            out += values[i];
            i += same;
            continue;
        }
        qsizetype n = 0;
        while (i + n < values.size() && n < 128 && (n == 0 || runAt(i + n) < 3)) ++n;
        out += char(n - 1);
        out += values.mid(i, n);
        i += n;
    }
    return out;
}

// The bytes of the literal runs that hold the first `values` values.
inline qsizetype LiteralRunBytes(qsizetype values) { return values + (values + 127) / 128; }

// The red, green and blue channels of `image`, its pixels in row order.
inline std::array<QByteArray, 3> Channels(const QImage& image) {
    std::array<QByteArray, 3> channels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            channels[0] += char(qRed(c));
            channels[1] += char(qGreen(c));
            channels[2] += char(qBlue(c));
        }
    return channels;
}

// The data of a picture of `type` coded in runs, its channels one after
// another (an it32's after 4 bytes of 0), the blue in literal runs when
// `literalBlue`.
inline QByteArray RunCodedData(const QByteArray& type, const QImage& image, bool literalBlue = false) {
    const std::array<QByteArray, 3> channels = Channels(image);
    QByteArray data = type == "it32" ? QByteArray(4, '\0') : QByteArray();
    for (size_t k = 0; k < channels.size(); ++k) data += ChannelRuns(channels[k], literalBlue && k == 2);
    return data;
}

// An element: its type, its length (its 8-byte header included), its data.
inline QByteArray Element(const QByteArray& type, const QByteArray& data) {
    QByteArray length(4, '\0');
    qToBigEndian(quint32(8 + data.size()), length.data());
    return type + length + data;
}

// The elements of the given entries (type, data), one after another: the
// body of a file, or of a variant (tile, over, open, drop, odrp).
inline QByteArray Elements(const QList<std::pair<QByteArray, QByteArray>>& entries) {
    QByteArray body;
    for (const auto& [type, data] : entries) body += Element(type, data);
    return body;
}

// The data of a table of contents naming the given elements (type, data):
// each type and its element's length.
inline QByteArray Contents(const QList<std::pair<QByteArray, QByteArray>>& entries) {
    QByteArray table;
    for (const auto& [type, data] : entries) table += Element(type, data).left(8);
    return table;
}

// An ICNS file of the given entries (type, data).
inline QByteArray File(const QList<std::pair<QByteArray, QByteArray>>& entries) {
    return Element("icns", Elements(entries));
}

}  // namespace pq::icns
