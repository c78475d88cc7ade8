// The one step that chooses each picture file's reader: every row of its
// table of forms, a file of that form written here, opened with the pixels
// its samples give; forms no row names refused naming what they hold; the
// BMP and icon forms whose alpha is left unused or whose fields are wider
// than 8 bits; and crafted files that claim a large picture refused
// without costing it.
#include "allocation_watch.h"
#include "new_memory_fill.h"
#include "hand_files.h"
#include "picture_steps_fixtures.h"
#include "support/fixtures.h"
#include "platform/picture/layout.h"
#include "platform/picture/loader.h"
#include "platform/picture/reader_choice.h"
#include "gif_writer.h"
#include "icns_writer.h"
#include "common_layouts.h"
#include "tga_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pq::reader_table_test {
namespace {

using hand::CutLevel;
using hand::HandPng;
using hand::HandPnm;

QByteArray Le16(quint32 v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }
QByteArray Le32(quint32 v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// A file of one form, and the picture its samples stand for (straight
// alpha, before it is put over white).
struct FormFile {
    QString name;
    QByteArray bytes;
    QImage expected;
    Reader reader;  // the reader the choice names for it
};

int Level(int v, int top) { return int(std::lround(v * 255.0 / top)); }

// The picture HandPng's samples stand for: grey or colour levels, palette
// colours, alpha, and the transparent colour `key` (none: -1) clear.
QImage PngSamples(int width, int height, int colourType, int bits, std::array<int, 3> key = {-1, -1, -1}) {
    const int top = colourType == 3 ? 15 : (1 << bits) - 1;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto s = [&](int k) { return CutLevel(x, y, k, top); };
            QRgb c = 0;
            switch (colourType) {
            case 0: c = qRgb(Level(s(0), top), Level(s(0), top), Level(s(0), top)); break;
            case 2: c = qRgb(Level(s(0), top), Level(s(1), top), Level(s(2), top)); break;
            case 3: c = qRgb(s(0) * 16, 255 - s(0) * 9, s(0) * 7); break;
            case 4: c = qRgba(Level(s(0), top), Level(s(0), top), Level(s(0), top), Level(s(1), top)); break;
            default: c = qRgba(Level(s(0), top), Level(s(1), top), Level(s(2), top), Level(s(3), top)); break;
            }
            const bool keyed = colourType == 0 ? s(0) == key[0] : colourType == 2 && s(0) == key[0] && s(1) == key[1] && s(2) == key[2];
            image.setPixel(x, y, keyed ? 0 : c);
        }
    return image;
}

// The transparent colour of a PNG: pixel (0, 0)'s samples.
QByteArray KeyChunk(int colourType, int bits, std::array<int, 3>& key) {
    const int top = (1 << bits) - 1;
    QByteArray data;
    for (int k = 0; k < (colourType == 0 ? 1 : 3); ++k) {
        key[size_t(k)] = CutLevel(0, 0, k, top);
        data.append(char(key[size_t(k)] >> 8)).append(char(key[size_t(k)] & 0xFF));
    }
    return steps::PngChunk("tRNS", data);
}

// A BMP of 16 or 32-bit pixel words (`rows` from the top) under `masks`
// (red, green, blue, alpha) in a header of `headerSize` bytes.
QByteArray FieldsBmp(int width, const std::vector<std::vector<quint32>>& rows, int bits, int headerSize,
                     std::array<quint32, 4> masks) {
    QByteArray pixels;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (const quint32 v : *row) pixels += bits == 32 ? Le32(v) : Le16(v);
        pixels += QByteArray((4 - pixels.size() % 4) % 4, '\0');
    }
    QByteArray dib = Le32(quint32(headerSize)) + Le32(quint32(width)) + Le32(quint32(rows.size())) + Le16(1) + Le16(quint32(bits)) +
                     Le32(3) + Le32(quint32(pixels.size())) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
    for (int c = 0; c < (headerSize >= 108 ? 4 : 3); ++c) dib += Le32(masks[size_t(c)]);
    dib += QByteArray(std::max<qsizetype>(0, headerSize - dib.size()), '\0');
    const quint32 offset = quint32(14 + dib.size());
    return "BM" + Le32(offset + quint32(pixels.size())) + Le32(0) + Le32(offset) + dib + pixels;
}

// `bmp` (of FieldsBmp, its masks after a 40-byte header) with its pixel
// data begun, by the place its header gives, where the masks stand: the
// masks' 12 bytes are also the data's first, in place of the first
// pixels'. `expected` takes the pixels they give (bottom row first).
QByteArray DataOverMasks(const QByteArray& bmp, int bits, QImage& expected) {
    QByteArray over = bmp.left(66) + bmp.mid(78);
    over.replace(2, 4, Le32(quint32(over.size())));
    over.replace(10, 4, Le32(54));
    const QList<QRgb> stored = bits == 16 ? QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 0),
                                                        qRgb(0, 0, 255), qRgb(0, 0, 0)}
                                          : QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int x = 0; x < int(stored.size()); ++x) expected.setPixel(x, expected.height() - 1, stored[x]);
    return over;
}

// Pixel words whose every field takes levels from the formula, and the
// picture they stand for: each field's level k of b bits as
// round(k * 255 / (2^b - 1)); where `alphaUnused`, the alpha field 0 in
// every pixel and the picture opaque.
struct Fields {
    std::vector<std::vector<quint32>> rows;
    QImage expected;
};
Fields FieldWords(QSize size, std::array<quint32, 4> masks, bool alphaUnused) {
    Fields f;
    f.expected = QImage(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        f.rows.emplace_back();
        for (int x = 0; x < size.width(); ++x) {
            quint32 word = 0;
            std::array<int, 4> level{0, 0, 0, 255};
            for (size_t c = 0; c < 4; ++c) {
                if (masks[c] == 0 || (c == 3 && alphaUnused)) continue;
                const int shift = std::countr_zero(masks[c]);
                const int top = int(masks[c] >> shift);
                const int k = CutLevel(x, y, int(c), top);
                word |= quint32(k) << shift;
                level[c] = Level(k, top);
            }
            f.rows.back().push_back(word);
            f.expected.setPixel(x, y, qRgba(level[0], level[1], level[2], level[3]));
        }
    }
    return f;
}

// An ICO (or, `cursor`, a CUR) of one bitmap of `bits` bits a pixel: a
// palette of 1, 4 or 8 bits, 24-bit colour, or 32-bit colour stored with
// `alpha` (drawn by the formula, or 0 everywhere); its mask set where
// x + y is a multiple of 3.
FormFile IconFile(QSize size, int bits, bool alpha, bool cursor) {
    FormFile f{QString("bitmap-%1.%2").arg(bits).arg(cursor ? "cur" : "ico"), {}, QImage(size, QImage::Format_ARGB32),
               Reader::IconBitmap};
    const int colours = bits <= 8 ? 1 << bits : 0;
    const auto paletteColour = [](int i) { return qRgb(i * 37 % 256, 255 - i * 11 % 256, i * 5 % 256); };
    QByteArray palette;
    for (int i = 0; i < colours; ++i) {
        const QRgb c = paletteColour(i);
        palette += QByteArray(1, char(qBlue(c))) + char(qGreen(c)) + char(qRed(c)) + '\0';
    }
    QByteArray rows, mask;
    const int maskRow = (size.width() + 31) / 32 * 4;
    const int rowBytes = (size.width() * bits + 31) / 32 * 4;
    for (int y = size.height() - 1; y >= 0; --y) {
        QByteArray maskBits(maskRow, '\0'), row(rowBytes, '\0');
        for (int x = 0; x < size.width(); ++x) {
            const bool clear = (x + y) % 3 == 0;
            if (clear) maskBits[x / 8] = char(maskBits[x / 8] | (0x80 >> (x % 8)));
            QRgb c = 0;
            if (bits <= 8) {
                const int index = CutLevel(x, y, 0, colours - 1);
                const int perByte = 8 / bits;
                row[x / perByte] = char(row[x / perByte] | index << (8 - bits * (x % perByte + 1)));
                c = paletteColour(index);
            } else {
                const int r = CutLevel(x, y, 0, 255), g = CutLevel(x, y, 1, 255), b = CutLevel(x, y, 2, 255);
                const int a = alpha ? CutLevel(x, y, 3, 255) : 0;
                row[x * (bits / 8)] = char(b);
                row[x * (bits / 8) + 1] = char(g);
                row[x * (bits / 8) + 2] = char(r);
                if (bits == 32) row[x * 4 + 3] = char(a);
                c = alpha ? qRgba(r, g, b, a) : qRgb(r, g, b);
            }
            f.expected.setPixel(x, y, (bits < 32 || !alpha) && clear ? 0 : c);
        }
        rows += row;
        mask += maskBits;
    }
    const QByteArray dib = Le32(40) + Le32(quint32(size.width())) + Le32(quint32(size.height() * 2)) + Le16(1) + Le16(quint32(bits)) +
                           Le32(0) + Le32(quint32(rows.size() + mask.size())) + Le32(0) + Le32(0) + Le32(0) + Le32(0) + palette + rows +
                           mask;
    f.bytes = Le16(0) + Le16(cursor ? 2 : 1) + Le16(1) + QByteArray(1, char(size.width())) + char(size.height()) +
              char(colours == 256 ? 0 : colours) + '\0' + Le16(cursor ? 0 : 1) + Le16(cursor ? 0 : quint32(bits)) +
              Le32(quint32(dib.size())) + Le32(22) + dib;
    return f;
}

QByteArray Written(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A small drawing of few colours.
QImage Drawing(QSize size, bool grey) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int v = (x * 40 + y * 10) % 256;
            image.setPixel(x, y, grey ? qRgb(v, v, v) : qRgb(v, 255 - v, (x * y) % 256));
        }
    return image;
}

// One file for each form the table names (but TIFF's, which the TIFF
// tests walk).
std::vector<FormFile> FormFiles() {
    constexpr int w = 37, h = 23;
    std::vector<FormFile> files;
    const auto png = [&](const char* name, int colourType, int bits, Reader reader, bool interlaced = false, bool key = false) {
        std::array<int, 3> keyed{-1, -1, -1};
        const QByteArray extra = key ? KeyChunk(colourType, bits, keyed) : QByteArray();
        files.push_back({name, HandPng(w, h, colourType, bits, extra, interlaced), PngSamples(w, h, colourType, bits, keyed), reader});
    };
    png("grey-1.png", 0, 1, Reader::QtGreyOrPalette);
    png("grey-8-key.png", 0, 8, Reader::QtGreyOrPalette, false, true);
    png("grey-16.png", 0, 16, Reader::QtGreyOrPalette);
    png("grey-16-key.png", 0, 16, Reader::DeepColourPng, false, true);
    png("palette-4.png", 3, 4, Reader::QtGreyOrPalette);
    png("colour-8.png", 2, 8, Reader::QtReader);
    png("colour-16.png", 2, 16, Reader::DeepColourPng);
    png("colour-16-key.png", 2, 16, Reader::DeepColourPng, false, true);
    png("colour-16-key-interlaced.png", 2, 16, Reader::DeepColourPng, true, true);
    png("grey-alpha-8.png", 4, 8, Reader::QtReader);
    png("grey-alpha-16.png", 4, 16, Reader::DeepColourPng);
    png("grey-alpha-16-interlaced.png", 4, 16, Reader::DeepColourPng, true);
    png("colour-alpha-8.png", 6, 8, Reader::QtReader);
    png("colour-alpha-16.png", 6, 16, Reader::DeepColourPng);
    png("colour-alpha-16-interlaced.png", 6, 16, Reader::DeepColourPng, true);

    const QImage drawing = Drawing({w, h}, false);
    files.push_back({"palette-8.bmp", Written(drawing.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "bmp"),
                     drawing.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).convertToFormat(QImage::Format_ARGB32),
                     Reader::QtGreyOrPalette});
    files.push_back({"colour-24.bmp", Written(drawing, "bmp"), drawing, Reader::QtReader});
    {
        const QImage indexed = drawing.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        files.push_back({"palette-rle8.bmp", layouts::Rle8Bmp(indexed), indexed.convertToFormat(QImage::Format_ARGB32),
                         Reader::BmpRuns});
    }
    {
        // 200 colours, where 8 bits could index 256.
        const QList<QRgb> colours = drawing.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).colorTable().mid(0, 200);
        const QImage fewColours = drawing.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
        EXPECT_EQ(fewColours.colorCount(), 200);
        files.push_back({"os2-short-palette.bmp", layouts::Os2Bmp(fewColours, 8),
                         fewColours.convertToFormat(QImage::Format_ARGB32), Reader::IconBitmap});
    }
    const auto fields = [&](const char* name, int bits, int headerSize, std::array<quint32, 4> masks, bool alphaUnused, Reader reader) {
        const Fields f = FieldWords({w, h}, masks, alphaUnused);
        files.push_back({name, FieldsBmp(w, f.rows, bits, headerSize, masks), f.expected, reader});
    };
    fields("rgb565.bmp", 16, 40, {0xF800, 0x07E0, 0x001F, 0}, false, Reader::QtReader);
    {
        Fields f = FieldWords({w, h}, {0xF800, 0x07E0, 0x001F, 0}, false);
        const QByteArray over = DataOverMasks(FieldsBmp(w, f.rows, 16, 40, {0xF800, 0x07E0, 0x001F, 0}), 16, f.expected);
        files.push_back({"rgb565-over-masks.bmp", over, f.expected, Reader::BmpFields});
    }
    fields("argb8888-v5.bmp", 32, 124, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, false, Reader::QtReader);
    fields("a2rgb10-v5.bmp", 32, 124, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}, false, Reader::BmpFields);
    for (const int bits : {1, 4, 8, 24}) files.push_back(IconFile({w, h}, bits, false, false));
    files.push_back(IconFile({w, h}, 32, true, false));

    QByteArray plain = "P1\n# digits that run together\n37 23\n";
    QImage bits(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int v = CutLevel(x, y, 0, 1);
            plain += v ? '1' : '0';
            bits.setPixel(x, y, v ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
        plain += '\n';
    }
    files.push_back({"plain.pbm", plain, bits, Reader::PlainPbm});
    const auto pnm = [&](const char* name, char kind, int top, Reader reader) {
        const int samples = kind == '6' ? 3 : 1;
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::array<int, 3> v{};
                for (int k = 0; k < 3; ++k) v[size_t(k)] = Level(CutLevel(x, y, k < samples ? k : 0, kind == '4' ? 1 : top), kind == '4' ? 1 : top);
                image.setPixel(x, y, kind == '4' ? (v[0] ? qRgb(0, 0, 0) : qRgb(255, 255, 255)) : qRgb(v[0], v[1], v[2]));
            }
        files.push_back({name, HandPnm(kind, w, h, top), image, reader});
    };
    pnm("bits.pbm", '4', 1, Reader::QtReader);
    pnm("grey-8.pgm", '5', 255, Reader::QtGreyOrPalette);
    pnm("grey-16.pgm", '5', 65535, Reader::WidePnm);
    pnm("colour.ppm", '6', 255, Reader::QtReader);
    pnm("colour-16.ppm", '6', 65535, Reader::WidePnm);
    // Under a largest value below 255 a byte may exceed it: ours.
    pnm("grey-of-200.pgm", '5', 200, Reader::WidePnm);
    pnm("colour-of-200.ppm", '6', 200, Reader::WidePnm);
    {
        const QImage mono = drawing.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        files.push_back({"bits.xbm", Written(mono, "xbm"), mono.convertToFormat(QImage::Format_ARGB32), Reader::Xbm});
    }

    const QImage greyDrawing = Drawing({w, h}, true);
    tga::Form mapped, grey, colour;
    mapped.kind = tga::Kind::ColourMapped;
    grey.kind = tga::Kind::Grey;
    const QImage fewColours = drawing.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).convertToFormat(QImage::Format_RGB32);
    files.push_back({"mapped.tga", tga::File(fewColours, mapped), fewColours, Reader::Tga});
    files.push_back({"grey.tga", tga::File(greyDrawing, grey), greyDrawing, Reader::Tga});
    QImage greyAlpha = greyDrawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) greyAlpha.setPixel(x, y, (greyAlpha.pixel(x, y) & 0xFFFFFFu) | quint32((x * 7 + y) % 256) << 24);
    tga::Form greyWithAlpha = grey;
    greyWithAlpha.bits = 16;
    files.push_back({"grey-alpha.tga", tga::File(greyAlpha, greyWithAlpha), greyAlpha, Reader::Tga});
    files.push_back({"colour.tga", tga::File(drawing, colour), drawing, Reader::Tga});
    files.push_back({"palette.gif", gif::File({w, h}, {{QPoint(), fewColours}}), fewColours, Reader::Gif});
    // JPEG's pixels are those Qt's decoder gives the same data.
    for (const bool isGrey : {true, false}) {
        const QByteArray jpeg = Written(isGrey ? greyDrawing.convertToFormat(QImage::Format_Grayscale8) : drawing, "jpg", 90);
        files.push_back({isGrey ? "grey.jpg" : "colour.jpg", jpeg, QImage::fromData(jpeg).convertToFormat(QImage::Format_ARGB32),
                         isGrey ? Reader::QtGreyOrPalette : Reader::QtReader});
    }
    // ICNS: a picture of 24-bit colour in runs, without and with its mask.
    {
        const QImage icon = Drawing({32, 32}, false).convertToFormat(QImage::Format_RGB32);
        QByteArray mask;
        QImage masked = icon.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                mask += char(255 - (x + y) % 7);
                masked.setPixel(x, y, (masked.pixel(x, y) & 0xFFFFFFu) | quint32(255 - (x + y) % 7) << 24);
            }
        files.push_back({"runs.icns", icns::File({{"il32", icns::RunCodedData("il32", icon)}}), icon, Reader::Icns});
        files.push_back({"runs-masked.icns", icns::File({{"il32", icns::RunCodedData("il32", icon)}, {"l8mk", mask}}), masked,
                         Reader::Icns});
    }
    return files;
}

// The largest difference of a channel between two opaque pictures.
int Difference(const QImage& a, const QImage& b) {
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

SampleForm FormOf(const ReaderRow& row) {
    SampleForm form;
    form.format = row.format;
    form.samples = row.samples;
    form.depth = row.leastDepth;
    return form;
}

// Every row of the table (but TIFF's) names the reader of a file written
// here in its form, which opens with no message, opaque, its pixels those
// its samples give put over white, within one level; cut short, a PNG goes
// to the cut-PNG reader, a PBM, PGM or PPM to the padded one.
TEST(PictureReaderTable, EveryFormOpensWithThePixelsItsSamplesGive) {
    QTemporaryDir dir;
    std::set<const ReaderRow*> named;
    for (const FormFile& f : FormFiles()) {
        SCOPED_TRACE(f.name.toStdString());
        const QString path = fixture::WriteBytes(dir, f.name, f.bytes);
        const FileLayout layout = InspectLayout(path);
        const ReaderChoice choice = ChooseReader(layout);
        EXPECT_EQ(int(choice.reader), int(f.reader)) << FormText(layout.form).toStdString();
        named.insert(choice.row);
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_TRUE(load.error.isEmpty());
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->image().format(), QImage::Format_RGB32);
        ASSERT_EQ(load.picture->image().size(), f.expected.size());
        EXPECT_LE(Difference(load.picture->image(), steps::OnWhite(f.expected)), 1)
            << std::hex << load.picture->image().pixel(0, 0) << " " << steps::OnWhite(f.expected).pixel(0, 0);
        // Cut short, a PBM, PGM or PPM of 8-bit samples is read over the
        // file padded; one of wider samples by our reader still.
        if (layout.form.format == FileFormat::Pnm && f.reader != Reader::PlainPbm) {
            const QString cutPath = fixture::WriteBytes(dir, "cut-" + f.name, f.bytes.left(f.bytes.size() * 9 / 10));
            EXPECT_EQ(int(ChooseReader(InspectLayout(cutPath)).reader),
                      int(f.reader == Reader::WidePnm ? Reader::WidePnm : Reader::PaddedPnm));
            const PictureLoad cut = LoadPictureFile(cutPath);
            ASSERT_TRUE(cut.picture) << cut.error.toStdString();
            EXPECT_TRUE(cut.damaged);
            EXPECT_EQ(cut.picture->rgb(0, f.expected.height() - 1), 0xFFFFFFu);
        }
        if (layout.form.format == FileFormat::Png && !layout.form.interlaced) {
            const QString cutPath = fixture::WriteBytes(dir, "cut-" + f.name, f.bytes.left(f.bytes.size() * 9 / 10));
            EXPECT_EQ(int(ChooseReader(InspectLayout(cutPath)).reader), int(Reader::CutPng));
            const PictureLoad cut = LoadPictureFile(cutPath);
            ASSERT_TRUE(cut.picture) << cut.error.toStdString();
            EXPECT_TRUE(cut.damaged);
        }
    }
    for (const ReaderRow& row : ReaderTable()) {
        if (row.format == FileFormat::Tiff) continue;
        EXPECT_TRUE(named.count(&row)) << "no file of a row's form: " << FormText(FormOf(row)).toStdString();
    }
}

// A transparent colour chunk of a length that does not suit the colour
// type (a grey's is 2 bytes, a colour's 6) is passed over, as libpng's
// readers pass over it: the picture opens by the reader, and with the
// pixels, of the same file without it.
TEST(PictureReaderTable, ATransparentColourOfTheWrongLengthIsPassedOver) {
    QTemporaryDir dir;
    const struct {
        int colourType, bits, keyBytes;
    } cases[] = {{0, 16, 1}, {0, 16, 4}, {0, 8, 1}, {2, 16, 1}, {2, 16, 4}, {2, 8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.colourType) + " of " + std::to_string(c.bits) + " bits, " + std::to_string(c.keyBytes));
        const QString plain = fixture::WriteBytes(dir, "plain.png", HandPng(37, 23, c.colourType, c.bits));
        const QString keyed = fixture::WriteBytes(
            dir, "keyed.png", HandPng(37, 23, c.colourType, c.bits, steps::PngChunk("tRNS", QByteArray(c.keyBytes, '\x05'))));
        EXPECT_EQ(int(ChooseReader(InspectLayout(keyed)).reader), int(ChooseReader(InspectLayout(plain)).reader));
        const PictureLoad expected = LoadPictureFile(plain);
        const PictureLoad load = LoadPictureFile(keyed);
        ASSERT_TRUE(expected.picture);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->depth(), expected.picture->depth());
        EXPECT_EQ(load.picture->image(), expected.picture->image());
    }
}

// A PNG of a colour type and depth the format does not pair is refused,
// naming them, before any pixel is decoded.
TEST(PictureReaderTable, APngFormNoRowNamesIsRefusedNamingIt) {
    QTemporaryDir dir;
    const struct {
        int colourType, bits;
        const char* says;
    } forms[] = {
        {0, 3, "PNG colour type 0 of 3-bit samples"},
        {2, 4, "PNG colour type 2 of 4-bit samples"},
        {3, 16, "PNG colour type 3 of 16-bit samples"},
        {5, 8, "PNG colour type 5 of 8-bit samples"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.says);
        QByteArray png = HandPng(8, 8, 0, 8);
        png[8 + 8 + 8] = char(f.bits);
        png[8 + 8 + 9] = char(f.colourType);
        const qint64 before = PixelDecodesStarted();
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, "form.png", png));
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error, QStringLiteral("The image file could not be read: its picture is stored as %1, which this "
                                             "program does not read.").arg(QLatin1String(f.says)));
        EXPECT_EQ(PixelDecodesStarted(), before);
        EXPECT_FALSE(ProbePictureFile(dir.filePath("form.png")).error.isEmpty());
    }
}

// A BMP whose alpha field is 0 in every pixel left it unused: it opens
// opaque, in every form that holds one; one alpha above 0 keeps the
// picture's transparency.
TEST(PictureBmpAlpha, AnAlphaLeftZeroEverywhereOpensOpaque) {
    QTemporaryDir dir;
    const QSize size(29, 17);
    const struct {
        const char* name;
        int bits, headerSize;
        std::array<quint32, 4> masks;
    } forms[] = {
        {"argb1555-v4", 16, 108, {0x7C00, 0x03E0, 0x001F, 0x8000}},
        {"argb1555-v5", 16, 124, {0x7C00, 0x03E0, 0x001F, 0x8000}},
        {"argb8888-v4", 32, 108, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
        {"argb8888-v5", 32, 124, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
        {"a2rgb10-v5", 32, 124, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}},
    };
    for (const auto& f : forms) {
        for (const bool unused : {true, false}) {
            SCOPED_TRACE(std::string(f.name) + (unused ? ", alpha unused" : ", alpha used"));
            const Fields fields = FieldWords(size, f.masks, unused);
            const PictureLoad load = LoadPictureFile(
                fixture::WriteBytes(dir, QString::fromLatin1(f.name) + ".bmp", FieldsBmp(size.width(), fields.rows, f.bits, f.headerSize, f.masks)));
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_LE(Difference(load.picture->image(), steps::OnWhite(fields.expected)), 1);
        }
    }
}

// The 32-bit bitmap of an ICO or CUR file whose alpha is 0 everywhere
// takes what is clear from its mask; one whose alpha is used keeps it.
// Under 32 bits the mask tells what is clear: a palette's bitmap opens as
// Qt's reader of icons decodes it, a 24-bit one with its clear pixels
// white.
TEST(PictureBmpAlpha, AnIconBitmapWhoseAlphaIsUnusedTakesItsMask) {
    QTemporaryDir dir;
    for (const bool cursor : {false, true}) {
        for (const bool alpha : {false, true}) {
            SCOPED_TRACE(std::string(cursor ? "cursor" : "icon") + (alpha ? ", alpha used" : ", alpha unused"));
            const FormFile f = IconFile({21, 19}, 32, alpha, cursor);
            const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, f.name, f.bytes));
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_EQ(load.picture->depth(), 32);
            EXPECT_LE(Difference(load.picture->image(), steps::OnWhite(f.expected)), 1);
        }
        for (const int bits : {1, 4, 8, 24}) {
            SCOPED_TRACE(std::string(cursor ? "cursor" : "icon") + " of " + std::to_string(bits) + " bits");
            const FormFile f = IconFile({21, 19}, bits, false, cursor);
            const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, f.name, f.bytes));
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_FALSE(load.damaged);
            EXPECT_EQ(load.picture->depth(), 32);
            EXPECT_EQ(load.picture->rgb(0, 0), 0xFFFFFFu);  // clear
            EXPECT_EQ(Difference(load.picture->image(), steps::OnWhite(f.expected)), 0);
            if (bits <= 8) {
                const QImage qt = QImage::fromData(f.bytes, "ico").convertToFormat(QImage::Format_ARGB32);
                ASSERT_FALSE(qt.isNull());
                EXPECT_EQ(Difference(load.picture->image(), steps::OnWhite(qt)), 0);
            }
        }
    }
}

// Fields wider than 8 bits narrow to 8, level k of b bits as
// round(k * 255 / (2^b - 1)): every level of a 10-bit field, and fields
// of 11 and 16 bits; cut short, the rows the file holds open, the rest
// white.
TEST(PictureBmpFields, FieldsWiderThan8BitsNarrowToTheNearestLevel) {
    QTemporaryDir dir;
    std::vector<std::vector<quint32>> ramp(1);
    for (quint32 k = 0; k < 1024; ++k) ramp[0].push_back(k << 20 | (1023 - k) << 10 | k | 0xC0000000u);
    const PictureLoad levels = LoadPictureFile(fixture::WriteBytes(
        dir, "ramp.bmp", FieldsBmp(1024, ramp, 32, 124, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000})));
    ASSERT_TRUE(levels.picture) << levels.error.toStdString();
    EXPECT_EQ(levels.picture->depth(), 32);
    for (int k = 0; k < 1024; ++k) {
        const int v = int((k * 510 + 1023) / 2046), u = int(((1023 - k) * 510 + 1023) / 2046);
        ASSERT_EQ(levels.picture->rgb(k, 0), quint32(qRgb(v, u, v)) & 0xFFFFFFu) << "level " << k;
    }
    const QSize size(31, 40);
    for (const auto& masks : {std::array<quint32, 4>{0xFFE00000, 0x1FFC00, 0x3FF, 0}, std::array<quint32, 4>{0xFFFF0000, 0xFF00, 0xFF, 0}}) {
        const Fields f = FieldWords(size, masks, false);
        const QByteArray bmp = FieldsBmp(size.width(), f.rows, 32, 108, masks);
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, "wide.bmp", bmp));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_LE(Difference(load.picture->image(), steps::OnWhite(f.expected)), 1);
        // Rows are stored from the bottom: cut short, the bottom rows open.
        const PictureLoad cut = LoadPictureFile(fixture::WriteBytes(dir, "wide-cut.bmp", bmp.left(bmp.size() - 10 * 31 * 4)));
        ASSERT_TRUE(cut.picture) << cut.error.toStdString();
        EXPECT_TRUE(cut.damaged);
        EXPECT_EQ(cut.picture->rgb(3, 0), 0xFFFFFFu);
        EXPECT_EQ(cut.picture->image().pixel(3, 39), steps::OnWhite(f.expected).pixel(3, 39));
    }
}

// A BMP whose pixel data begins, by the place its header gives, where its
// masks stand: bit fields are read from that place, whole, the masks'
// bytes the first pixels; a 24-bit one whose data would begin inside its
// header, or a palette one whose data would begin inside its palette, is
// read from where they end, and the row its data no longer fills is white,
// with the damage told. Each opens the same whatever the memory it is
// decoded into held before.
TEST(PictureBmpFields, DataBegunWhereTheMasksStandShowsOnlyPixelsTheFileHolds) {
    QTemporaryDir dir;
    const QSize size(37, 23);
    struct Case {
        const char* name;
        QByteArray bytes;
        QImage expected;  // none: the top row white, the file damaged
    };
    std::vector<Case> cases;
    for (const int bits : {16, 32}) {
        const std::array<quint32, 4> masks =
            bits == 16 ? std::array<quint32, 4>{0xF800, 0x07E0, 0x001F, 0} : std::array<quint32, 4>{0xFF0000, 0xFF00, 0xFF, 0};
        Fields f = FieldWords(size, masks, false);
        const QByteArray over = DataOverMasks(FieldsBmp(size.width(), f.rows, bits, 40, masks), bits, f.expected);
        cases.push_back({bits == 16 ? "rgb565.bmp" : "xrgb8888.bmp", over, f.expected});
    }
    QByteArray colour = Written(Drawing(size, false), "bmp");
    colour = colour.left(54) + colour.mid(58);
    colour.replace(2, 4, Le32(quint32(colour.size())));
    colour.replace(10, 4, Le32(50));
    cases.push_back({"colour-24.bmp", colour, QImage()});
    QByteArray palette = Written(Drawing(size, false).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "bmp");
    const quint32 paletteEnd = qFromLittleEndian<quint32>(palette.constData() + 10);
    palette.remove(paletteEnd - 8, 8);
    palette.replace(2, 4, Le32(quint32(palette.size())));
    palette.replace(10, 4, Le32(paletteEnd - 8));
    cases.push_back({"palette-8.bmp", palette, QImage()});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixture::WriteBytes(dir, c.name, c.bytes);
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.damaged, c.expected.isNull());
        if (!c.expected.isNull()) {
            EXPECT_EQ(Difference(load.picture->image(), steps::OnWhite(c.expected)), 0);
            continue;
        }
        for (int x = 0; x < size.width(); ++x) ASSERT_EQ(load.picture->rgb(x, 0), 0xFFFFFFu) << x;
        EXPECT_NE(load.picture->rgb(0, size.height() - 1), 0xFFFFFFu);
    }
}

// A BMP of bit fields whose masks give no channel a bit (their 12 bytes
// 0, also where its pixel data begins at the masks or just after the
// header) holds no picture: in 16 or 32-bit pixels, its data begun over the
// masks or after them, it is refused naming its masks, alike whatever the
// memory held before.
TEST(PictureBmpFields, MasksThatGiveNoChannelABitAreRefusedNamingThem) {
    QTemporaryDir dir;
    const QSize size(37, 23);
    for (const int bits : {16, 32})
        for (const quint32 offset : {54u, 58u, 66u}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, data at " + std::to_string(offset));
            const Fields f = FieldWords(size, {0xF800, 0x07E0, 0x001F, 0}, false);
            QByteArray bmp = FieldsBmp(size.width(), f.rows, bits, 40, {0, 0, 0, 0});
            bmp.replace(66, 4, QByteArray(4, '\0'));  // the data's first 12 bytes 0 wherever it begins
            bmp.replace(10, 4, Le32(offset));
            const PictureLoad load = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, "no-masks.bmp", bmp));
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(load.error, "The image file could not be read: its picture is stored as BMP bit fields with no mask "
                                  "for any channel, which this program does not read.");
        }
}

// A PNG whose only picture data is cut and holds random bytes after its
// zlib header, as many as the structure walk lets pass, is refused without
// its picture's memory ever being set aside; so is a small one whose data
// decodes to no row.
TEST(PictureCraftedFiles, ACutPngOfUndecodableDataIsRefusedWithoutItsPicture) {
    QTemporaryDir dir;
    QRandomGenerator random(72);
    const auto cutPng = [&](int side, int colourType, qsizetype dataBytes) {
        QByteArray header = steps::Be32Bytes(quint32(side)) + steps::Be32Bytes(quint32(side));
        header.append(char(8)).append(char(colourType)).append(3, '\0');
        QByteArray data("\x78\x9C", 2);
        while (data.size() < dataBytes) data.append(char(random.bounded(256)));
        return QByteArray("\x89PNG\r\n\x1a\n", 8) + steps::PngChunk("IHDR", header) + steps::Be32Bytes(quint32(dataBytes) * 4) +
               "IDAT" + data;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 pictureBytes;
    } files[] = {
        {"wide-colour.png", cutPng(30000, 2, 658 << 10), qint64(30000) * 30000 * 4},
        {"grey.png", cutPng(2600, 0, 1745 - 41), qint64(2600) * 2600 * 4},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = fixture::WriteBytes(dir, f.name, f.bytes);
        PictureLoad load;
        const size_t largest = test::LargestAllocationWhile([&] { load = LoadPictureFile(path); });
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.error.startsWith("The image file could not be read: the file is damaged:")) << load.error.toStdString();
        EXPECT_LT(qint64(largest), f.pictureBytes / 16);
    }
}

// A PGM cut short whose header's comment runs far past its first bytes
// opens with the rows it holds, the rest white, as one with a short
// comment does.
TEST(PictureCraftedFiles, APgmHeaderIsReadWholeHoweverLongItsComment) {
    QTemporaryDir dir;
    QByteArray pgm = HandPnm('5', 40, 30, 255);
    pgm.insert(3, "# " + QByteArray(5000, 'c') + "\n");
    const PictureLoad whole = LoadPictureFile(fixture::WriteBytes(dir, "long.pgm", pgm));
    ASSERT_TRUE(whole.picture) << whole.error.toStdString();
    const PictureLoad cut = LoadPictureFile(fixture::WriteBytes(dir, "long-cut.pgm", pgm.left(pgm.size() - 40 * 10)));
    ASSERT_TRUE(cut.picture) << cut.error.toStdString();
    EXPECT_TRUE(cut.damaged);
    EXPECT_EQ(cut.picture->image().copy(0, 0, 40, 20), whole.picture->image().copy(0, 0, 40, 20));
    EXPECT_EQ(cut.picture->rgb(5, 25), 0xFFFFFFu);
}

// A whole 16-bit colour PNG whose data does not decode is refused by the
// deep-colour reader the table chose, naming the damage: no other reader
// takes the file after it.
TEST(PictureCraftedFiles, ADeepColourPngWhoseDataDoesNotDecodeIsRefusedByItsReader) {
    QTemporaryDir dir;
    QRandomGenerator random(16);
    for (const int colourType : {2, 6}) {
        SCOPED_TRACE(colourType);
        QByteArray header = steps::Be32Bytes(300) + steps::Be32Bytes(200);
        header.append(char(16)).append(char(colourType)).append(3, '\0');
        QByteArray data("\x78\x9C", 2);
        while (data.size() < 4000) data.append(char(random.bounded(256)));
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + steps::PngChunk("IHDR", header) + steps::PngChunk("IDAT", data) +
                               steps::PngChunk("IEND", {});
        const QString path = fixture::WriteBytes(dir, "deep.png", png);
        ASSERT_EQ(int(ChooseReader(InspectLayout(path)).reader), int(Reader::DeepColourPng));
        const qint64 before = PixelDecodesStarted();
        const PictureLoad load = LoadPictureFile(path);
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error, "The image file could not be read: the file is damaged: its picture data cannot be decoded.");
        EXPECT_EQ(PixelDecodesStarted() - before, 1);
    }
}

}  // namespace
}  // namespace pq::reader_table_test
