// Writes the seed corpus of the image loader fuzz target: one tiny picture
// in each format the open dialog offers, drawn here and saved by Qt's
// writers, or, for the formats Qt reads but does not write (GIF, TGA, MNG),
// by the small writers below and in tools/gif_writer.h, tga_writer.h and
// webp_writer.h; the forms our own readers read (TGA run-length coded,
// grey, colour-mapped or without the version 2 footer, plain PBM with its
// digits run together); and the forms Qt's writers do not make (a BigTIFF,
// a fax-coded TIFF, an animated WebP, one with a small first frame and
// bytes after its end, ones whose first frame without alpha lies inside a
// larger canvas, an MNG frame larger than the PNG or JNG inside, an RGB565
// BMP, TIFF forms of grey with alpha, CMYK and palettes our reader reads, a
// palette and 16-bit RGB beside extra samples, PGM and PPM samples above
// their largest value, an XBM of X10's words, LogL coded by SGI's log
// coder, TIFFs made to cost their whole picture, an interlaced PNG cut
// short, GIF first pictures of colour tables of their own, whole or with
// their codes ending early, BMP fields under masks of no bits, a lossless
// JPEG, files cut before their picture data or inside a JPEG's marker
// segment, and a TIFF of every coding libtiff decodes, whole and with its
// data ending before its picture: written by libtiff where it has an
// encoder, coded by tools/tiff_codings.h where it has none). Each seed
// starts with its extension's number (image_formats.h).
//   make_image_seeds <folder>
#include "gif_writer.h"
#include "icns_writer.h"
#include "image_formats.h"
#include "jpeg_writer.h"
#include "tga_writer.h"
#include "tiff_codings.h"
#include "webp_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

namespace {

QByteArray BigEndian(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray LittleEndian16(int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }

// A chunk: length, type, data and the CRC-32 of type and data.
QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type) + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : body) {
        crc ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return BigEndian(quint32(data.size())) + body + BigEndian(~crc);
}

// An MNG of one frame holding the chunks of `png`.
QByteArray Mng(QSize frame, const QByteArray& png) {
    QByteArray header = BigEndian(quint32(frame.width())) + BigEndian(quint32(frame.height())) + BigEndian(1);
    for (int i = 0; i < 4; ++i) header += BigEndian(0);
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + Chunk("MHDR", header) + png.mid(8) + Chunk("MEND", {});
}

QByteArray Saved(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (quality < 0 && format == QByteArrayLiteral("jpg")) quality = 50;
    return image.save(&buffer, format, quality) ? bytes : QByteArray();
}

QByteArray LittleEndian32(quint32 v) { return LittleEndian16(int(v & 0xFFFF)) + LittleEndian16(int(v >> 16)); }
QByteArray LittleEndian64(quint64 v) { return LittleEndian32(quint32(v)) + LittleEndian32(quint32(v >> 32)); }

// A little-endian TIFF of `sides`, classic or big, of one strip holding
// `strip`: 8-bit RGB stored as it is, or bilevel fax (group 4) codes.
QByteArray Tiff(QSize sides, bool big, bool fax, const QByteArray& strip) {
    const int wide = big ? 8 : 4;
    const auto number = [&](quint64 v) { return big ? LittleEndian64(v) : LittleEndian32(quint32(v)); };
    const quint64 count = 9, directory = big ? 16 : 8;
    const quint64 stripAt = directory + (big ? 8 : 2) + count * (4 + 2 * wide) + wide;
    const auto entry = [&](int tag, quint64 value) {  // one value, 16 bits for the short fields
        const bool isShort = tag == 258 || tag == 259 || tag == 262 || tag == 277;
        return LittleEndian16(tag) + LittleEndian16(isShort ? 3 : big ? 16 : 4) + number(1) +
               (isShort ? LittleEndian16(int(value)) + QByteArray(wide - 2, '\0') : number(value));
    };
    QByteArray file = big ? QByteArray("II+\0", 4) + LittleEndian16(8) + LittleEndian16(0) + LittleEndian64(16)
                          : QByteArray("II*\0", 4) + LittleEndian32(8);
    file += big ? LittleEndian64(count) : LittleEndian16(int(count));
    file += entry(256, quint64(sides.width())) + entry(257, quint64(sides.height())) + entry(258, fax ? 1 : 8) +
            entry(259, fax ? 4 : 1) + entry(262, fax ? 0 : 1) + entry(273, stripAt) + entry(277, 1) +
            entry(278, quint64(sides.height())) + entry(279, quint64(strip.size()));
    return file + QByteArray(wide, '\0') + strip;
}

// A little-endian TIFF of `sides` whose samples are `bits` wide, of
// SampleFormat `format`, `samples` a pixel (grey, or RGB from 3 on), the
// planes stored apart when `planar`: one strip a plane, each of `planes`.
QByteArray SamplesTiff(QSize sides, int bits, int format, int samples, bool planar, const QList<QByteArray>& planes) {
    const int strips = int(planes.size());
    const int count = 11;
    const quint32 tablesAt = 8 + 2 + quint32(count) * 12 + 4;
    // After the directory: BitsPerSample, SampleFormat, StripOffsets,
    // StripByteCounts (each out of the directory when it holds more than
    // fits in it), then the strips.
    const quint32 bitsAt = tablesAt, formatAt = bitsAt + quint32(samples) * 2, offsetsAt = formatAt + quint32(samples) * 2,
                  countsAt = offsetsAt + quint32(strips) * 4, dataAt = countsAt + quint32(strips) * 4;
    const auto entry = [](int tag, int type, quint32 n, quint32 value) {
        return LittleEndian16(tag) + LittleEndian16(type) + LittleEndian32(n) +
               (type == 3 && n <= 2 ? LittleEndian16(int(value)) + LittleEndian16(n == 2 ? int(value) : 0) : LittleEndian32(value));
    };
    QByteArray tables, data;
    for (int k = 0; k < samples; ++k) tables += LittleEndian16(bits);
    for (int k = 0; k < samples; ++k) tables += LittleEndian16(format);
    for (const QByteArray& plane : planes) tables += LittleEndian32(dataAt + quint32(data.size())), data += plane;
    for (const QByteArray& plane : planes) tables += LittleEndian32(quint32(plane.size()));
    const quint32 many = samples > 2 ? 0 : 1;  // per-sample values in the directory when two fit
    QByteArray file = QByteArray("II*\0", 4) + LittleEndian32(8) + LittleEndian16(count);
    file += entry(256, 4, 1, quint32(sides.width())) + entry(257, 4, 1, quint32(sides.height()));
    file += many ? entry(258, 3, quint32(samples), quint32(bits)) : entry(258, 3, quint32(samples), bitsAt);
    file += entry(259, 3, 1, 1) + entry(262, 3, 1, samples >= 3 ? 2 : 1);
    file += strips == 1 ? entry(273, 4, 1, dataAt) : entry(273, 4, quint32(strips), offsetsAt);
    file += entry(277, 3, 1, quint32(samples)) + entry(278, 4, 1, quint32(sides.height()));
    file += strips == 1 ? entry(279, 4, 1, quint32(planes[0].size())) : entry(279, 4, quint32(strips), countsAt);
    file += entry(284, 3, 1, planar ? 2 : 1);
    file += many ? entry(339, 3, quint32(samples), quint32(format)) : entry(339, 3, quint32(samples), formatAt);
    return file + LittleEndian32(0) + tables + data;
}

// A little-endian TIFF written field by field: `fields` are (tag, type,
// count, value or place, SHORT values of one kept in the entry), `tail`
// follows the directory, from HandTiffTail(fields) on.
QByteArray HandTiff(const QList<std::array<quint32, 4>>& fields, const QByteArray& tail) {
    QByteArray file = QByteArray("II*\0", 4) + LittleEndian32(8) + LittleEndian16(int(fields.size()));
    for (const auto& [tag, type, count, value] : fields)
        file += LittleEndian16(int(tag)) + LittleEndian16(int(type)) + LittleEndian32(count) +
                (type == 3 && count == 1 ? LittleEndian16(int(value)) + LittleEndian16(0) : LittleEndian32(value));
    return file + LittleEndian32(0) + tail;
}
quint32 HandTiffTail(qsizetype fields) { return quint32(8 + 2 + fields * 12 + 4); }

// A TIFF of one strip holding `data`: `samples` samples of `bits` bits
// a pixel, chunky, of Photometric `photometric`; a palette's colour map
// (three tables of 1 << bits levels) after it, and ExtraSamples 2 (an
// opacity) where the samples hold one more than the colours.
QByteArray FormTiff(QSize sides, int bits, int samples, int photometric, int compression, const QByteArray& data) {
    const int colours = photometric == 5 ? 4 : photometric == 2 ? 3 : 1;
    QList<std::array<quint32, 4>> fields = {{256, 4, 1, quint32(sides.width())}, {257, 4, 1, quint32(sides.height())},
                                            {258, 3, 1, quint32(bits)}, {259, 3, 1, quint32(compression)},
                                            {262, 3, 1, quint32(photometric)}, {273, 4, 1, 0}, {277, 3, 1, quint32(samples)},
                                            {278, 4, 1, quint32(sides.height())}, {279, 4, 1, quint32(data.size())}};
    if (photometric == 3) fields.append({320, 3, 3u << bits, 0});
    if (samples > colours) fields.append({338, 3, 1, 2});
    const quint32 tail = HandTiffTail(fields.size());
    QByteArray map;
    if (photometric == 3)
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < (1 << bits); ++i) map += LittleEndian16((i * (c * 2 + 3) * 257) & 0xFFFF);
    for (auto& field : fields) {
        if (field[0] == 320) field[3] = tail;
        if (field[0] == 273) field[3] = tail + quint32(map.size());
    }
    return HandTiff(fields, map + data);
}

// A TIFF written by libtiff: one strip of `sides` holding `data`, coded by
// libtiff's encoder for `compression` or, with `raw`, already coded by our
// own; `more` sets the coding's own fields.
// A TIFF at `path` opened for libtiff to write a picture of `sides`, its
// samples' fields set; none where it cannot be.
TIFF* TiffToWrite(const QString& path, QSize sides, int bits, int samples, int photometric) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return nullptr;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(sides.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(sides.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
    return tiff;
}

QByteArray LibtiffTiff(QSize sides, int bits, int samples, int photometric, int compression, const QByteArray& data,
                       bool raw, const std::function<void(TIFF*)>& more = {}) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("written.tif"));
    TIFF* tiff = TiffToWrite(path, sides, bits, samples, photometric);
    if (tiff == nullptr) return {};
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(sides.height()));
    bool ok = TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression) == 1;
    if (more) more(tiff);
    QByteArray bytes = data;
    ok = ok && (raw ? TIFFWriteRawStrip(tiff, 0, bytes.data(), tmsize_t(bytes.size()))
                    : TIFFWriteEncodedStrip(tiff, 0, bytes.data(), tmsize_t(bytes.size()))) >= 0;
    ok = TIFFWriteDirectory(tiff) == 1 && ok;
    TIFFClose(tiff);
    QFile file(path);
    return ok && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bilevel pixels (non-zero set) packed eight a byte, each row from a byte.
QByteArray PackedBits(const QByteArray& pixels, int width, int height) {
    const int rowBytes = (width + 7) / 8;
    QByteArray packed(qsizetype(rowBytes) * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[qsizetype(y) * width + x] != 0) packed[y * rowBytes + x / 8] = char(packed[y * rowBytes + x / 8] | 0x80 >> (x % 8));
    return packed;
}

// A little-endian TIFF whose first directory's field `tag`, of one SHORT
// or LONG, is changed by `change`: a strip's byte count cut, its rows more
// than its data holds.
QByteArray PatchedTiff(QByteArray file, int tag, const std::function<quint32(quint32)>& change) {
    if (!file.startsWith("II*")) return {};
    const quint32 directory = qFromLittleEndian<quint32>(file.constData() + 4);
    const int count = qFromLittleEndian<quint16>(file.constData() + directory);
    for (int k = 0; k < count; ++k) {
        char* entry = file.data() + directory + 2 + 12 * k;
        if (qFromLittleEndian<quint16>(entry) != tag || qFromLittleEndian<quint32>(entry + 4) != 1) continue;
        if (qFromLittleEndian<quint16>(entry + 2) == 3) qToLittleEndian(quint16(change(qFromLittleEndian<quint16>(entry + 8))), entry + 8);
        else qToLittleEndian(change(qFromLittleEndian<quint32>(entry + 8)), entry + 8);
        return file;
    }
    return {};
}

// An MNG whose frame is larger than its one image, placed inside it by a
// DEFI chunk: a PNG, or with `jpeg` a JNG of those bytes.
QByteArray PlacedInFrame(const QImage& image, const QByteArray& jpeg = {}) {
    QByteArray header = BigEndian(quint32(image.width() + 6)) + BigEndian(quint32(image.height() + 4)) + BigEndian(1);
    for (int i = 0; i < 4; ++i) header += BigEndian(0);
    QByteArray inside = Saved(image, "png").mid(8);
    if (!jpeg.isEmpty())
        inside = Chunk("JHDR", BigEndian(quint32(image.width())) + BigEndian(quint32(image.height())) +
                                   QByteArray("\x0A\x08\x08\0\0\0\0\0", 8)) +
                 Chunk("JDAT", jpeg) + Chunk("IEND", {});
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + Chunk("MHDR", header) +
           Chunk("DEFI", QByteArray(4, '\0') + BigEndian(3) + BigEndian(2)) + inside + Chunk("MEND", {});
}

// A BMP of 16-bit RGB565 pixels (bit fields after a 40-byte header).
// A BMP of `bits`-bit pixel words under bit-field `masks` (red, green,
// blue, alpha) in a header of `headerSize` bytes, each field holding its
// channel's top bits (the alpha field `alpha` in every pixel).
QByteArray FieldsBmp(const QImage& image, int bits, int headerSize, const std::array<quint32, 4>& masks, quint32 alpha) {
    const auto le32 = LittleEndian32;
    const auto field = [](int level, quint32 mask) {
        if (mask == 0) return quint32(0);
        const int shift = std::countr_zero(mask), width = std::popcount(mask);
        return quint32(width >= 8 ? quint32(level) << (width - 8) : quint32(level) >> (8 - width)) << shift;
    };
    QByteArray pixels;
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            const quint32 word = field(qRed(c), masks[0]) | field(qGreen(c), masks[1]) | field(qBlue(c), masks[2]) |
                                 (masks[3] != 0 ? alpha << std::countr_zero(masks[3]) : 0);
            pixels += bits == 16 ? LittleEndian16(int(word)) : le32(word);
        }
        pixels += QByteArray((4 - pixels.size() % 4) % 4, '\0');
    }
    QByteArray dib = le32(quint32(headerSize)) + le32(quint32(image.width())) + le32(quint32(image.height())) + LittleEndian16(1) +
                     LittleEndian16(bits) + le32(3) + le32(quint32(pixels.size())) + le32(2835) + le32(2835) + le32(0) + le32(0);
    for (int c = 0; c < (headerSize >= 108 ? 4 : 3); ++c) dib += le32(masks[size_t(c)]);
    dib += QByteArray(std::max<qsizetype>(0, headerSize - dib.size()), '\0');
    return "BM" + le32(quint32(14 + dib.size() + pixels.size())) + le32(0) + le32(quint32(14 + dib.size())) + dib + pixels;
}

QByteArray Rgb565Bmp(const QImage& image) { return FieldsBmp(image, 16, 40, {0xF800, 0x07E0, 0x001F, 0}, 0); }

// An ICO of one 32-bit bitmap of `image`, its alpha 0 everywhere, its mask
// clear on the picture's left half.
QByteArray MaskedIcon(const QImage& image) {
    QByteArray colours, mask;
    const int maskRow = (image.width() + 31) / 32 * 4;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < image.width(); ++x) {
            colours += LittleEndian32(image.pixel(x, y) & 0xFFFFFFu);
            if (x < image.width() / 2) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        mask += row;
    }
    const QByteArray dib = LittleEndian32(40) + LittleEndian32(quint32(image.width())) + LittleEndian32(quint32(image.height() * 2)) +
                           LittleEndian16(1) + LittleEndian16(32) + LittleEndian32(0) + LittleEndian32(quint32(colours.size() + mask.size())) +
                           QByteArray(16, '\0') + colours + mask;
    return QByteArray("\0\0\1\0\1\0", 6) + char(image.width()) + char(image.height()) + QByteArray(2, '\0') + LittleEndian16(1) +
           LittleEndian16(32) + LittleEndian32(quint32(dib.size())) + LittleEndian32(22) + dib;
}

// EXIF data (a TIFF header and one directory) holding only an orientation.
QByteArray OrientationExif(int orientation) {
    return QByteArray("MM\0*", 4) + BigEndian(8) + QByteArray("\0\1\1\x12\0\3", 6) + BigEndian(1) +
           char(0) + char(orientation) + QByteArray(2, '\0') + BigEndian(0);
}

// An ICO of two pictures, the larger second, stored as PNG.
QByteArray TwoIcons(const QImage& small, const QImage& large) {
    const QByteArray a = Saved(small, "png"), b = Saved(large, "png");
    const auto entry = [](const QImage& image, const QByteArray& data, int at) {
        return QByteArray(1, char(image.width())) + char(image.height()) + QByteArray(2, '\0') + LittleEndian16(1) +
               LittleEndian16(32) + LittleEndian32(quint32(data.size())) + LittleEndian32(quint32(at));
    };
    return QByteArray("\0\0\1\0\2\0", 6) + entry(small, a, 38) + entry(large, b, 38 + int(a.size())) + a + b;
}

// An ICO (or a CUR) of one bitmap of `bits` bits a pixel (4: a palette of
// the drawing's colours, 24: its colours), its mask clear over the
// drawing's first three columns.
QByteArray BitmapIcon(const QImage& image, int bits, bool cursor) {
    const int w = image.width(), h = image.height();
    QList<QRgb> colours;
    QByteArray palette, rows, mask;
    if (bits == 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!colours.contains(image.pixel(x, y)) && colours.size() < 16) colours.append(image.pixel(x, y));
        colours.resize(16, qRgb(0, 0, 0));
        for (const QRgb c : colours) palette += QByteArray(1, char(qBlue(c))) + char(qGreen(c)) + char(qRed(c)) + '\0';
    }
    const int rowBytes = (w * bits + 31) / 32 * 4, maskBytes = (w + 31) / 32 * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(rowBytes, '\0'), maskRow(maskBytes, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            if (bits == 4) {
                row[x / 2] = char(row[x / 2] | std::max<int>(0, int(colours.indexOf(c))) << (x % 2 ? 0 : 4));
            } else {
                row[3 * x] = char(qBlue(c)), row[3 * x + 1] = char(qGreen(c)), row[3 * x + 2] = char(qRed(c));
            }
            if (x < 3) maskRow[0] = char(maskRow[0] | (0x80 >> x));
        }
        rows += row;
        mask += maskRow;
    }
    const QByteArray dib = LittleEndian32(40) + LittleEndian32(quint32(w)) + LittleEndian32(quint32(2 * h)) + LittleEndian16(1) +
                           LittleEndian16(bits) + QByteArray(24, '\0') + palette + rows + mask;
    return QByteArray("\0\0", 2) + LittleEndian16(cursor ? 2 : 1) + LittleEndian16(1) + char(w) + char(h) +
           char(bits == 4 ? 16 : 0) + '\0' + LittleEndian16(1) + LittleEndian16(cursor ? 1 : bits) +
           LittleEndian32(quint32(dib.size())) + LittleEndian32(22) + dib;
}

// A baseline JPEG of `picture` written by libjpeg: colour sampled
// `h` x `v` (grey where `grey`), with a restart marker every
// `restartRows` rows of blocks where that is not 0.
QByteArray LibjpegStream(const QImage& picture, int h, int v, bool grey, int restartRows) {
    const QImage rows = picture.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    const size_t rowBytes = size_t(picture.width()) * (grey ? 1 : 3);
    std::vector<JSAMPLE> samples(rowBytes * size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) std::memcpy(samples.data() + size_t(y) * rowBytes, rows.constScanLine(y), rowBytes);
    pq::jpeg::Form form;
    form.grey = grey;
    form.quality = 75;
    form.h = h;
    form.v = v;
    form.restartRows = restartRows;
    return pq::jpeg::LibjpegFile(picture.width(), picture.height(), samples, form);
}

// What an old-style JPEG TIFF (Compression 6) holds beside its stream.
struct OldJpegForm {
    int rowsPerStrip = 0;        // 0: one strip of every row
    bool wholeStream = true;     // one strip: the whole stream, not only its scan's data
    bool interchange = true;     // JPEGInterchangeFormat points at the stream
    int photometric = 6;         // YCbCr (2: RGB, as some scanner software wrote YCbCr data)
    int fieldSampling = 0;       // the YCbCrSubsampling field; 0: the stream's own
};

// An old-style JPEG TIFF around `jpeg` (of `sides`), laid out as `form`
// says. Its strips of several are the intervals between the stream's
// restart markers (the markers between them left out, as libtiff puts
// them back); the first, where no field points at the stream, begins at
// the stream's start.
QByteArray OldJpegStrips(const QByteArray& jpeg, QSize sides, const OldJpegForm& form) {
    const qsizetype frame = jpeg.indexOf("\xFF\xC0"), scan = jpeg.indexOf("\xFF\xDA");
    if (frame < 0 || scan < 0) return {};
    const int samples = jpeg[frame + 9] == 1 ? 1 : 3;
    const int sampling = form.fieldSampling != 0 ? form.fieldSampling : samples == 3 ? quint8(jpeg[frame + 11]) : 0x11;
    const qsizetype scanData = scan + 2 + (quint8(jpeg[scan + 2]) << 8 | quint8(jpeg[scan + 3]));
    const qsizetype streamEnd = jpeg.lastIndexOf("\xFF\xD9");
    // The pieces: (offset in the stream, bytes).
    QList<std::pair<qsizetype, qsizetype>> pieces;
    if (form.rowsPerStrip == 0) {
        pieces.append(form.wholeStream ? std::pair{qsizetype(0), jpeg.size()} : std::pair{scanData, jpeg.size() - scanData});
    } else {
        qsizetype from = form.interchange ? scanData : 0;
        for (qsizetype at = scanData; at + 1 < streamEnd; ++at)
            if (quint8(jpeg[at]) == 0xFF && (quint8(jpeg[at + 1]) & 0xF8) == 0xD0) {
                pieces.append({from, at - from});
                from = at + 2;
            }
        pieces.append({from, streamEnd - from});
    }
    const int strips = int(pieces.size());
    QList<std::array<quint32, 4>> fields = {
        {256, 4, 1, quint32(sides.width())}, {257, 4, 1, quint32(sides.height())}, {258, 3, quint32(samples), 8},
        {259, 3, 1, 6}, {262, 3, 1, samples == 3 ? quint32(form.photometric) : 1u}, {273, 4, quint32(strips), 0},
        {277, 3, 1, quint32(samples)}, {278, 4, 1, quint32(form.rowsPerStrip == 0 ? sides.height() : form.rowsPerStrip)},
        {279, 4, quint32(strips), 0}, {512, 3, 1, 1}};
    if (form.interchange) {
        fields.append({513, 4, 1, 0});
        fields.append({514, 4, 1, quint32(jpeg.size())});
    }
    if (samples == 3) fields.append({530, 3, 2, quint32(sampling >> 4) | quint32(sampling & 0xF) << 16});
    // After the directory: the bits (3 shorts), the strips' offsets and
    // counts (where more than one), then the stream. (Two SHORTs kept in
    // an entry read as the LONG of the first and the second's 16 bits
    // above it.)
    const quint32 tail = HandTiffTail(fields.size());
    const quint32 bitsAt = tail, offsetsAt = bitsAt + (samples == 3 ? 6 : 0);
    const quint32 countsAt = offsetsAt + (strips > 1 ? 4 * strips : 0);
    const quint32 streamAt = countsAt + (strips > 1 ? 4 * strips : 0);
    QByteArray offsets, counts;
    for (const auto& [at, bytes] : pieces) {
        offsets += LittleEndian32(streamAt + quint32(at));
        counts += LittleEndian32(quint32(bytes));
    }
    for (auto& field : fields) {
        if (field[0] == 258 && samples == 3) field[3] = bitsAt;
        if (field[0] == 513) field[3] = streamAt;
        if (field[0] == 273) field[3] = strips > 1 ? offsetsAt : streamAt + quint32(pieces[0].first);
        if (field[0] == 279) field[3] = strips > 1 ? countsAt : quint32(pieces[0].second);
    }
    const QByteArray bits = samples == 3 ? LittleEndian16(8) + LittleEndian16(8) + LittleEndian16(8) : QByteArray();
    return HandTiff(fields, bits + (strips > 1 ? offsets + counts : QByteArray()) + jpeg);
}

// A TIFF of `sides` written by libtiff in tiles of 16 x 16 pixels, from
// `data` (the picture's samples, rows of every pixel one after another),
// coded by libtiff's encoder for `compression`; `more` sets the coding's
// own fields. Empty where libtiff writes none.
QByteArray LibtiffTiled(QSize sides, int bits, int samples, int photometric, int compression, const QByteArray& data,
                        const std::function<void(TIFF*)>& more = {}) {
    constexpr int kTile = 16;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tiled.tif"));
    TIFF* tiff = TiffToWrite(path, sides, bits, samples, photometric);
    if (tiff == nullptr) return {};
    TIFFSetField(tiff, TIFFTAG_TILEWIDTH, uint32_t(kTile));
    TIFFSetField(tiff, TIFFTAG_TILELENGTH, uint32_t(kTile));
    bool ok = TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression) == 1;
    if (more) more(tiff);
    const qsizetype pixelBits = qsizetype(bits) * samples, rowBytes = (sides.width() * pixelBits + 7) / 8;
    const qsizetype tileRowBytes = (kTile * pixelBits + 7) / 8;
    for (int ty = 0; ok && ty < sides.height(); ty += kTile)
        for (int tx = 0; ok && tx < sides.width(); tx += kTile) {
            // Whole bytes of samples: the seeds' tiles start on a byte.
            QByteArray tile(tileRowBytes * kTile, '\0');
            for (int y = 0; y < kTile && ty + y < sides.height(); ++y) {
                const qsizetype from = qsizetype(ty + y) * rowBytes + tx * pixelBits / 8;
                const qsizetype bytes = std::min(tileRowBytes, rowBytes - tx * pixelBits / 8);
                std::memcpy(tile.data() + y * tileRowBytes, data.constData() + from, size_t(bytes));
            }
            ok = TIFFWriteEncodedTile(tiff, TIFFComputeTile(tiff, uint32_t(tx), uint32_t(ty), 0, 0), tile.data(),
                                      tmsize_t(tile.size())) >= 0;
        }
    ok = ok && TIFFWriteDirectory(tiff) == 1;
    TIFFClose(tiff);
    QFile file(path);
    return ok && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_image_seeds <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // A white field, a black line and a red dot: four colours at most.
    QImage drawing(12, 10, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    {
        QPainter painter(&drawing);
        painter.setPen(Qt::black);
        painter.drawLine(1, 8, 10, 2);
        painter.fillRect(7, 6, 2, 2, Qt::red);
    }
    const QImage mono = drawing.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    int failures = 0;
    // `file` as the seed `name`, named with the extension `extension`.
    const auto write = [&](const QString& name, const QByteArray& extension, const QByteArray& file) {
        const auto& all = pq::fuzz::kImageExtensions;
        const auto found = std::find_if(all.begin(), all.end(), [&](const char* e) { return extension == e; });
        QFile out(folder.filePath(name));
        if (file.size() + 1 > pq::fuzz::kMaxInputBytes) {
            std::fprintf(stderr, "the seed %s is longer than the image fuzz targets' inputs\n", qPrintable(name));
            ++failures;
            return;
        }
        if (file.isEmpty() || found == all.end() || !out.open(QIODevice::WriteOnly) ||
            !out.putChar(char(found - all.begin())) || out.write(file) != file.size()) {
            std::fprintf(stderr, "could not write the seed %s\n", qPrintable(name));
            ++failures;
        }
    };
    // The TGA forms common tools write.
    const auto tga = [&](pq::tga::Kind kind, bool runs, int bits, bool footer) {
        pq::tga::Form form;
        form.kind = kind;
        form.runs = runs;
        form.bits = bits;
        form.fromTop = footer;  // Qt's writer's corner, with the version 2 footer
        form.footer = footer;
        return pq::tga::File(drawing, form);
    };
    for (const char* e : pq::fuzz::kImageExtensions) {
        const QByteArray extension(e);
        QByteArray file;
        if (extension == "gif") file = pq::gif::File(drawing.size(), {{QPoint(), drawing}}, 2);  // 4 colours
        else if (extension == "tga") file = tga(pq::tga::Kind::TrueColour, false, 24, true);
        else if (extension == "mng") file = Mng(drawing.size(), Saved(drawing.convertToFormat(QImage::Format_Indexed8), "png"));
        else if (extension == "pbm" || extension == "xbm" || extension == "wbmp") file = Saved(mono, extension);
        else if (extension == "icns") file = Saved(drawing.scaled(16, 16), extension);
        else file = Saved(drawing, extension);
        write(QStringLiteral("seed.") + QString::fromLatin1(extension), extension, file);
    }
    // Large seeds, so that a short run's inputs reach the targets' 64 kB:
    // in the formats whose data grows with the picture as written (GIF,
    // PNG, BMP, TIFF in strips, JPEG), a picture of noise in 256 colours at
    // the largest side (a multiple of 8) whose file fits in an input.
    {
        const auto noise = [](int side) {
            QImage picture(side, side, QImage::Format_RGB32);
            quint32 state = 2024;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    state = state * 1103515245u + 12345u;
                    const int k = int((state >> 16) & 0xFF);
                    picture.setPixel(x, y, qRgb(k, (k * 7 + 31) & 0xFF, (k * 13 + 97) & 0xFF));
                }
            return picture;
        };
        const std::pair<const char*, std::function<QByteArray(const QImage&)>> kLarge[] = {
            {"gif", [](const QImage& p) { return pq::gif::File(p.size(), {{QPoint(), p}}, 8); }},
            {"png", [](const QImage& p) { return Saved(p, "png"); }},
            {"bmp", [](const QImage& p) { return Saved(p, "bmp"); }},
            {"tif", [](const QImage& p) { return Saved(p, "tif"); }},
            {"jpg", [](const QImage& p) { return Saved(p, "jpg", 90); }},
        };
        for (const auto& [extension, file] : kLarge) {
            QByteArray largest;
            for (int side = 256; side >= 8 && largest.isEmpty(); side -= 8) {
                const QByteArray bytes = file(noise(side));
                if (bytes.size() + 1 <= pq::fuzz::kMaxInputBytes) largest = bytes;
            }
            write(QStringLiteral("seed-large.") + QLatin1String(extension), extension, largest);
        }
    }
    write(QStringLiteral("seed-runs.tga"), "tga", tga(pq::tga::Kind::TrueColour, true, 24, false));
    write(QStringLiteral("seed-alpha.tga"), "tga", tga(pq::tga::Kind::TrueColour, true, 32, false));
    write(QStringLiteral("seed-16.tga"), "tga", tga(pq::tga::Kind::TrueColour, true, 16, false));
    write(QStringLiteral("seed-grey.tga"), "tga", tga(pq::tga::Kind::Grey, true, 8, false));
    write(QStringLiteral("seed-mapped.tga"), "tga", tga(pq::tga::Kind::ColourMapped, false, 24, false));
    write(QStringLiteral("seed-mapped-runs.tga"), "tga", tga(pq::tga::Kind::ColourMapped, true, 16, false));
    // A plain PBM whose digits run together, with a comment between them.
    QByteArray plain = "P1\n# drawn\n12 10\n";
    for (int y = 0; y < mono.height(); ++y) {
        for (int x = 0; x < mono.width(); ++x) plain += qGray(mono.pixel(x, y)) < 128 ? '1' : '0';
        plain += y == 4 ? "#row\n" : "\n";
    }
    write(QStringLiteral("seed-plain.pbm"), "pbm", plain);
    // Grey with alpha, run-length coded.
    write(QStringLiteral("seed-grey-alpha.tga"), "tga", tga(pq::tga::Kind::Grey, true, 16, false));
    // Grey and a byte that no alpha bits make alpha, and one alpha bit.
    {
        pq::tga::Form form;
        form.kind = pq::tga::Kind::Grey;
        form.bits = 16;
        form.alphaBits = 0;
        write(QStringLiteral("seed-grey-no-alpha-bits.tga"), "tga", pq::tga::File(drawing, form));
        form.alphaBits = 1;
        form.runs = true;
        write(QStringLiteral("seed-grey-one-alpha-bit.tga"), "tga", pq::tga::File(drawing, form));
    }
    // ICNS pictures of colour coded in runs: whole beside their mask, and
    // with the blue channel cut halfway (Qt's reader decodes on to the
    // file's end, leaving what it does not reach as its memory held it).
    {
        const QImage small = drawing.scaled(16, 16);
        QByteArray mask(256, '\xFF');
        write(QStringLiteral("seed-runs.icns"), "icns",
              pq::icns::File({{"is32", pq::icns::RunCodedData("is32", small)}, {"s8mk", mask}}));
        QByteArray cut = pq::icns::RunCodedData("is32", small, true);
        cut.chop(pq::icns::LiteralRunBytes(256) - pq::icns::LiteralRunBytes(128));
        write(QStringLiteral("seed-runs-short.icns"), "icns", pq::icns::File({{"is32", cut}}));
        write(QStringLiteral("seed-runs-large.icns"), "icns",
              pq::icns::File({{"it32", pq::icns::RunCodedData("it32", drawing.scaled(128, 128))}}));
    }
    // The same pictures wherever a file puts them, each kind whole and with
    // its blue cut inside a literal run: at the top level, after a table of
    // contents (true, or naming an icp4 or info element's place as such a
    // picture), after an info element, inside each variant; and the runs
    // an icp4 or icp5 holds in place of a PNG.
    {
        using Entries = QList<std::pair<QByteArray, QByteArray>>;
        const QByteArray plist = "<plist version=\"1.0\"><dict/></plist>";
        const auto data = [&](const QByteArray& type, bool cut) {
            const int side = type == "is32" || type == "icp4" ? 16 : type == "il32" || type == "icp5" ? 32
                             : type == "ih32"                   ? 48
                                                                : 128;
            const QByteArray kind = type.startsWith("icp") ? QByteArray("is32") : type;
            const QImage picture = drawing.scaled(side, side);
            QByteArray runs = pq::icns::RunCodedData(kind, picture);
            // Cut halfway through the blue channel's runs (the drawing's
            // edges are literal runs, its fields repeats).
            if (cut) runs.chop(pq::icns::ChannelRuns(pq::icns::Channels(picture)[2]).size() / 2 + 1);
            return runs;
        };
        const QByteArray after = pq::icns::Element("name", QByteArray(24, '\x7F'));
        for (const QByteArray type : {"is32", "il32", "ih32", "it32", "icp4", "icp5"})
            for (const bool cut : {false, true}) {
                const QByteArray d = data(type, cut);
                const QString name = QStringLiteral("seed-icns-%1-") + QString::fromLatin1(type) + (cut ? "-short.icns" : ".icns");
                const Entries named = {{type, d}, {"name", after.mid(8)}};
                write(name.arg("top"), "icns", pq::icns::Element("icns", pq::icns::Element(type, d) + after));
                if (type.startsWith("icp")) {
                    // A table naming is32 where the element is an icp4 or icp5.
                    const Entries misnamed = {{"is32", d}, {"name", after.mid(8)}};
                    write(name.arg("contents-misnaming"), "icns",
                          pq::icns::File(Entries{{"TOC ", pq::icns::Contents(misnamed)}} + named));
                    write(name.arg("tile"), "icns", pq::icns::File({{"tile", pq::icns::Element(type, d) + after}}));
                    continue;
                }
                write(name.arg("contents"), "icns", pq::icns::File(Entries{{"TOC ", pq::icns::Contents(named)}} + named));
                const Entries withInfo = {{"is32", plist}, {type, d}, {"name", after.mid(8)}};
                write(name.arg("contents-misnaming-info"), "icns",
                      pq::icns::File(Entries{{"TOC ", pq::icns::Contents(withInfo)}, {"info", plist}, {type, d},
                                             {"name", after.mid(8)}}));
                write(name.arg("after-info"), "icns", pq::icns::File({{"info", plist}, {type, d}, {"name", after.mid(8)}}));
                for (const char* variant : {"tile", "over", "open", "drop", "odrp"})
                    write(name.arg(QLatin1String(variant)), "icns",
                          pq::icns::File({{variant, pq::icns::Element(type, d) + after}}));
            }
    }
    // Samples wider than 8 bits, stored as bytes (a comment ended CR CR LF
    // in the header) and written out.
    QByteArray widePgm = "P5\n# 16 bits\r\r\n12 10\n65535\n", widePlain = "P3\n12 10\n1000\n";
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) {
            const QRgb c = drawing.pixel(x, y);
            const int v = qGray(c) * 257 + x;
            widePgm.append(char(v >> 8)).append(char(v & 0xFF));
            for (const int level : {qRed(c), qGreen(c), qBlue(c)}) widePlain += QByteArray::number(level * 1000 / 255) + ' ';
            if (x == drawing.width() - 1) widePlain += '\n';
        }
    write(QStringLiteral("seed-wide.pgm"), "pgm", widePgm);
    write(QStringLiteral("seed-wide-plain.ppm"), "ppm", widePlain);
    // 8-bit samples above their largest value, as bytes and written out.
    {
        QByteArray pastPgm = "P5\n12 10\n10\n", pastPpm = "P3\n12 10\n255\n";
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x) {
                const QRgb c = drawing.pixel(x, y);
                pastPgm += char(qGray(c) * 12 / 255);  // 11 and 12 beyond 10
                for (const int level : {qRed(c), qGreen(c), qBlue(c)}) pastPpm += QByteArray::number(level + x * 9) + ' ';
                if (x == drawing.width() - 1) pastPpm += '\n';
            }
        write(QStringLiteral("seed-past-largest.pgm"), "pgm", pastPgm);
        write(QStringLiteral("seed-past-largest-plain.ppm"), "ppm", pastPpm);
    }
    // X10's XBM of 16-bit words, its names with a hyphen, whole and cut
    // inside a row.
    {
        QByteArray x10 = "#define a-b_width 12\n#define a-b_height 10\nstatic short a-b_bits[] = {\n";
        for (int y = 0; y < mono.height(); ++y) {
            int word = 0;
            for (int x = 0; x < mono.width(); ++x)
                if (qGray(mono.pixel(x, y)) < 128) word |= 1 << x;
            x10 += "0x" + QByteArray::number(word, 16).rightJustified(4, '0') + (y + 1 < mono.height() ? ", " : "};\n");
        }
        write(QStringLiteral("seed-x10.xbm"), "xbm", x10);
        write(QStringLiteral("seed-x10-cut.xbm"), "xbm", x10.left(x10.size() - 20));
    }
    // An OS/2 bitmap whose palette holds the drawing's colours only, the
    // pixel data right after them.
    {
        QList<QRgb> colours;
        QByteArray rows;
        for (int y = drawing.height() - 1; y >= 0; --y) {
            QByteArray row((drawing.width() + 3) / 4 * 4, '\0');
            for (int x = 0; x < drawing.width(); ++x) {
                if (!colours.contains(drawing.pixel(x, y))) colours.append(drawing.pixel(x, y));
                row[x] = char(colours.indexOf(drawing.pixel(x, y)));
            }
            rows += row;
        }
        QByteArray palette;
        for (const QRgb c : colours) palette += QByteArray(1, char(qBlue(c))) + char(qGreen(c)) + char(qRed(c));
        const quint32 offset = quint32(14 + 12 + palette.size());
        write(QStringLiteral("seed-os2-palette.bmp"), "bmp",
              "BM" + LittleEndian32(offset + quint32(rows.size())) + LittleEndian32(0) + LittleEndian32(offset) +
                  LittleEndian32(12) + LittleEndian16(drawing.width()) + LittleEndian16(drawing.height()) +
                  LittleEndian16(1) + LittleEndian16(8) + palette + rows);
    }
    // The forms of TIFF and WebP that Qt's writers do not make.
    QByteArray grey;
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) grey.append(char(qGray(drawing.pixel(x, y))));
    write(QStringLiteral("seed-big.tif"), "tif", Tiff(drawing.size(), true, false, grey));
    write(QStringLiteral("seed-fax.tif"), "tif", Tiff(drawing.size(), false, true, QByteArray(2, '\xFF')));  // 16 white rows
    // An animated WebP of two frames, lossless: the whole picture, then its
    // top left quarter.
    const QImage quarter = drawing.copy(0, 0, drawing.width() / 2, drawing.height() / 2);
    const QByteArray lossless = pq::webp::Bitstream(drawing, 100), losslessQuarter = pq::webp::Bitstream(quarter, 100);
    write(QStringLiteral("seed-animated.webp"), "webp", pq::webp::Animated(drawing.size(), {{{}, lossless}, {{}, losslessQuarter}}));
    // Files cut short inside their picture data, as a broken download leaves them.
    const QByteArray pgm = Saved(drawing.convertToFormat(QImage::Format_Grayscale8), "pgm");
    write(QStringLiteral("seed-cut.pgm"), "pgm", pgm.left(pgm.size() * 3 / 5));
    const QByteArray png = Saved(drawing, "png");
    write(QStringLiteral("seed-cut.png"), "png", png.left(png.size() - 16));
    // Its first frame, the quarter, inside the canvas and a later one
    // covering it, with bytes after the RIFF's own length.
    write(QStringLiteral("seed-small-first.webp"), "webp",
          pq::webp::Animated(drawing.size(), {{{2, 2}, losslessQuarter}, {{}, lossless}}) + "TRAILING");
    // A first frame without alpha, not blended, set inside a larger canvas
    // it alone shows: lossy and lossless, on a canvas of 320 pixels, and
    // lossless on one of 32000 (128 kB of pixels).
    const QByteArray lossy = pq::webp::Bitstream(drawing, 50);
    write(QStringLiteral("seed-offset-first-lossy.webp"), "webp", pq::webp::Animated({20, 16}, {{{4, 2}, lossy, false}}));
    write(QStringLiteral("seed-offset-first-lossless.webp"), "webp", pq::webp::Animated({20, 16}, {{{4, 2}, lossless, false}}));
    write(QStringLiteral("seed-offset-first-large.webp"), "webp", pq::webp::Animated({200, 160}, {{{40, 30}, pq::webp::Bitstream(drawing.scaled(120, 100), 100), false}}));
    write(QStringLiteral("seed-placed.mng"), "mng", PlacedInFrame(drawing));
    write(QStringLiteral("seed-jng.mng"), "mng", PlacedInFrame(drawing, Saved(drawing, "jpg")));
    write(QStringLiteral("seed-565.bmp"), "bmp", Rgb565Bmp(drawing));
    // The forms whose reader the loader's choice names from the walk: BMP
    // fields wider than 8 bits, an alpha field left 0, an icon bitmap whose
    // mask tells what is clear, 16-bit colour with a transparent colour, a
    // PNG of a colour type there is none of; and crafted ones: a cut PNG of
    // random data after its zlib header declaring a large picture, a cut
    // PGM whose header comment runs past its first kilobyte.
    write(QStringLiteral("seed-a2rgb10.bmp"), "bmp", FieldsBmp(drawing, 32, 124, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}, 3));
    write(QStringLiteral("seed-alpha-unused.bmp"), "bmp", FieldsBmp(drawing, 32, 108, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0));
    write(QStringLiteral("seed-argb1555.bmp"), "bmp", FieldsBmp(drawing, 16, 124, {0x7C00, 0x03E0, 0x001F, 0x8000}, 0));
    write(QStringLiteral("seed-masked.ico"), "ico", MaskedIcon(drawing));
    {
        const QImage deep = drawing.convertToFormat(QImage::Format_RGBX64);
        const QByteArray png16 = Saved(deep, "png");
        const QByteArray key = Chunk("tRNS", QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF", 6));
        write(QStringLiteral("seed-key16.png"), "png", png16.left(33) + key + png16.mid(33));
        QByteArray odd = png;
        odd[25] = 5;  // colour type 5
        write(QStringLiteral("seed-colour-type-5.png"), "png", odd);
        QByteArray header = BigEndian(1900) + BigEndian(1900) + QByteArray("\x08\x00\x00\x00\x00", 5);
        QByteArray data("\x78\x9C", 2);
        for (int i = 0; i < 2400; ++i) data += char((i * 2654435761u) >> 24);
        write(QStringLiteral("seed-cut-random.png"), "png",
              QByteArray("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", header) + BigEndian(quint32(data.size() * 2)) + "IDAT" + data);
        QByteArray longComment = pgm;
        longComment.insert(3, "# " + QByteArray(1500, 'c') + "\n");
        write(QStringLiteral("seed-long-comment-cut.pgm"), "pgm", longComment.left(longComment.size() - 20));
    }
    // The TIFF samples the program's own reader reads: 16-bit RGB in
    // planes, float grey (with a NaN), float RGB with alpha in planes.
    QList<QByteArray> wide(3), floatGrey(1), floatPlanes(4);
    const auto putFloat = [](QByteArray& to, float v) {
        quint32 bits = 0;
        std::memcpy(&bits, &v, 4);
        to += LittleEndian32(bits);
    };
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) {
            const QRgb c = drawing.pixel(x, y);
            const int channel[3] = {qRed(c), qGreen(c), qBlue(c)};
            for (int k = 0; k < 3; ++k) wide[k] += LittleEndian16(channel[k] * 257);
            putFloat(floatGrey[0], x == 3 && y == 2 ? std::numeric_limits<float>::quiet_NaN() : float(qGray(c)) * 12.5f);
            for (int k = 0; k < 3; ++k) putFloat(floatPlanes[k], float(channel[k]) / 255.0f);
            putFloat(floatPlanes[3], 1.0f);
        }
    write(QStringLiteral("seed-planar16.tif"), "tif", SamplesTiff(drawing.size(), 16, 1, 3, true, wide));
    write(QStringLiteral("seed-float-grey.tif"), "tif", SamplesTiff(drawing.size(), 32, 3, 1, false, floatGrey));
    write(QStringLiteral("seed-float-planes.tif"), "tif", SamplesTiff(drawing.size(), 32, 3, 4, true, floatPlanes));
    // Grey with alpha in one plane (8 and 16 bits), 16-bit CMYK and 8-bit
    // CMYK with alpha (a 16-bit palette's colour map alone is far longer
    // than an input).
    {
        QByteArray greyAlpha, greyAlpha16, cmyk16, cmykAlpha;
        for (int y = 0; y < drawing.height(); ++y)
            for (int x = 0; x < drawing.width(); ++x) {
                const QRgb c = drawing.pixel(x, y);
                const int ink[4] = {255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c), (x * 9) % 256};
                greyAlpha.append(char(qGray(c))).append(char((x * 23) % 256));
                greyAlpha16 += LittleEndian16(qGray(c) * 257) + LittleEndian16((x * 5000) % 65536);
                for (const int k : ink) cmyk16 += LittleEndian16(k * 257), cmykAlpha.append(char(k));
                cmykAlpha.append(char(y * 20));
            }
        write(QStringLiteral("seed-grey-alpha.tif"), "tif", FormTiff(drawing.size(), 8, 2, 1, 1, greyAlpha));
        write(QStringLiteral("seed-grey-alpha16.tif"), "tif", FormTiff(drawing.size(), 16, 2, 1, 1, greyAlpha16));
        write(QStringLiteral("seed-cmyk16.tif"), "tif", FormTiff(drawing.size(), 16, 4, 5, 1, cmyk16));
        write(QStringLiteral("seed-cmyk-alpha.tif"), "tif", FormTiff(drawing.size(), 8, 5, 5, 1, cmykAlpha));
    }
    // An 8-bit palette beside an opacity, 16-bit RGB beside two extra
    // samples, and LogL: each row's 16-bit logarithms of its light (that of
    // the drawing's grey, squared), the high bytes and then the low ones, in
    // literal runs of at most 127 bytes, as SGI's log coder takes them.
    {
        QByteArray paletteAlpha, rgbExtras, logL;
        const auto literal = [&logL](const QByteArray& bytes) {
            for (qsizetype at = 0; at < bytes.size(); at += 127) {
                const QByteArray run = bytes.mid(at, 127);
                logL.append(char(run.size())).append(run);
            }
        };
        for (int y = 0; y < drawing.height(); ++y) {
            QByteArray high, low;
            for (int x = 0; x < drawing.width(); ++x) {
                const QRgb c = drawing.pixel(x, y);
                paletteAlpha.append(char(qGray(c))).append(char((x * 23 + y) % 256));
                for (const int v : {qRed(c), qGreen(c), qBlue(c), (x * 19) % 256, y * 7}) rgbExtras += LittleEndian16(v * 257);
                const double light = std::pow(qGray(c) / 255.0, 2.0);
                const int logLight = light > 0 ? int(256.0 * (std::log2(light) + 64.0)) : 0;
                high.append(char(logLight >> 8)), low.append(char(logLight & 0xFF));
            }
            literal(high), literal(low);
        }
        write(QStringLiteral("seed-palette-alpha.tif"), "tif", FormTiff(drawing.size(), 8, 2, 3, 1, paletteAlpha));
        write(QStringLiteral("seed-rgb16-extras.tif"), "tif", FormTiff(drawing.size(), 16, 5, 2, 1, rgbExtras));
        write(QStringLiteral("seed-logl.tif"), "tif", FormTiff(drawing.size(), 16, 1, 32844, 34676, logL));
    }
    // Files made to cost their whole picture: 2000 x 2000 pixels of float
    // grey declared over one strip of 20 random bytes under ZSTD, and over
    // Deflate strips of random bytes; a planar 16-bit RGB whose blue plane
    // lists fewer strips than its rows.
    {
        const auto random = [](int count, quint32 seed) {
            QByteArray bytes;
            for (int i = 0; i < count; ++i) bytes.append(char((seed = seed * 1664525u + 1013904223u) >> 24));
            return bytes;
        };
        const auto floatGreyOver = [](int compression, int rows, const QList<QByteArray>& strips, quint32 side = 2000) {
            const int count = int(strips.size());
            QList<std::array<quint32, 4>> fields = {{256, 4, 1, side}, {257, 4, 1, side}, {258, 3, 1, 32},
                                                    {259, 3, 1, quint32(compression)}, {262, 3, 1, 1},
                                                    {273, 4, quint32(count), 0}, {277, 3, 1, 1}, {278, 4, 1, quint32(rows)},
                                                    {279, 4, quint32(count), 0}, {339, 3, 1, 3}};
            const quint32 tail = HandTiffTail(fields.size()), data = tail + (count > 1 ? quint32(count) * 8 : 0);
            QByteArray places, counts, bytes;
            for (const QByteArray& strip : strips) places += LittleEndian32(data + quint32(bytes.size())), counts += LittleEndian32(quint32(strip.size())), bytes += strip;
            fields[5][3] = count > 1 ? tail : data;
            fields[8][3] = count > 1 ? tail + quint32(count) * 4 : quint32(strips[0].size());
            return HandTiff(fields, (count > 1 ? places + counts : QByteArray()) + bytes);
        };
        write(QStringLiteral("seed-undecodable-zstd.tif"), "tif", floatGreyOver(50000, 2000, {random(20, 1)}));
        // The same claim in the 8-bit colours libtiff converts: RGB, RGB
        // with alpha, CMYK, YCbCr and CIELab.
        const auto colourOver = [&](int photometric, int samples, bool alpha) {
            QList<std::array<quint32, 4>> fields = {{256, 4, 1, 2000}, {257, 4, 1, 2000}, {258, 3, quint32(samples), 0},
                                                    {259, 3, 1, 50000}, {262, 3, 1, quint32(photometric)}, {273, 4, 1, 0},
                                                    {277, 3, 1, quint32(samples)}, {278, 4, 1, 2000}, {279, 4, 1, 20}};
            if (alpha) fields.append({338, 3, 1, 2});
            const quint32 bitsAt = HandTiffTail(fields.size());
            fields[2][3] = bitsAt, fields[5][3] = bitsAt + 8;
            QByteArray bits;
            for (int k = 0; k < 4; ++k) bits += LittleEndian16(8);
            return HandTiff(fields, bits + random(20, quint32(photometric)));
        };
        write(QStringLiteral("seed-undecodable-rgb.tif"), "tif", colourOver(2, 3, false));
        write(QStringLiteral("seed-undecodable-rgba.tif"), "tif", colourOver(2, 4, true));
        write(QStringLiteral("seed-undecodable-cmyk.tif"), "tif", colourOver(5, 4, false));
        write(QStringLiteral("seed-undecodable-ycbcr.tif"), "tif", colourOver(6, 3, false));
        write(QStringLiteral("seed-undecodable-lab.tif"), "tif", colourOver(8, 3, false));
        QList<QByteArray> deflate;
        for (int i = 0; i < 20; ++i) deflate.append(random(100, quint32(i + 2)));
        write(QStringLiteral("seed-undecodable-deflate.tif"), "tif", floatGreyOver(8, 50, deflate, 1000));
        const int w = drawing.width(), h = drawing.height(), listed = 3 * h - 3;
        QList<std::array<quint32, 4>> fields = {{256, 4, 1, quint32(w)}, {257, 4, 1, quint32(h)}, {258, 3, 3, 0}, {259, 3, 1, 1},
                                                {262, 3, 1, 2}, {273, 4, quint32(listed), 0}, {277, 3, 1, 3}, {278, 4, 1, 1},
                                                {279, 4, quint32(listed), 0}, {284, 3, 1, 2}};
        const quint32 bitsAt = HandTiffTail(fields.size()), placesAt = bitsAt + 6, countsAt = placesAt + quint32(listed) * 4,
                      dataAt = countsAt + quint32(listed) * 4;
        fields[2][3] = bitsAt, fields[5][3] = placesAt, fields[8][3] = countsAt;
        QByteArray places, counts, data;
        for (int i = 0; i < listed; ++i) {
            places += LittleEndian32(dataAt + quint32(data.size())), counts += LittleEndian32(quint32(w * 2));
            for (int x = 0; x < w; ++x) data += LittleEndian16(qGray(drawing.pixel(x, i % h)) * 257);
        }
        write(QStringLiteral("seed-missing-strips.tif"), "tif",
              HandTiff(fields, LittleEndian16(16) + LittleEndian16(16) + LittleEndian16(16) + places + counts + data));
        // 16-bit RGB of 4000 x 4000 pixels in strips of 100 rows under
        // Zstandard: the first strip a frame of blocks of one byte repeated
        // (its rows black), every other 20 random bytes.
        const quint32 side = 4000, stripRows = 100, stripBytes = side * stripRows * 6, strips = side / stripRows;
        QByteArray zeros = QByteArray("\x28\xB5\x2F\xFD\xE0", 5) + LittleEndian32(stripBytes) + LittleEndian32(0);
        for (quint32 left = stripBytes; left > 0;) {
            const quint32 block = std::min<quint32>(left, 128 * 1024);
            left -= block;
            const quint32 header = (left == 0 ? 1u : 0u) | 1u << 1 | block << 3;  // last, one byte repeated, its count
            zeros += QByteArray(1, char(header & 0xFF)) + char((header >> 8) & 0xFF) + char(header >> 16) + '\0';
        }
        QList<std::array<quint32, 4>> rgb16 = {{256, 4, 1, side}, {257, 4, 1, side}, {258, 3, 3, 0}, {259, 3, 1, 50000},
                                               {262, 3, 1, 2}, {273, 4, strips, 0}, {277, 3, 1, 3}, {278, 4, 1, stripRows},
                                               {279, 4, strips, 0}};
        const quint32 rgbBitsAt = HandTiffTail(rgb16.size()), rgbPlacesAt = rgbBitsAt + 6,
                      rgbCountsAt = rgbPlacesAt + strips * 4, rgbDataAt = rgbCountsAt + strips * 4;
        rgb16[2][3] = rgbBitsAt, rgb16[5][3] = rgbPlacesAt, rgb16[8][3] = rgbCountsAt;
        QByteArray rgbPlaces, rgbCounts, rgbData;
        for (quint32 i = 0; i < strips; ++i) {
            const QByteArray strip = i == 0 ? zeros : random(20, i + 7);
            rgbPlaces += LittleEndian32(rgbDataAt + quint32(rgbData.size())), rgbCounts += LittleEndian32(quint32(strip.size()));
            rgbData += strip;
        }
        write(QStringLiteral("seed-rgb16-zstd-damaged.tif"), "tif",
              HandTiff(rgb16, LittleEndian16(16) + LittleEndian16(16) + LittleEndian16(16) + rgbPlaces + rgbCounts + rgbData));
    }
    // Headers that could cost more than their files hold: a true-colour TGA
    // whose unused colour-map fields are not 0 (its first bytes an icon
    // file's), a BMP run-length coded with its rows from the top, PNM
    // headers with a comment ended by a carriage return alone.
    {
        QByteArray fields = pq::tga::File(drawing, pq::tga::Form{});
        fields[4] = 1;  // the colour map's first entry 256
        fields[5] = 16;
        write(QStringLiteral("seed-tga-map-fields.tga"), "tga", fields);
        QByteArray bmp(14 + 40 + 16, '\0');
        const auto put = [&](int at, quint32 v, int width) {
            for (int k = 0; k < width; ++k) bmp[at + k] = char((v >> (8 * k)) & 0xFF);
        };
        const QByteArray codes("\x0A\x01\x00\x00\x05\x02\x00\x02\x03\x04\x00\x01", 12);
        bmp[0] = 'B', bmp[1] = 'M';
        put(2, quint32(bmp.size() + codes.size()), 4), put(10, quint32(bmp.size()), 4), put(14, 40, 4), put(18, 200, 4);
        put(22, quint32(-200), 4), put(26, 1, 2), put(28, 8, 2), put(30, 1, 4), put(46, 4, 4);
        for (int i = 0; i < 4; ++i) put(54 + 4 * i, quint32(0x403020 * (i + 1)), 4);
        write(QStringLiteral("seed-rle-from-top.bmp"), "bmp", bmp + codes);
        write(QStringLiteral("seed-pnm-lone-return.ppm"), "ppm", "P3 2 600000000#\r6 ");
        write(QStringLiteral("seed-pnm-lone-return.pgm"), "pgm", "P5 3 2 #a comment\r255\n\x10\x20\x30\x40\x50\x60");
    }
    // TIFF pieces Qt's reader does not read: 8-bit grey in a tile wider and
    // taller than its picture, and YCbCr of colour subsampled in 4 x 4
    // blocks in a tile reaching past its picture's right edge (each block
    // its 16 brightness samples and two colour samples).
    {
        constexpr int kTile = 32;
        const auto tiled = [&](int across, int down, int samples, int photometric, const QByteArray& tile, bool blocks) {
            QList<std::array<quint32, 4>> fields = {{256, 4, 1, quint32(across)}, {257, 4, 1, quint32(down)},
                                                    {258, 3, quint32(samples), 8}, {259, 3, 1, 1},
                                                    {262, 3, 1, quint32(photometric)}, {277, 3, 1, quint32(samples)},
                                                    {322, 3, 1, kTile}, {323, 3, 1, kTile}, {324, 4, 1, 0},
                                                    {325, 4, 1, quint32(tile.size())}};
            if (blocks) fields.append({530, 3, 2, 4u | 4u << 16});
            const quint32 bitsAt = HandTiffTail(fields.size()), dataAt = bitsAt + (samples > 1 ? 8 : 0);
            if (samples > 1) fields[2][3] = bitsAt;
            fields[8][3] = dataAt;
            QByteArray bits;
            for (int k = 0; samples > 1 && k < 4; ++k) bits += LittleEndian16(8);
            return HandTiff(fields, bits + tile);
        };
        const auto grey = [&](int x, int y) { return char(qGray(drawing.pixel(x % drawing.width(), y % drawing.height()))); };
        QByteArray greyTile;
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) greyTile += grey(x, y);
        write(QStringLiteral("seed-grey-tile-beyond.tif"), "tif", tiled(24, 20, 1, 1, greyTile, false));
        QByteArray blockTile;
        for (int by = 0; by < kTile; by += 4)
            for (int bx = 0; bx < kTile; bx += 4) {
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i) blockTile += grey(bx + i, by + j);
                blockTile += char(96 + bx), blockTile += char(160 - by);
            }
        write(QStringLiteral("seed-ycbcr-blocks.tif"), "tif", tiled(17, 16, 3, 6, blockTile, true));
    }
    // An interlaced PNG of zeros cut after a third of its file: its passes
    // end before their last.
    {
        constexpr int side = 600;
        constexpr int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        qsizetype raw = 0;
        for (const auto& [x0, y0, dx, dy] : kPasses) raw += qsizetype((side - y0 + dy - 1) / dy) * (1 + (side - x0 + dx - 1) / dx * 3);
        const QByteArray interlaced = QByteArray("\x89PNG\r\n\x1a\n", 8) +
                                      Chunk("IHDR", BigEndian(side) + BigEndian(side) + QByteArray("\x08\x02\x00\x00\x01", 5)) +
                                      Chunk("IDAT", qCompress(QByteArray(raw, '\0'), 9).mid(4)) + Chunk("IEND", {});
        write(QStringLiteral("seed-interlaced-cut.png"), "png", interlaced.left(interlaced.size() / 3));
    }
    // Pictures stored turned: EXIF orientation in a JPEG's APP1 segment, a
    // PNG's eXIf chunk and an extended WebP's EXIF chunk.
    const QByteArray exif = OrientationExif(6);
    const QByteArray jpeg = Saved(drawing, "jpeg");
    const QByteArray app1 = QByteArray("Exif\0\0", 6) + exif;
    write(QStringLiteral("seed-turned.jpg"), "jpg",
          jpeg.left(2) + "\xFF\xE1" + char((app1.size() + 2) >> 8) + char((app1.size() + 2) & 0xFF) + app1 + jpeg.mid(2));
    write(QStringLiteral("seed-turned.png"), "png", png.left(33) + Chunk("eXIf", OrientationExif(8)) + png.mid(33));
    const QByteArray header = LittleEndian32(0x08) + LittleEndian32(quint32(drawing.width() - 1)).left(3) +
                              LittleEndian32(quint32(drawing.height() - 1)).left(3);
    const QByteArray webpBody = pq::webp::Chunk("VP8X", header) + lossless + pq::webp::Chunk("EXIF", OrientationExif(5));
    write(QStringLiteral("seed-turned.webp"), "webp", "RIFF" + LittleEndian32(quint32(webpBody.size() + 4)) + "WEBP" + webpBody);
    // Icon bitmaps under 32 bits beside their masks.
    write(QStringLiteral("seed-masked-24.ico"), "ico", BitmapIcon(drawing, 24, false));
    write(QStringLiteral("seed-masked-4.ico"), "ico", BitmapIcon(drawing, 4, false));
    write(QStringLiteral("seed-masked-24.cur"), "cur", BitmapIcon(drawing, 24, true));
    // BMPs cut short, stored from the bottom up, and one whose data would
    // begin past its end; a GIF cut short.
    const QByteArray bmp24 = Saved(drawing, "bmp"), bmp8 = Saved(drawing.convertToFormat(QImage::Format_Indexed8), "bmp");
    write(QStringLiteral("seed-cut-24.bmp"), "bmp", bmp24.left(54 + (bmp24.size() - 54) / 2));
    write(QStringLiteral("seed-cut-palette.bmp"), "bmp", bmp8.left(bmp8.size() - 3 * 8));  // three of its rows
    QByteArray pastEnd = bmp24;
    pastEnd.replace(10, 4, LittleEndian32(quint32(bmp24.size() + 100)));
    write(QStringLiteral("seed-data-past-end.bmp"), "bmp", pastEnd);
    const QByteArray gif = pq::gif::File(drawing.size(), {{QPoint(), drawing}}, 2);
    write(QStringLiteral("seed-cut.gif"), "gif", gif.left(gif.size() * 6 / 10));
    // The same GIF marked interlaced, cut short; a 16-bit BMP of bit fields
    // whose data begins, by the place its header gives, where its masks
    // stand.
    QByteArray interlacedGif = gif;
    interlacedGif[13 + 3 * 4 + 9] = char(interlacedGif[13 + 3 * 4 + 9] | 0x40);
    write(QStringLiteral("seed-interlaced-cut.gif"), "gif", interlacedGif.left(interlacedGif.size() * 6 / 10));
    {
        QByteArray fields = "BM" + LittleEndian32(0) + LittleEndian32(0) + LittleEndian32(54) + LittleEndian32(40) +
                            LittleEndian32(8) + LittleEndian32(6) + QByteArray("\x01\x00\x10\x00", 4) + LittleEndian32(3) +
                            LittleEndian32(8 * 6 * 2) + LittleEndian32(2835) + LittleEndian32(2835) + LittleEndian32(0) +
                            LittleEndian32(0) + LittleEndian32(0xF800) + LittleEndian32(0x07E0) + LittleEndian32(0x001F);
        for (int k = 0; fields.size() < 54 + 8 * 6 * 2; ++k) fields.append(char(k * 37));
        fields.replace(2, 4, LittleEndian32(quint32(fields.size())));
        write(QStringLiteral("seed-data-over-masks.bmp"), "bmp", fields);
    }
    // An icon file whose largest picture is not its first.
    write(QStringLiteral("seed-two.ico"), "ico", TwoIcons(drawing, drawing.scaled(24, 20)));
    // A progressive JPEG: its DC scans bound what its data can fill.
    {
        QByteArray progressive;
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(50);
        writer.setProgressiveScanWrite(true);
        writer.write(drawing);
        write(QStringLiteral("seed-progressive.jpg"), "jpg", progressive);
        // Cut inside the first table after its first scan, and the same
        // marked arithmetic-coded: the walk names the segment.
        const qsizetype scan = progressive.indexOf("\xFF\xDA"), table = progressive.indexOf("\xFF\xC4", scan);
        if (table > 0) {
            const QByteArray cut = progressive.left(table + 7);
            write(QStringLiteral("seed-progressive-cut-in-table.jpg"), "jpg", cut);
            QByteArray arithmetic = cut;
            arithmetic[progressive.indexOf("\xFF\xC2") + 1] = char(0xCA);
            write(QStringLiteral("seed-arithmetic-cut-in-table.jpg"), "jpg", arithmetic);
        }
    }
    // A lossless JPEG of one grey component (libjpeg decodes none), built
    // by hand.
    write(QStringLiteral("seed-lossless.jpg"), "jpg",
          QByteArray("\xFF\xD8\xFF\xC3\x00\x0B\x08\x00\x0A\x00\x0C\x01\x01\x11\x00"
                     "\xFF\xC4\x00\x14\x00\x01", 21) +
              QByteArray(16, '\0') + QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x01\x00\x00", 10) +
              QByteArray(16, '\0') + QByteArray("\xFF\xD9", 2));
    // A first picture smaller than its screen and set inside it, of a
    // colour table of its own, beside the screen's or alone; a GIF cut
    // after its first picture's descriptor, before its data.
    write(QStringLiteral("seed-own-colours.gif"), "gif",
          pq::gif::File({20, 16}, {{QPoint(5, 4), drawing}}, 2, pq::gif::Colours::Own));
    write(QStringLiteral("seed-screen-and-own-colours.gif"), "gif",
          pq::gif::File({20, 16}, {{QPoint(5, 4), drawing}}, 2, pq::gif::Colours::ScreenAndOwn));
    write(QStringLiteral("seed-cut-before-data.gif"), "gif", gif.left(13 + 3 * 4 + 10));
    // First pictures of a colour table of their own whose codes end before
    // their last pixel: the file cut inside them, an end code after 50 of
    // the 200 pixels, a minimum code size of 12 (codes of 13 bits, past the
    // 12 a GIF's table holds). Each set inside the screen beside the
    // screen's table, alone on a screen of no table, filling the screen, and
    // set inside it marked interlaced.
    {
        const QImage picture = drawing.scaled(20, 10);
        const struct {
            const char* name;
            pq::gif::Colours tables;
            QSize screen;
            QPoint place;
            bool interlaced;
        } forms[] = {{"screen-and-own", pq::gif::Colours::ScreenAndOwn, {30, 22}, {6, 5}, false},
                     {"own", pq::gif::Colours::Own, {30, 22}, {6, 5}, false},
                     {"filling-own", pq::gif::Colours::ScreenAndOwn, picture.size(), {}, false},
                     {"interlaced-own", pq::gif::Colours::ScreenAndOwn, {30, 22}, {6, 5}, true}};
        const struct {
            const char* name;
            pq::gif::Coding coding;
            bool cut;
        } endings[] = {{"cut-in-codes", {}, true}, {"end-after-50", {8, 50}, false}, {"code-size-12", {12, -1}, false}};
        for (const auto& form : forms)
            for (const auto& ending : endings) {
                QByteArray file = pq::gif::File(form.screen, {{form.place, picture}}, 2, form.tables, ending.coding);
                const int flags = 13 + (form.tables == pq::gif::Colours::Own ? 0 : 3 * 4) + 9;
                if (form.interlaced) file[flags] = char(file[flags] | 0x40);
                if (ending.cut) file = file.left(file.size() * 6 / 10);
                write(QStringLiteral("seed-%1-%2.gif").arg(QLatin1String(form.name), QLatin1String(ending.name)), "gif", file);
            }
    }
    // 16 and 32-bit BMPs of bit fields whose masks give no channel a bit,
    // their data begun over the masks or just past them.
    for (const int bits : {16, 32}) {
        const quint32 offset = bits == 16 ? 54 : 58, rowBytes = (8 * bits / 8 + 3) / 4 * 4;
        QByteArray fields = "BM" + LittleEndian32(0) + LittleEndian32(0) + LittleEndian32(offset) + LittleEndian32(40) +
                            LittleEndian32(8) + LittleEndian32(6) + LittleEndian16(1) + LittleEndian16(bits) +
                            LittleEndian32(3) + LittleEndian32(rowBytes * 6) + LittleEndian32(2835) +
                            LittleEndian32(2835) + LittleEndian32(0) + LittleEndian32(0) + QByteArray(12 + 4, '\0');
        for (int k = 0; fields.size() < qsizetype(offset + rowBytes * 6); ++k) fields.append(char(k * 37));
        fields.replace(2, 4, LittleEndian32(quint32(fields.size())));
        write(QStringLiteral("seed-no-masks-%1.bmp").arg(bits), "bmp", fields);
    }
    // A TIFF of every coding libtiff decodes, of a 24 x 16 picture, and
    // one whose data ends before its picture does: its strip cut short, or
    // its rows fewer than the directory declares. libtiff writes the
    // codings it has an encoder for; ThunderScan, NeXT, CCITT RLE and old
    // JPEG are coded by tools/tiff_codings.h.
    {
        // The picture's samples in each coding's form.
        struct Samples {
            QSize sides;
            int w, h;
            QByteArray grey8, rgb8, black, levels4, levels2, logL, logLuv;
        };
        const auto samplesOf = [&](QSize sides) {
            const QImage picture = drawing.scaled(sides);
            Samples s{sides, sides.width(), sides.height(), {}, {}, {}, {}, {}, {}, {}};
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x) {
                    const QRgb c = picture.pixel(x, y);
                    const int g = qGray(c);
                    s.grey8 += char(g);
                    s.rgb8 += char(qRed(c)), s.rgb8 += char(qGreen(c)), s.rgb8 += char(qBlue(c));
                    s.black += char(g < 128 ? 1 : 0);
                    // Light parts shaded so that the 4-bit and 2-bit codings
                    // step, the 4-bit rows ending in runs of one level.
                    s.levels4 += char(g < 200 ? g >> 4 : x < s.w * 2 / 3 ? (x * 16 / s.w + y / 2) % 16 : y % 16);
                    s.levels2 += char(g < 200 ? g >> 6 : (x * 4 / s.w + y / 4) % 4);
                    const float r = float(qRed(c)) / 255.0f, gr = float(qGreen(c)) / 255.0f, b = float(qBlue(c)) / 255.0f;
                    putFloat(s.logL, float(g) / 255.0f);
                    putFloat(s.logLuv, 0.4124f * r + 0.3576f * gr + 0.1805f * b);
                    putFloat(s.logLuv, 0.2126f * r + 0.7152f * gr + 0.0722f * b);
                    putFloat(s.logLuv, 0.0193f * r + 0.1192f * gr + 0.9505f * b);
                }
            return s;
        };
        const Samples small = samplesOf({24, 16});
        const auto& [sides, w, h, grey8, rgb8, black, levels4, levels2, logL, logLuv] = small;
        const auto tallerSides = [](QSize s) { return QSize(s.width(), s.height() * 2); };
        const auto tif = [&](const char* name, const QByteArray& file) {
            write(QStringLiteral("seed-%1.tif").arg(QLatin1String(name)), "tif", file);
        };
        // Each file whole, and as `name`-cut with its strip's byte count halved.
        const auto withCut = [&](const char* name, const QByteArray& file) {
            tif(name, file);
            write(QStringLiteral("seed-%1-cut.tif").arg(QLatin1String(name)), "tif",
                  file.isEmpty() ? file : PatchedTiff(file, 279, [](quint32 n) { return n / 2; }));
        };
        // Rows fewer than the directory declares: twice as many declared.
        const auto taller = [](const QByteArray& file) {
            const auto twice = [](quint32 n) { return n * 2; };
            return file.isEmpty() ? file : PatchedTiff(PatchedTiff(file, 257, twice), 278, twice);
        };
        const QByteArray jbig = LibtiffTiff(sides, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_JBIG, PackedBits(black, w, h), false);
        withCut("jbig", jbig);
        tif("jbig-short", taller(jbig));
        // 8-bit grey coded as JBIG, which codes one bit a sample.
        tif("jbig-grey8", LibtiffTiff(sides, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_JBIG, grey8, false));
        const QByteArray thunder = pq::tiffcoding::ThunderScanRows(levels4, w, h);
        withCut("thunderscan", LibtiffTiff(sides, 4, 1, PHOTOMETRIC_MINISBLACK, 32809, thunder, true));
        tif("thunderscan-short", LibtiffTiff(tallerSides(sides), 4, 1, PHOTOMETRIC_MINISBLACK, 32809, thunder, true));
        // Runs that reach a row's end, of which libtiff writes nothing.
        tif("thunderscan-runs-end-rows", LibtiffTiff(sides, 4, 1, PHOTOMETRIC_MINISBLACK, 32809,
                                                     pq::tiffcoding::ThunderScanRows(levels4, w, h, true), true));
        // NeXT's decoder whitens a strip before it and stops where its data
        // ends, warning of nothing.
        const QByteArray next = pq::tiffcoding::NeXTRows(levels2, w, h);
        withCut("next", LibtiffTiff(sides, 2, 1, PHOTOMETRIC_MINISBLACK, 32766, next, true));
        tif("next-short", LibtiffTiff(tallerSides(sides), 2, 1, PHOTOMETRIC_MINISBLACK, 32766, next, true));
        withCut("pixarlog", LibtiffTiff(sides, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_PIXARLOG, rgb8, false, [](TIFF* t) {
                    TIFFSetField(t, TIFFTAG_PIXARLOGDATAFMT, PIXARLOGDATAFMT_8BIT);
                }));
        const auto floats = [](TIFF* t) {
            TIFFSetField(t, TIFFTAG_SGILOGDATAFMT, SGILOGDATAFMT_FLOAT);
            TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
        };
        withCut("sgilog-luv", LibtiffTiff(sides, 32, 3, PHOTOMETRIC_LOGLUV, COMPRESSION_SGILOG, logLuv, false, floats));
        withCut("sgilog-l", LibtiffTiff(sides, 32, 1, PHOTOMETRIC_LOGL, COMPRESSION_SGILOG, logL, false, floats));
        withCut("ccitt-rle", LibtiffTiff(sides, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTRLE,
                                         pq::tiffcoding::CcittRleRows(black, w, h), true));
        withCut("g3", LibtiffTiff(sides, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX3, PackedBits(black, w, h), false,
                                  [](TIFF* t) { TIFFSetField(t, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING); }));
        withCut("g4", LibtiffTiff(sides, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, PackedBits(black, w, h), false));
        withCut("jpeg", LibtiffTiff(sides, 8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG, rgb8, false, [](TIFF* t) {
                    TIFFSetField(t, TIFFTAG_JPEGQUALITY, 50);
                    TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
                }));
        const QImage picture = drawing.scaled(sides);
        const QByteArray colourJpeg = Saved(picture, "jpg"), greyJpeg = Saved(picture.convertToFormat(QImage::Format_Grayscale8), "jpg");
        tif("old-jpeg", pq::tiffcoding::OldJpegTiff(colourJpeg, sides));
        tif("old-jpeg-grey", pq::tiffcoding::OldJpegTiff(greyJpeg, sides));
        tif("old-jpeg-cut", pq::tiffcoding::OldJpegTiff(colourJpeg, sides, colourJpeg.size() * 3 / 4));
        // A stream of half the rows the directory declares (libtiff refuses it).
        tif("old-jpeg-short", pq::tiffcoding::OldJpegTiff(greyJpeg, tallerSides(sides)));
        withCut("lerc", LibtiffTiff(sides, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_LERC, grey8, false));
        withCut("webp", LibtiffTiff(sides, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_WEBP, rgb8, false,
                                    [](TIFF* t) { TIFFSetField(t, TIFFTAG_WEBP_LOSSLESS, 1); }));
        withCut("zstd", LibtiffTiff(sides, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_ZSTD, rgb8, false));
        withCut("lzma", LibtiffTiff(sides, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZMA, grey8, false));
        // JBIG's and ThunderScan's shortfalls again in strips of more than
        // 4 kB: a 1-bit page of half the rows it declares, 8-bit grey, and
        // ThunderScan runs that end rows.
        const Samples page = samplesOf({256, 160}), grey = samplesOf({96, 64}), thunderRows = samplesOf({128, 72});
        tif("jbig-short-large", taller(LibtiffTiff(page.sides, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_JBIG,
                                                   PackedBits(page.black, page.w, page.h), false)));
        tif("jbig-grey8-large", LibtiffTiff(grey.sides, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_JBIG, grey.grey8, false));
        tif("thunderscan-runs-end-rows-large",
            LibtiffTiff(thunderRows.sides, 4, 1, PHOTOMETRIC_MINISBLACK, 32809,
                        pq::tiffcoding::ThunderScanRows(thunderRows.levels4, thunderRows.w, thunderRows.h, true), true));
    }
    // GIFs whose code table fills at the widest root sizes, each cleared
    // as it fills, its clear deferred (codes going on at 12 bits, adding
    // nothing, for as many codes again), or not cleared at all; the first
    // cleared as it fills also narrower than its screen.
    {
        const auto indexed = [](int width, int height) {
            QImage picture(width, height, QImage::Format_Indexed8);
            QList<QRgb> table;
            for (int i = 0; i < 256; ++i) table.append(qRgb(i, 255 - i, (i * 7) & 0xFF));
            picture.setColorTable(table);
            quint32 state = 99;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    // Three of one index every 61 pixels: a code of the
                    // entry the decoder has not made yet, at every width.
                    state = state * 1103515245u + 12345u;
                    const int i = y * width + x;
                    picture.scanLine(y)[x] = i % 61 == 1 || i % 61 == 2 ? picture.constScanLine((i - 1) / width)[(i - 1) % width]
                                                                         : uchar(state >> 16);
                }
            return picture;
        };
        const QImage large = indexed(100, 100), small = indexed(64, 64);
        for (int root = 9; root <= 11; ++root) {
            const pq::gif::CodeLayout layout{root, 255, 4096};
            const QString name = QStringLiteral("seed-root-%1-").arg(root);
            const QByteArray cleared = pq::gif::EncodedFile(large, pq::gif::FullTable::ClearWhenFull, false, false, -1, layout);
            write(name + "clear-when-full.gif", "gif", cleared);
            write(name + "clear-deferred.gif", "gif", pq::gif::EncodedFile(large, pq::gif::FullTable::Defer, false, false, -1, layout));
            write(name + "no-clear.gif", "gif", pq::gif::EncodedFile(small, pq::gif::FullTable::Defer, false, false, -1, layout));
            QByteArray narrower = cleared;
            narrower.replace(6, 2, LittleEndian16(large.width() + 9));
            write(name + "narrower-than-its-screen.gif", "gif", narrower);
        }
    }
    // Old-style JPEG TIFFs (Compression 6): of one strip, the whole stream
    // (as older scanners and cameras wrote them), with JPEGInterchangeFormat
    // pointing at it and without; of several strips, the intervals between
    // the stream's restart markers, with it and without; colour sampled
    // 4:2:0, 4:2:2 and 4:4:4; one of YCbCr data whose Photometric says RGB,
    // one whose field says 2 x 2 where its data is sampled 2 x 1; and the
    // 4:2:0 strip at 160 x 120.
    {
        const QImage small = drawing.scaled(24, 16), tall = drawing.scaled(48, 32), large = drawing.scaled(160, 120);
        const struct {
            const char* name;
            int h, v;
        } samplings[] = {{"420", 2, 2}, {"422", 2, 1}, {"444", 1, 1}};
        for (const auto& [name, h, v] : samplings) {
            const QByteArray whole = LibjpegStream(small, h, v, false, 0);
            const QString tag = QString::fromLatin1(name);
            write("seed-old-jpeg-one-strip-" + tag + ".tif", "tif", OldJpegStrips(whole, small.size(), {}));
            write("seed-old-jpeg-one-strip-" + tag + "-no-interchange.tif", "tif",
                  OldJpegStrips(whole, small.size(), {0, true, false}));
            // A restart marker every row of blocks: 8 rows of pixels a strip, 16 at 4:2:0.
            const QByteArray restarts = LibjpegStream(tall, h, v, false, 1);
            write("seed-old-jpeg-strips-" + tag + ".tif", "tif", OldJpegStrips(restarts, tall.size(), {8 * v}));
            write("seed-old-jpeg-strips-" + tag + "-no-interchange.tif", "tif",
                  OldJpegStrips(restarts, tall.size(), {8 * v, true, false}));
        }
        write("seed-old-jpeg-strips-grey.tif", "tif", OldJpegStrips(LibjpegStream(tall, 1, 1, true, 1), tall.size(), {8}));
        const QByteArray whole420 = LibjpegStream(small, 2, 2, false, 0);
        write("seed-old-jpeg-one-strip-photometric-rgb.tif", "tif", OldJpegStrips(whole420, small.size(), {0, true, true, 2}));
        write("seed-old-jpeg-one-strip-field-2x2-data-2x1.tif", "tif",
              OldJpegStrips(LibjpegStream(small, 2, 1, false, 0), small.size(), {0, true, true, 6, 0x22}));
        write("seed-old-jpeg-one-strip-420-160x120.tif", "tif", OldJpegStrips(LibjpegStream(large, 2, 2, false, 0), large.size(), {}));
    }
    // A TIFF in tiles (16 x 16, past the picture's right and bottom edges)
    // of each coding libtiff writes tiles of here (not JBIG, nor
    // PixarLog, whose tile it does not write), and strips of LZW and Deflate under
    // each predictor for each sample size it applies to: horizontal
    // differences of 8, 16 and 32-bit samples (one a pixel and three),
    // floating point differences of 16, 32 and 64-bit samples.
    {
        const QSize sides(24, 20);
        const QImage picture = drawing.scaled(sides);
        QByteArray grey8, rgb8, black, logL, logLuv;
        const auto putFloat = [](QByteArray& to, float v) { to.append(reinterpret_cast<const char*>(&v), 4); };
        for (int y = 0; y < sides.height(); ++y)
            for (int x = 0; x < sides.width(); ++x) {
                const QRgb c = picture.pixel(x, y);
                grey8 += char(qGray(c));
                rgb8 += char(qRed(c)), rgb8 += char(qGreen(c)), rgb8 += char(qBlue(c));
                black += char(qGray(c) < 128 ? 1 : 0);
                putFloat(logL, float(qGray(c)) / 255.0f);
                for (int k = 0; k < 3; ++k) putFloat(logLuv, float(qGray(c) + 10 * k) / 300.0f);
            }
        const auto tile = [&](const char* name, const QByteArray& file) {
            // libtiff writes some codings in strips only: those are left out.
            if (file.isEmpty())
                std::fprintf(stderr, "libtiff writes no tiles of %s here: its seed is left out\n", name);
            else
                write(QStringLiteral("seed-tile-%1.tif").arg(QLatin1String(name)), "tif", file);
        };
        const auto floats = [](TIFF* t) {
            TIFFSetField(t, TIFFTAG_SGILOGDATAFMT, SGILOGDATAFMT_FLOAT);
            TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
        };
        tile("none", LibtiffTiled(sides, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, rgb8));
        tile("lzw", LibtiffTiled(sides, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, rgb8));
        tile("deflate", LibtiffTiled(sides, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, rgb8));
        tile("packbits", LibtiffTiled(sides, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_PACKBITS, grey8));
        tile("jpeg", LibtiffTiled(sides, 8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG, rgb8, [](TIFF* t) {
                 TIFFSetField(t, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
             }));
        tile("g3", LibtiffTiled(sides, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX3, PackedBits(black, sides.width(), sides.height())));
        tile("g4", LibtiffTiled(sides, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, PackedBits(black, sides.width(), sides.height())));
        tile("sgilog-l", LibtiffTiled(sides, 32, 1, PHOTOMETRIC_LOGL, COMPRESSION_SGILOG, logL, floats));
        tile("sgilog-luv", LibtiffTiled(sides, 32, 3, PHOTOMETRIC_LOGLUV, COMPRESSION_SGILOG, logLuv, floats));
        tile("sgilog24-luv", LibtiffTiled(sides, 32, 3, PHOTOMETRIC_LOGLUV, COMPRESSION_SGILOG24, logLuv, floats));
        tile("lerc", LibtiffTiled(sides, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_LERC, grey8));
        tile("webp", LibtiffTiled(sides, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_WEBP, rgb8,
                                  [](TIFF* t) { TIFFSetField(t, TIFFTAG_WEBP_LOSSLESS, 1); }));
        tile("zstd", LibtiffTiled(sides, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_ZSTD, rgb8));
        tile("lzma", LibtiffTiled(sides, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_LZMA, grey8));
        // Samples of `bits` (integers, or floating point where `real`), one
        // or three a pixel, from the picture's grey levels in this
        // machine's order, as libtiff takes them to code.
        const auto samplesOf = [&](int bits, bool real, int samples) {
            QByteArray out;
            for (const char g : grey8)
                for (int k = 0; k < samples; ++k) {
                    const double level = (quint8(g) + 20 * k) / 300.0;
                    if (real && bits == 16) {
                        // Half precision: levels from 1/300 to 1 are normal numbers.
                        const float f = float(level);
                        quint32 u;
                        std::memcpy(&u, &f, 4);
                        const quint16 half = level <= 0 ? 0 : quint16(((((u >> 23) & 0xFF) - 112) << 10) | ((u >> 13) & 0x3FF));
                        out.append(reinterpret_cast<const char*>(&half), 2);
                    } else if (real && bits == 32) {
                        const float f = float(level);
                        out.append(reinterpret_cast<const char*>(&f), 4);
                    } else if (real) {
                        out.append(reinterpret_cast<const char*>(&level), 8);
                    } else {
                        const quint64 v = quint64(level * double((quint64{1} << bits) - 1));
                        out.append(reinterpret_cast<const char*>(&v), bits / 8);  // the low bytes, first on this machine
                    }
                }
            return out;
        };
        for (const auto& [coding, compression] : {std::pair{"lzw", COMPRESSION_LZW}, std::pair{"deflate", COMPRESSION_ADOBE_DEFLATE}}) {
            for (const int bits : {8, 16, 32})
                for (const int samples : {1, 3}) {
                    const QByteArray file = LibtiffTiff(sides, bits, samples, samples == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK,
                                                        compression, samplesOf(bits, false, samples), false,
                                                        [](TIFF* t) { TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL); });
                    write(QStringLiteral("seed-%1-predictor-2-%2%3.tif").arg(QLatin1String(coding)).arg(bits).arg(samples == 3 ? "-rgb" : ""),
                          "tif", file);
                }
            for (const int bits : {16, 32, 64}) {
                const QByteArray file = LibtiffTiff(sides, bits, 1, PHOTOMETRIC_MINISBLACK, compression, samplesOf(bits, true, 1), false,
                                                    [](TIFF* t) {
                                                        TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
                                                        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_FLOATINGPOINT);
                                                    });
                write(QStringLiteral("seed-%1-predictor-3-%2.tif").arg(QLatin1String(coding)).arg(bits), "tif", file);
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
