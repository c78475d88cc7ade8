// PNG files written by our own code, every sample from a function of the
// pixel: the tests' fixtures and the picture outcome table's files.
#pragma once

#include <QByteArray>

#include <array>
#include <functional>

namespace pq::png {

inline QByteArray Be32(quint32 v) {
    return QByteArray(1, char(v >> 24)) + char(v >> 16 & 0xFF) + char(v >> 8 & 0xFF) + char(v & 0xFF);
}

// A chunk: length, type, data and the CRC-32 of type and data.
inline QByteArray Chunk(const char* type, const QByteArray& data) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    const QByteArray body = QByteArray(type, 4) + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : body) crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return Be32(quint32(data.size())) + body + Be32(~crc);
}

// Sample `k` of the pixel (x, y): a level of `bits` bits, or a palette index.
using Samples = std::function<int(int x, int y, int k)>;

// A PNG of `colourType` and `bits` (as the format numbers them), every
// sample from `sample`, unfiltered, Adam7 interlaced where asked; the
// chunks `beforeData` (a palette, a transparency) after the header, the
// data in IDAT chunks of `chunkBytes`.
inline QByteArray File(int width, int height, int colourType, int bits, const Samples& sample,
                       const QByteArray& beforeData = {}, bool interlaced = false, qsizetype chunkBytes = 8192) {
    static constexpr int kSamples[] = {1, 0, 3, 1, 2, 0, 4};
    const int samples = kSamples[colourType];
    const auto row = [&](int y, int from, int step) {
        QByteArray line(1, '\0');
        quint32 held = 0;
        int heldBits = 0;
        for (int x = from; x < width; x += step)
            for (int k = 0; k < samples; ++k) {
                const int v = sample(x, y, k);
                if (bits == 16) {
                    line.append(char(v >> 8)).append(char(v & 0xFF));
                    continue;
                }
                held = held << bits | quint32(v);
                heldBits += bits;
                if (heldBits == 8) {
                    line.append(char(held));
                    held = 0;
                    heldBits = 0;
                }
            }
        if (heldBits > 0) line.append(char(held << (8 - heldBits)));
        return line;
    };
    QByteArray raw;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) raw += row(y, 0, 1);
    } else {
        static constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : kPasses)
            if (p[0] < width)
                for (int y = p[1]; y < height; y += p[3]) raw += row(y, p[0], p[2]);
    }
    QByteArray header = Be32(quint32(width)) + Be32(quint32(height));
    header.append(char(bits)).append(char(colourType)).append(2, '\0').append(char(interlaced ? 1 : 0));
    QByteArray file = QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + beforeData;
    const QByteArray data = qCompress(raw, 9).mid(4);  // the zlib stream without Qt's length
    for (qsizetype at = 0; at < data.size(); at += chunkBytes) file += Chunk("IDAT", data.mid(at, chunkBytes));
    return file + Chunk("IEND", {});
}

}  // namespace pq::png
