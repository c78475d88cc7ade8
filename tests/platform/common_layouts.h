// Picture files laid out as the common writers of each format lay them
// out, written by our own code from a drawing: WBMP, XBM (with the comment
// and blank line some editors put first), XPM, ICO and CUR (a PNG held, or
// a bitmap beside its mask), ICNS and MNG holding PNG pictures.
#pragma once

#include "picture_steps_fixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QRgb>
#include <QtEndian>

namespace pq::layouts {

// `image` as Qt's writer of `format` writes it.
inline QByteArray Saved(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

inline QByteArray Le16(int v) {
    QByteArray b(2, '\0');
    qToLittleEndian(quint16(v), b.data());
    return b;
}

// Whether a pixel of a bilevel drawing is black.
inline bool Black(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// A WBMP (type 0): its type and fixed header bytes, the width and height
// as numbers of 7 bits a byte, the high bit set on all but the last; then
// rows of bits from the left, padded to whole bytes, 1 white and 0 black.
inline QByteArray Wbmp(const QImage& image) {
    const auto number = [](quint32 v) {
        QByteArray b(1, char(v & 0x7F));
        for (v >>= 7; v != 0; v >>= 7) b.prepend(char(0x80 | (v & 0x7F)));
        return b;
    };
    QByteArray file = QByteArray(2, '\0') + number(quint32(image.width())) + number(quint32(image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); x += 8) {
            int byte = 0;
            for (int k = 0; k < 8; ++k)
                if (x + k < image.width() && !Black(image, x + k, y)) byte |= 0x80 >> k;
            file.append(char(byte));
        }
    return file;
}

// An XBM as a C source: `first` (a comment and a blank line, as some
// editors write before it), the width and height defined, then the rows'
// bytes, the leftmost pixel in a byte's lowest bit, 1 black, twelve bytes
// a line.
inline QByteArray Xbm(const QImage& image, const QByteArray& first = {}) {
    QByteArray file = first + "#define drawing_width " + QByteArray::number(image.width()) +
                      "\n#define drawing_height " + QByteArray::number(image.height()) +
                      "\nstatic unsigned char drawing_bits[] = {\n";
    int written = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); x += 8) {
            int byte = 0;
            for (int k = 0; k < 8; ++k)
                if (x + k < image.width() && Black(image, x + k, y)) byte |= 1 << k;
            file += (written % 12 == 0 ? "   " : " ") + QByteArray("0x") + QByteArray::number(byte, 16).rightJustified(2, '0');
            ++written;
            file += written == (image.width() + 7) / 8 * image.height() ? "};\n" : written % 12 == 0 ? ",\n" : ",";
        }
    return file;
}

// An XPM of one character a pixel: its header string, one string for
// each colour ("#RRGGBB", or "None" for a clear pixel), then one for each
// row, with the comments its writers put between.
inline QByteArray Xpm(const QImage& image) {
    // A clear pixel stands as 0, any other as its opaque colour.
    const auto colour = [&](int x, int y) {
        const QRgb c = image.pixel(x, y);
        return qAlpha(c) == 0 ? QRgb(0) : c | 0xFF000000u;
    };
    QList<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!colours.contains(colour(x, y))) colours.append(colour(x, y));
    const QByteArray marks = " .XoO+@#$%&*=-;:>,<1234567890qwertyuipasdfghjklzxcvbnm";
    QByteArray file = "/* XPM */\nstatic char *drawing[] = {\n/* columns rows colors chars-per-pixel */\n\"" +
                      QByteArray::number(image.width()) + " " + QByteArray::number(image.height()) + " " +
                      QByteArray::number(colours.size()) + " 1 \",\n";
    for (qsizetype i = 0; i < colours.size(); ++i)
        file += "\"" + QByteArray(1, marks[i]) + " c " +
                (colours[i] == 0 ? QByteArray("None")
                                 : "#" + QByteArray::number(colours[i] & 0xFFFFFF, 16).rightJustified(6, '0').toUpper()) +
                "\",\n";
    file += "/* pixels */\n";
    for (int y = 0; y < image.height(); ++y) {
        file += '"';
        for (int x = 0; x < image.width(); ++x) file += marks[colours.indexOf(colour(x, y))];
        file += y + 1 < image.height() ? "\",\n" : "\"\n};\n";
    }
    return file;
}

// The 32-bit bitmap of an icon: its header (twice the picture's height,
// for the colours and the mask), the rows from the bottom (blue, green,
// red, alpha), then the mask's rows of bits, all 0 (the alpha tells).
inline QByteArray IconBitmap32(const QImage& image) {
    const int w = image.width(), h = image.height();
    QByteArray b(40, '\0');
    qToLittleEndian<quint32>(40, b.data());
    qToLittleEndian<qint32>(w, b.data() + 4);
    qToLittleEndian<qint32>(2 * h, b.data() + 8);
    qToLittleEndian<quint16>(1, b.data() + 12);
    qToLittleEndian<quint16>(32, b.data() + 14);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append(char(qAlpha(c)));
        }
    b += QByteArray(qsizetype((w + 31) / 32 * 4) * h, '\0');
    return b;
}

// An ICO (or, with `cursor`, a CUR with its hot spot at 1, 2) of one
// picture: `picture` its bytes, a PNG or a bitmap.
inline QByteArray Icon(QSize size, const QByteArray& picture, bool cursor, int bits = 32) {
    return QByteArray("\0\0", 2) + Le16(cursor ? 2 : 1) + Le16(1) + char(size.width() & 0xFF) +
           char(size.height() & 0xFF) + char(0) + char(0) + Le16(cursor ? 1 : 1) + Le16(cursor ? 2 : bits) +
           steps::Le32Bytes(quint32(picture.size())) + steps::Le32Bytes(22) + picture;
}

// An ICNS of entries of the given types and data.
inline QByteArray Icns(const QList<std::pair<QByteArray, QByteArray>>& entries) {
    QByteArray body;
    for (const auto& [type, data] : entries) body += type + steps::Be32Bytes(quint32(8 + data.size())) + data;
    return "icns" + steps::Be32Bytes(quint32(8 + body.size())) + body;
}

// A BMP of the OS/2 header (12 bytes) of `image`'s palette indices
// (Format_Indexed8, each below the colours of its table), `bits` a pixel:
// its palette of 3-byte colours holds as many as the image's table (fewer
// than 2^bits, where a writer stores only those used), the pixel data
// right after it, where the file header says, its rows from the bottom.
inline QByteArray Os2Bmp(const QImage& image, int bits) {
    const QList<QRgb> table = image.colorTable();
    const int w = image.width(), h = image.height();
    const qsizetype rowBytes = (qsizetype(w) * bits + 31) / 32 * 4;
    QByteArray pixels;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < w; ++x) {
            const int perByte = 8 / bits;
            row[x / perByte] = char(quint8(row[x / perByte]) | image.pixelIndex(x, y) << (8 - bits * (x % perByte + 1)));
        }
        pixels += row;
    }
    QByteArray palette;
    for (const QRgb c : table) palette.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
    const quint32 offset = quint32(14 + 12 + palette.size());
    return "BM" + steps::Le32Bytes(offset + quint32(pixels.size())) + QByteArray(4, '\0') + steps::Le32Bytes(offset) +
           steps::Le32Bytes(12) + Le16(w) + Le16(h) + Le16(1) + Le16(bits) + palette + pixels;
}

// A BMP of `width` x `height` pixels run-length coded with `codes` (`bits`
// 8: RLE8, 4: RLE4), its palette `colours` (the header's count of them).
inline QByteArray RunCodedBmp(int width, int height, int bits, const QList<QRgb>& colours, const QByteArray& codes) {
    const auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    QByteArray palette;
    for (const QRgb c : colours) palette += le32(c & 0xFFFFFFu);
    const quint32 dataAt = quint32(14 + 40 + palette.size());
    return QByteArray("BM") + le32(dataAt + quint32(codes.size())) + le32(0) + le32(dataAt) + le32(40) +
           le32(quint32(width)) + le32(quint32(height)) + Le16(1) + Le16(bits) + le32(bits == 8 ? 1 : 2) +
           le32(quint32(codes.size())) + le32(2835) + le32(2835) + le32(quint32(colours.size())) + le32(0) + palette +
           codes;
}

// The 8-bit palette picture `image` as an RLE8 BMP, each row in runs of one
// index (of up to 255 pixels) and an end of line, then the end of bitmap.
inline QByteArray Rle8Bmp(const QImage& image) {
    QByteArray codes;
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width();) {
            int n = 1;
            while (x + n < image.width() && n < 255 && row[x + n] == row[x]) ++n;
            codes += char(n);
            codes += char(row[x]);
            x += n;
        }
        codes += QByteArray("\0\0", 2);
    }
    codes.chop(2);
    return RunCodedBmp(image.width(), image.height(), 8, image.colorTable(), codes + QByteArray("\0\1", 2));
}

// An MNG of one PNG picture in a frame of its size: its header, the PNG's
// chunks (less its signature), then its end.
inline QByteArray Mng(QSize frame, const QByteArray& png) {
    QByteArray header = steps::Be32Bytes(quint32(frame.width())) + steps::Be32Bytes(quint32(frame.height())) +
                        steps::Be32Bytes(1) + QByteArray(12, '\0') + steps::Be32Bytes(1);
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + steps::PngChunk("MHDR", header) + png.mid(8) + steps::PngChunk("MEND", {});
}

}  // namespace pq::layouts
