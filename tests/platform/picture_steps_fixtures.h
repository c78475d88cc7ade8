// Fixtures for the loader's steps after decoding: the picture a file should
// give once put over white, and the bytes that tell a picture's orientation,
// spliced into files Qt's writers made.
#pragma once

#include "png_writer.h"

#include <QByteArray>
#include <QImage>
#include <QtEndian>

#include <cmath>

namespace pq::steps {

// A colour of straight alpha put over white, each channel
// c * a / 255 + 255 * (255 - a) / 255 rounded, worked out in floating point.
inline QRgb OnWhiteColour(QRgb c) {
    const double a = qAlpha(c);
    const auto channel = [a](int v) { return int(std::lround(v * a / 255.0 + 255.0 * (255.0 - a) / 255.0)); };
    return qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c)));
}

// The picture `image` shows, put over white: opaque, Format_RGB32.
inline QImage OnWhite(const QImage& image) {
    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < straight.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < straight.width(); ++x) row[x] = OnWhiteColour(row[x]);
    }
    return straight.convertToFormat(QImage::Format_RGB32);
}

// TIFF data holding one directory with one field: Orientation (274), a
// 16-bit number, in little or big byte order, as EXIF data holds it.
inline QByteArray OrientationTiff(int orientation, bool little, quint16 type = 3) {
    QByteArray b(26, '\0');
    const auto put16 = [&](int at, quint16 v) {
        little ? qToLittleEndian(v, b.data() + at) : qToBigEndian(v, b.data() + at);
    };
    const auto put32 = [&](int at, quint32 v) {
        little ? qToLittleEndian(v, b.data() + at) : qToBigEndian(v, b.data() + at);
    };
    b[0] = b[1] = little ? 'I' : 'M';
    put16(2, 42);
    put32(4, 8);                                // the first directory
    put16(8, 1);                                // of one field
    put16(10, 274);                             // Orientation
    put16(12, type);                            // 16-bit numbers, or those of `type`
    put32(14, 1);                               // one of them
    // kept in the field itself, in the width of its type
    const int unit = type == 1 || type == 6 ? 1 : type == 4 || type == 9 ? 4 : 2;
    if (unit == 1) b[18] = char(orientation);
    else if (unit == 2) put16(18, quint16(orientation));
    else put32(18, quint32(orientation));
    put32(22, 0);                               // no next directory
    return b;
}

// Row `y` of `image` as 8-bit samples into `row`: one a pixel (its red,
// for a grey picture), or red, green and blue.
inline void EightBitSamples(const QImage& image, int y, bool grey, uchar* row) {
    for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y);
        if (grey) {
            row[x] = uchar(qRed(c));
        } else {
            row[3 * x] = uchar(qRed(c));
            row[3 * x + 1] = uchar(qGreen(c));
            row[3 * x + 2] = uchar(qBlue(c));
        }
    }
}

inline QByteArray Be32Bytes(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}
inline QByteArray Le32Bytes(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A PNG chunk: length, type, data and the CRC-32 of type and data.
inline QByteArray PngChunk(const char* type, const QByteArray& data) { return png::Chunk(type, data); }

// A JPEG with an APP1 segment of EXIF data right after its start marker.
inline QByteArray JpegWithExif(const QByteArray& jpeg, const QByteArray& tiff) {
    const QByteArray data = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((data.size() + 2) >> 8)).append(char((data.size() + 2) & 0xFF));
    return jpeg.left(2) + segment + data + jpeg.mid(2);
}

// A PNG with an eXIf chunk right after its header chunk (8 + 25 bytes).
inline QByteArray PngWithExif(const QByteArray& png, const QByteArray& tiff) {
    return png.left(33) + PngChunk("eXIf", tiff) + png.mid(33);
}

// A simple-form WebP of `width` x `height` pixels turned into the extended
// form, its header chunk telling of EXIF data that follows the bitstream.
inline QByteArray WebpWithExif(const QByteArray& webp, int width, int height, const QByteArray& tiff) {
    QByteArray header = Le32Bytes(0x08);  // flags: EXIF data; 3 bytes reserved
    header += Le32Bytes(quint32(width - 1)).left(3) + Le32Bytes(quint32(height - 1)).left(3);
    QByteArray exif = tiff;
    const QByteArray exifChunk = QByteArray("EXIF") + Le32Bytes(quint32(exif.size())) + exif +
                                 (exif.size() % 2 ? QByteArray(1, '\0') : QByteArray());
    const QByteArray body = QByteArray("WEBP") + QByteArray("VP8X") + Le32Bytes(10) + header + webp.mid(12) + exifChunk;
    return QByteArray("RIFF") + Le32Bytes(quint32(body.size())) + body;
}

}  // namespace pq::steps
