#include "allocation_watch.h"
#include "new_memory_fill.h"
#include "picture_steps_fixtures.h"
#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "platform/picture/loader.h"
#include "platform/picture/layout.h"
#include "platform/picture/own_readers.h"
#include "platform/picture/window_pictures.h"
#include "gif_writer.h"
#include "tga_writer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <tuple>
#include <utility>

namespace pq {
namespace {

using fixture::StoredAs;
using test::LargestAllocationWhile;

// A small picture with some colour, a grey ramp and black and white.
QImage SampleImage() {
    QImage image = fixture::BlankImage({40, 30}, Qt::white);
    fixture::DrawLine(image, {2, 5}, {37, 5}, Qt::black, 2);
    fixture::DrawDisc(image, {20, 18}, 6, QColor(200, 30, 30));
    return image;
}

// Channels within `tolerance` of each other (JPEG is lossy).
bool Near(uint32_t rgb, uint32_t expected, int tolerance) {
    for (int shift : {0, 8, 16})
        if (qAbs(int((rgb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

struct DepthCase {
    const char* name;
    StoredAs as;
    int depth;
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name << ", " << c.depth << " bits"; }

class StoredDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(StoredDepth, IsTheDepthOfTheFileNotOfTheImageInMemory) {
    QTemporaryDir dir;
    const QString path = fixture::SaveFixture(SampleImage(), dir.path(), "sample", GetParam().as);
    ASSERT_FALSE(path.isEmpty());

    const PictureLoad probe = ProbePictureFile(path);
    EXPECT_TRUE(probe.error.isEmpty()) << probe.error.toStdString();
    EXPECT_EQ(probe.storedSize, QSize(40, 30));
    EXPECT_EQ(probe.storedDepth, GetParam().depth);

    const PictureLoad load = LoadPictureFile(path);
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_EQ(load.picture->depth(), GetParam().depth);
    EXPECT_EQ(load.picture->image().format(), QImage::Format_RGB32);
    const bool jpeg = path.endsWith(".jpg");
    EXPECT_PRED3(Near, load.picture->rgb(0, 0), 0xFFFFFFu, jpeg ? 4 : 0);
    EXPECT_PRED3(Near, load.picture->rgb(10, 5), 0x000000u, jpeg ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Files, StoredDepth,
                         ::testing::Values(DepthCase{"Mono1Png", StoredAs::Mono1Png, 1},
                                           DepthCase{"Mono1Bmp", StoredAs::Mono1Bmp, 1},
                                           DepthCase{"Palette4Bmp", StoredAs::Palette4Bmp, 4},
                                           DepthCase{"Palette8Bmp", StoredAs::Palette8Bmp, 8},
                                           DepthCase{"Palette8Png", StoredAs::Palette8Png, 8},
                                           DepthCase{"Grey8Png", StoredAs::Grey8Png, 8},
                                           DepthCase{"Rgb24Bmp", StoredAs::Rgb24Bmp, 24},
                                           DepthCase{"Rgb24Tiff", StoredAs::Rgb24Tiff, 24},
                                           DepthCase{"ColourJpeg", StoredAs::ColourJpeg, 24},
                                           DepthCase{"GreyJpeg", StoredAs::GreyJpeg, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFile, ColoursSurviveTheRoundTrip) {
    QTemporaryDir dir;
    const QString path = fixture::SaveFixture(SampleImage(), dir.path(), "colour", StoredAs::Rgb24Bmp);
    const PictureLoad load = LoadPictureFile(path);
    ASSERT_TRUE(load.picture);
    EXPECT_EQ(load.picture->rgb(20, 18), 0xC81E1Eu);
    EXPECT_EQ(load.picture->name(), "colour.bmp");
}

// Grey and palette files widen to the 32-bit pixels Qt's own conversion
// gives, at widths whose narrow rows are padded; a palette's transparent
// colours are put over white.
TEST(PictureFile, GreyAndPaletteFilesWidenAsQtConvertsThem) {
    QTemporaryDir dir;
    for (const int width : {1, 3, 37, 64}) {
        for (const char* kind : {"grey", "grey16", "palette", "palette-alpha"}) {
            const bool grey = kind[0] == 'g', deep = kind[4] == '1';
            QImage image(width, 9, grey ? QImage::Format_Grayscale8 : QImage::Format_Indexed8);
            if (!grey) {
                QList<QRgb> colours;
                for (int i = 0; i < 40; ++i)
                    colours.append(qRgba(i * 6, 255 - i * 5, i * 3, kind[7] == '-' && i % 3 == 0 ? i * 4 : 255));
                image.setColorTable(colours);
            }
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < width; ++x) image.scanLine(y)[x] = uchar((x * 7 + y * 11) % (grey ? 256 : 40));
            if (deep) {
                image = QImage(width, 9, QImage::Format_Grayscale16);
                for (int y = 0; y < 9; ++y)
                    for (int x = 0; x < width; ++x)
                        reinterpret_cast<uint16_t*>(image.scanLine(y))[x] = uint16_t((x * 7919 + y * 104729) % 65536);
            }
            const QString path = dir.filePath(QStringLiteral("%1-%2.png").arg(kind).arg(width));
            ASSERT_TRUE(image.save(path, "PNG"));
            fixture::KeepWrittenFile(path);
            const QImage qt = QImage(path);
            const QImage expected = steps::OnWhite(qt);
            const PictureLoad load = LoadPictureFile(path);
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_EQ(load.picture->image(), expected) << kind << " " << width;
            EXPECT_EQ(load.picture->depth(), deep ? 16 : 8) << kind << " " << width;
        }
    }
}

// A PNG file of 16-bit channels (`channels` of them: 2 grey and alpha,
// 3 RGB, 4 RGBA), each row given as the file holds it after its filter byte.
QByteArray DeepPng(int width, int height, int channels, const std::function<quint16(int, int, int)>& value) {
    const auto be32 = [](QByteArray& to, quint32 v) {
        for (int s = 24; s >= 0; s -= 8) to.append(char(v >> s & 0xFF));
    };
    const auto chunk = [&](QByteArray& to, const char* type, const QByteArray& data) {
        be32(to, quint32(data.size()));
        const QByteArray body = QByteArray(type) + data;
        quint32 crc = 0xFFFFFFFFu;
        for (const char c : body) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        to.append(body);
        be32(to, ~crc);
    };
    QByteArray header;
    be32(header, quint32(width));
    be32(header, quint32(height));
    header.append(char(16)).append(char(channels == 2 ? 4 : channels == 3 ? 2 : 6)).append(3, char(0));
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows.append(char(0));
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < channels; ++k) {
                const quint16 v = value(x, y, k);
                rows.append(char(v >> 8)).append(char(v & 0xFF));
            }
    }
    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", qCompress(rows).mid(4));  // the zlib stream without Qt's length
    chunk(file, "IEND", {});
    return file;
}

// 16-bit colour files, with alpha or without, grey with alpha, read straight
// into 32-bit pixels, give the pixels Qt's reader and conversion give (put
// over white where they hold alpha); a file cut short is still read as Qt
// reads it, or opens with the rows it holds.
TEST(PictureFile, DeepColourFilesNarrowAsQtConvertsThem) {
    QTemporaryDir dir;
    for (const int width : {1, 3, 37}) {
        for (const int channels : {2, 3, 4}) {
            // Varied levels; some pixels fully opaque, some fully clear.
            const QByteArray bytes = DeepPng(width, 150, channels, [&](int x, int y, int k) {
                const bool alpha = k == channels - 1 && channels != 3;
                if (alpha && (x + y) % 5 == 0) return quint16((x + y) % 10 == 0 ? 0 : 65535);
                return quint16((x * 7919 + y * 104729 + k * 15485863) % 65536);
            });
            const QString path = dir.filePath(QStringLiteral("deep-%1-%2.png").arg(channels).arg(width));
            const QString cut = dir.filePath(QStringLiteral("cut-%1-%2.png").arg(channels).arg(width));
            for (const auto& [p, content] : {std::pair{path, bytes}, std::pair{cut, bytes.left(bytes.size() - 20)}}) {
                QFile file(p);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(content);
                file.close();
                fixture::KeepWrittenFile(p);
            }
            const bool alpha = channels != 3;
            for (const QString& p : {path, cut}) {
                const QImage qt = QImage(p);
                const PictureLoad load = LoadPictureFile(p);
                if (qt.isNull()) {
                    // Qt's reader gives no row of a file cut inside its
                    // data; ours the rows it holds, marked damaged.
                    ASSERT_TRUE(load.picture) << load.error.toStdString();
                    EXPECT_TRUE(load.damaged) << p.toStdString();
                    continue;
                }
                EXPECT_EQ(qt.format(), alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
                const QImage expected = steps::OnWhite(qt.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32));
                ASSERT_TRUE(load.picture) << load.error.toStdString();
                EXPECT_EQ(load.picture->image(), expected) << p.toStdString();
                EXPECT_EQ(load.picture->depth(), 16 * channels) << p.toStdString();
            }
        }
    }
}

TEST(PictureFile, BrokenMissingAndForeignFilesAreRefusedWithAReason) {
    QTemporaryDir dir;
    const QString good = fixture::SaveFixture(SampleImage(), dir.path(), "good", StoredAs::Rgb24Bmp);
    QImage big = fixture::BlankImage({300, 200}, Qt::white);
    for (int i = 0; i < 200; i += 3) fixture::DrawLine(big, {0, i}, {299, 199 - i}, QColor(i, 255 - i, 7 * i % 256));
    QFile png(fixture::SaveFixture(big, dir.path(), "whole", StoredAs::Grey8Png));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    const QByteArray bytes = png.readAll();

    const auto write = [&](const QString& name, const QByteArray& content) { return fixture::WriteBytes(dir, name, content); };
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {write("header-only.png", bytes.left(40)), "The image file could not be read"},
        {write("notes.png", "x\ty\n1\t2\n"), "The image file could not be read"},
        {write("empty.jpg", ""), "The image file could not be read"},
        {write("start.jpg", "\xFF\xD8"), "The image file could not be read"},
        {dir.filePath("missing.bmp"), "The image file does not exist"},
        {dir.path(), "The image file could not be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const PictureLoad load = LoadPictureFile(c.path);
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.error.startsWith(c.message)) << load.error.toStdString();
    }
    EXPECT_TRUE(LoadPictureFile(good).picture);
}

TEST(PictureFile, SidesAboveTheLimitAreRefusedBeforeDecoding) {
    QTemporaryDir dir;
    // Only headers: decoding would fail, so a refusal naming the size proves
    // that nothing was decoded.
    const QString huge = fixture::SaveBmpHeaderOnly(dir.path(), "huge", {40000, 12});
    const PictureLoad load = LoadPictureFile(huge);
    EXPECT_FALSE(load.picture);
    EXPECT_EQ(load.storedSize, QSize(40000, 12));
    EXPECT_EQ(load.error, "The image is too large: 40000 × 12 pixels (at most 32000 pixels a side).");

    const QString small = fixture::SaveFixture(SampleImage(), dir.path(), "small", StoredAs::Rgb24Bmp);
    EXPECT_TRUE(LoadPictureFile(small, 40).picture);
    EXPECT_EQ(LoadPictureFile(small, 39).error, "The image is too large: 40 × 30 pixels (at most 39 pixels a side).");
}

QByteArray BigEndian(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// A PNG-style chunk: length, type, data and the CRC-32 of type and data.
QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type) + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : body) {
        crc ^= static_cast<quint8>(byte);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return BigEndian(quint32(data.size())) + body + BigEndian(~crc);
}

// An MNG of one frame of `frame` sides holding the chunks of `png`.
QByteArray Mng(QSize frame, const QByteArray& png) {
    QByteArray header = BigEndian(quint32(frame.width())) + BigEndian(quint32(frame.height())) + BigEndian(1);
    for (int i = 0; i < 4; ++i) header += BigEndian(0);
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + Chunk("MHDR", header) + png.mid(8) + Chunk("MEND", {});
}

// A grey PNG whose header declares `size` over a few bytes of pixels.
QByteArray PngHeaderOf(QSize size) {
    const QByteArray ihdr = BigEndian(quint32(size.width())) + BigEndian(quint32(size.height())) +
                            QByteArray("\x08\x00\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", ihdr) +
           Chunk("IDAT", qCompress(QByteArray(64, '\0')).mid(4)) + Chunk("IEND", {});
}

TEST(PictureFile, AnimationsAreMeasuredFromTheirHeadersBeforeDecoding) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& content) { return fixture::WriteBytes(dir, name, content); };
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(SampleImage().save(&buffer, "PNG"));

    const qint64 decodesBefore = PixelDecodesStarted();
    const PictureLoad small = LoadPictureFile(write("small.mng", Mng({40, 30}, png)));
    EXPECT_EQ(PixelDecodesStarted(), decodesBefore + 1);
    ASSERT_TRUE(small.picture) << small.error.toStdString();
    EXPECT_EQ(small.storedSize, QSize(40, 30));
    EXPECT_EQ(small.picture->rgb(10, 5), 0x000000u);

    // The frame, or an image inside it, declares 570 million pixels.
    const QSize huge(17, 33554445);
    for (const QString& path : {write("frame.mng", Mng(huge, PngHeaderOf(huge))),
                                write("inner.mng", Mng({17, 17}, PngHeaderOf(huge)))}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(ProbePictureFile(path).storedSize, huge);
        const qint64 decodes = PixelDecodesStarted();
        const PictureLoad load = LoadPictureFile(path);
        EXPECT_EQ(PixelDecodesStarted(), decodes);
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error, "The image is too large: 17 × 33554445 pixels (at most 32000 pixels a side).");
    }
}

TEST(PictureFile, ATruncatedJpegOpensMarkedAsDamaged) {
    QTemporaryDir dir;
    const auto [whole, cut] = fixture::SaveJpegAndItsFirstHalf(dir.path(), "drawing");
    ASSERT_FALSE(cut.isEmpty());
    const PictureLoad damaged = LoadPictureFile(cut);
    ASSERT_TRUE(damaged.picture) << damaged.error.toStdString();
    EXPECT_TRUE(damaged.damaged);
    EXPECT_EQ(damaged.picture->width(), 300);
    const PictureLoad intact = LoadPictureFile(whole);
    ASSERT_TRUE(intact.picture);
    EXPECT_FALSE(intact.damaged);
}

// A GIF of `image`'s pixels.
QByteArray Gif(const QImage& image) { return gif::File(image.size(), {{QPoint(), image}}); }

// A PNG of 16 x 16 grey pixels holding a chunk of `type` that claims
// `claimed` bytes where the file ends a few bytes later.
QByteArray PngClaiming(const char* type, quint32 claimed, const QByteArray& signature = "\x89PNG\r\n\x1A\n") {
    const QByteArray ihdr = BigEndian(16) + BigEndian(16) + QByteArray("\x08\x00\x00\x00\x00", 5);
    return signature + Chunk("IHDR", ihdr) + BigEndian(claimed) + QByteArray(type) + "key";
}

QByteArray LittleEndian16(int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }
QByteArray LittleEndian32(quint32 v) { return LittleEndian16(int(v & 0xFFFF)) + LittleEndian16(int(v >> 16)); }

// `image` as Qt's writer of `format` writes it.
QByteArray Saved(const QImage& image, const char* format, bool progressive = false, int compression = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    if (compression >= 0) writer.setCompression(compression);
    return writer.write(image) ? bytes : QByteArray();
}

// A JPEG of `image` whose frame header declares `sides`, cut `extra` bytes
// into its first scan's coded data.
QByteArray JpegCutClaiming(const QImage& image, bool progressive, QSize sides, int extra) {
    QByteArray jpeg = Saved(image, "jpg", progressive);
    const qsizetype frame = jpeg.indexOf(progressive ? "\xFF\xC2" : "\xFF\xC0");
    qToBigEndian<quint16>(quint16(sides.height()), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(quint16(sides.width()), jpeg.data() + frame + 7);
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    return jpeg.left(scan + 2 + qFromBigEndian<quint16>(jpeg.constData() + scan + 2) + extra);
}

// An uncompressed true-colour TGA of `sides` holding `pixels` (3 bytes
// each, rows from the top), with the footer of the format's second version
// when `footer`.
QByteArray Tga(QSize sides, const QByteArray& pixels, bool footer) {
    const QByteArray tga = QByteArray(2, '\0') + char(2) + QByteArray(9, '\0') + LittleEndian16(sides.width()) +
                           LittleEndian16(sides.height()) + char(24) + char(0x20) + pixels;
    return footer ? tga + QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18) : tga;
}

QByteArray TgaPixels(const QImage& image) {
    QByteArray pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            pixels.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        }
    return pixels;
}

// An ICO (type 1) or CUR (type 2) file of one picture, `picture`.
QByteArray Icon(const QByteArray& picture, int type) {
    return QByteArray(2, '\0') + LittleEndian16(type) + LittleEndian16(1) + char(16) + char(16) + QByteArray(2, '\0') +
           LittleEndian16(1) + LittleEndian16(32) + LittleEndian32(quint32(picture.size())) + LittleEndian32(22) +
           picture;
}

// An ICNS file of the entries given, each a type and its data.
QByteArray Icns(const QList<std::pair<QByteArray, QByteArray>>& entries) {
    QByteArray body;
    for (const auto& [type, data] : entries) body += type + BigEndian(quint32(data.size() + 8)) + data;
    return "icns" + BigEndian(quint32(body.size() + 8)) + body;
}

// One field of a TIFF directory: its tag, its type (3: 16-bit, 4: 32-bit,
// 16: 64-bit numbers) and its values.
struct TiffField {
    int tag;
    int type;
    QList<quint64> values;
};

// A little-endian TIFF, classic or big (8-byte places and counts), of one
// directory holding `fields` and the places and lengths of `parts` (its
// strips, or its tiles where the fields give a tile width), laid after the
// directory and the values that do not fit in their entries.
QByteArray TiffFile(bool big, QList<TiffField> fields, const QList<QByteArray>& parts) {
    const bool tiled = std::any_of(fields.begin(), fields.end(), [](const TiffField& f) { return f.tag == 322; });
    const int wide = big ? 8 : 4, placeType = big ? 16 : 4;
    const auto number = [](int type, quint64 v) {
        return type == 3 ? LittleEndian16(int(v))
                         : type == 4 ? LittleEndian32(quint32(v)) : LittleEndian32(quint32(v)) + LittleEndian32(quint32(v >> 32));
    };
    const auto unit = [](int type) { return type == 3 ? 2 : type == 4 ? 4 : 8; };
    fields.append({tiled ? 324 : 273, placeType, QList<quint64>(parts.size())});
    fields.append({tiled ? 325 : 279, placeType, {}});
    for (const QByteArray& part : parts) fields.last().values.append(quint64(part.size()));
    std::sort(fields.begin(), fields.end(), [](const TiffField& a, const TiffField& b) { return a.tag < b.tag; });
    const qint64 directory = big ? 16 : 8;
    qint64 outside = directory + (big ? 8 : 2) + fields.size() * (4 + 2 * wide) + wide;
    qint64 at = outside;
    for (const TiffField& f : fields)
        if (f.values.size() * unit(f.type) > wide) at += f.values.size() * unit(f.type);
    for (TiffField& f : fields)
        if (f.tag == 273 || f.tag == 324)
            for (qsizetype i = 0; i < parts.size(); at += parts[i].size(), ++i) f.values[i] = quint64(at);
    QByteArray entries, values;
    for (const TiffField& f : fields) {
        QByteArray data;
        for (const quint64 v : f.values) data += number(f.type, v);
        entries += LittleEndian16(f.tag) + LittleEndian16(f.type) + number(placeType, quint64(f.values.size()));
        if (data.size() > wide) {
            entries += number(placeType, quint64(outside + values.size()));
            values += data;
        } else {
            entries += data + QByteArray(wide - data.size(), '\0');
        }
    }
    QByteArray file = big ? QByteArray("II+\0", 4) + LittleEndian16(8) + LittleEndian16(0) + number(16, 16)
                          : QByteArray("II*\0", 4) + LittleEndian32(8);
    file += number(big ? 16 : 3, quint64(fields.size())) + entries + QByteArray(wide, '\0') + values;
    for (const QByteArray& part : parts) file += part;
    return file;
}

// A TIFF of `sides` in 8-bit YCbCr, its pixels one strip of `compression`
// holding `strip`.
QByteArray TiffOfOneStrip(QSize sides, int compression, const QByteArray& strip, bool big = false) {
    const quint64 width = quint64(sides.width()), height = quint64(sides.height());
    return TiffFile(big,
                    {{256, 4, {width}}, {257, 4, {height}}, {258, 3, {8, 8, 8}}, {259, 3, {quint64(compression)}},
                     {262, 3, {6}}, {277, 3, {3}}, {278, 4, {height}}, {284, 3, {1}}},
                    {strip});
}

// An 8-bit BMP coded in runs, declaring `sides`, of `codes` (rows from
// the bottom) over the palette of `colours`.
QByteArray RunCodedBmp(QSize sides, const QList<QRgb>& colours, const QByteArray& codes) {
    QByteArray palette;
    for (int i = 0; i < 256; ++i) {
        const QRgb c = colours.value(i);
        palette.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    }
    const quint32 offset = 14 + 40 + 1024;
    return "BM" + LittleEndian32(offset + quint32(codes.size())) + LittleEndian32(0) + LittleEndian32(offset) +
           LittleEndian32(40) + LittleEndian32(quint32(sides.width())) + LittleEndian32(quint32(sides.height())) +
           LittleEndian16(1) + LittleEndian16(8) + LittleEndian32(1) + LittleEndian32(quint32(codes.size())) +
           LittleEndian32(2835) + LittleEndian32(2835) + LittleEndian32(256) + LittleEndian32(0) + palette + codes;
}

// The run codes of `image`'s rows, from the bottom, each row's end coded,
// and the picture's end; `colours` gets the colours in order of first use.
QByteArray RunCodes(const QImage& image, QList<QRgb>& colours) {
    QByteArray codes;
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width();) {
            const QRgb c = image.pixel(x, y) | 0xFF000000u;
            int run = 1;
            while (x + run < image.width() && run < 255 && (image.pixel(x + run, y) | 0xFF000000u) == c) ++run;
            if (!colours.contains(c)) colours.append(c);
            codes.append(char(run)).append(char(colours.indexOf(c)));
            x += run;
        }
        codes.append(QByteArray(2, '\0'));
    }
    return codes + QByteArray("\0\1", 2);
}

// A GIF whose screen is `screen` and whose one picture is a single pixel.
QByteArray GifOfOnePixel(QSize screen) {
    return QByteArray("GIF89a") + LittleEndian16(screen.width()) + LittleEndian16(screen.height()) + char(0x80) +
           char(0) + char(0) + QByteArray("\0\0\0\xFF\xFF\xFF", 6) + char(0x2C) + LittleEndian16(0) +
           LittleEndian16(0) + LittleEndian16(1) + LittleEndian16(1) + char(0) + char(2) +
           QByteArray("\x02\x44\x01\x00", 4) + char(0x3B);
}

// Files whose headers claim more than they hold: a chunk that claims more
// bytes than follow is refused before any reader sets memory aside for it
// (the refusal names the claim, which no decoder's message does); so is a
// small file in any format whose data cannot fill a quarter of the picture
// it declares. A GIF cut short, a BMP whose pixels lie past its end and
// files cut halfway open with the damage told; whole files of every format
// open whole. No file here is given a block of 50 MB or more.
TEST(PictureFile, HostileFilesAreRefusedOrMarkedDamagedFromTheirStructure) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& content) { return fixture::WriteBytes(dir, name, content); };
    const QImage sample = SampleImage();
    const QByteArray gif = Gif(sample);
    QFile bmpFile(fixture::SaveFixture(sample, dir.path(), "sample", StoredAs::Rgb24Bmp));
    ASSERT_TRUE(bmpFile.open(QIODevice::ReadOnly));
    const QByteArray bmp = bmpFile.readAll();
    QByteArray hugeScreen = gif;  // 65535 x 65535 pixels: Qt's reader would set 17 GB aside for them
    hugeScreen.replace(6, 4, QByteArray(4, '\xFF'));
    QByteArray bmpOffsetPastEnd = bmp;
    qToLittleEndian<quint32>(quint32(bmp.size() + 100), bmpOffsetPastEnd.data() + 10);
    // The same header declaring 30000 x 30000 pixels, whose data would begin past its end.
    QByteArray largeOffsetPastEnd = bmpOffsetPastEnd;
    qToLittleEndian<qint32>(30000, largeOffsetPastEnd.data() + 18);
    qToLittleEndian<qint32>(30000, largeOffsetPastEnd.data() + 22);
    qToLittleEndian<quint32>(quint32(largeOffsetPastEnd.size() + 8), largeOffsetPastEnd.data() + 10);
    const QSize huge(32000, 32000);
    const QByteArray textPng = PngClaiming("tEXt", 0x7FFFFFFFu);
    const QByteArray samplePng = Saved(sample, "png");
    const QByteArray tgaPixels = TgaPixels(sample);
    const QByteArray ppm = Saved(sample, "ppm");
    const QByteArray xbm = Saved(sample.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), "xbm");
    const QByteArray tiff = Saved(sample, "tif", false, 1);
    const QByteArray pngOfLittleData = PngHeaderOf({4000, 4000});
    QList<QRgb> runColours;
    const QByteArray runCodes = RunCodes(sample, runColours);

    enum Outcome { Refused, NoPicture, Damaged, Whole };
    const struct {
        QString path;
        Outcome outcome;
        QString message;  // a refusal's
    } cases[] = {
        {write("text.png", PngClaiming("tEXt", 0x7FFFFFFFu)), Refused,
         "The image file could not be read: the file is damaged: its tEXt part claims 2147483647 bytes, but only 3 "
         "follow."},
        {write("ztext.png", PngClaiming("zTXt", 0x7FFFFFFFu)), Refused, "its zTXt part claims 2147483647 bytes"},
        {write("itext.png", PngClaiming("iTXt", 1u << 30)), Refused, "its iTXt part claims 1073741824 bytes"},
        {write("profile.png", PngClaiming("iCCP", 0x7FFFFFFFu)), Refused, "its iCCP part claims 2147483647 bytes"},
        {write("palettes.png", PngClaiming("sPLT", 0x7FFFFFFFu)), Refused, "its sPLT part claims 2147483647 bytes"},
        {write("calibration.png", PngClaiming("pCAL", 0x7FFFFFFFu)), Refused, "its pCAL part"},
        {write("scale.png", PngClaiming("sCAL", 0x7FFFFFFFu)), Refused, "its sCAL part"},
        {write("private.png", PngClaiming("prVt", 100)), Refused, "its prVt part claims 100 bytes, but only 3 follow."},
        {write("beyond.png", PngClaiming("tEXt", 0x80000000u)), Refused, "its tEXt part claims 2147483648 bytes"},
        {write("unnamed.png", PngClaiming("\x01\x02\x03\x04", 0x7FFFFFFFu)), Refused, "its unnamed part"},
        {write("text.mng", Mng({16, 16}, PngClaiming("tEXt", 0x7FFFFFFFu))), Refused, "its tEXt part"},
        {write("entry.icns", "icns" + BigEndian(20) + "ic07" + BigEndian(0x7FFFFFFFu) + "\x89PNG"), Refused,
         "its ic07 part claims 2147483647 bytes, but only 12 follow."},
        {write("contents.icns", "icns" + BigEndian(24) + "TOC " + BigEndian(16) + "ic07" + BigEndian(1u << 30)), Refused,
         "its ic07 part claims 1073741824 bytes"},
        {write("whole.gif", gif), Whole, ""},
        // Half its codes: half the file is the colour table and a fifth of
        // them, which fill less than a quarter of the picture.
        {write("half.gif", gif.left(13 + 768 + 11 + (gif.size() - 13 - 768 - 11) / 2)), Damaged, ""},
        {write("colours-only.gif", gif.left(13 + 768 + 5)), Refused, "The image file could not be read"},
        {write("huge-screen.gif", hugeScreen), Refused,
         "The image is too large: 65535 × 65535 pixels (at most 32000 pixels a side)."},
        // Without a GIF's first bytes it is no GIF, whatever its name.
        {write("named.gif", "XYZ" + hugeScreen.mid(3)), NoPicture, "The image file could not be read: Unsupported image format"},
        {write("whole.bmp", bmp), Whole, ""},
        // A BMP whose data would begin past its end holds none of its picture.
        {write("offset-past-end.bmp", bmpOffsetPastEnd), Refused, "the data it holds can fill at most 0 of its 40 × 30 pixels."},
        {write("offset-past-end-large.bmp", largeOffsetPastEnd), Refused, "at most 0 of its 30000 × 30000 pixels."},
        {write("half.bmp", bmp.left(bmp.size() / 2)), Damaged, ""},
        // Pictures held inside icon files are walked as the files themselves.
        {write("text.ico", Icon(textPng, 1)), Refused, "its tEXt part claims 2147483647 bytes, but only 3 follow."},
        {write("text.cur", Icon(textPng, 2)), Refused, "its tEXt part claims 2147483647 bytes, but only 3 follow."},
        {write("text.icns", Icns({{"ic07", textPng}})), Refused, "its tEXt part claims 2147483647 bytes"},
        {write("empty-entry.icns", "icns" + BigEndian(24 + 8 + quint32(samplePng.size())) + "TOC " + BigEndian(16) +
                                       "ic07" + BigEndian(0) + "ic07" + BigEndian(8 + quint32(samplePng.size())) + samplePng),
         Refused, "its ic07 part claims 0 bytes, fewer than its own 8-byte header."},
        {write("whole.ico", Saved(sample, "ico")), Whole, ""},
        // Small files whose data cannot fill their pictures.
        {write("cut.tga", Tga({8192, 8192}, tgaPixels.left(360), true)), Refused,
         "the data it holds can fill at most 0 of its 8192 × 8192 pixels."},
        {write("cut-progressive.jpg", JpegCutClaiming(sample, true, huge, 20)), Refused, "of its 32000 × 32000 pixels."},
        {write("cut.jpg", JpegCutClaiming(sample, false, huge, 40)), Refused, "of its 32000 × 32000 pixels."},
        {write("cut-strip.tif", TiffOfOneStrip(huge, 7, JpegCutClaiming(sample, false, huge, 40))), Refused,
         "of its 32000 × 32000 pixels."},
        {write("claim.xbm", "#define i_width 32000\n#define i_height 32000\nstatic char i_bits[] = {\n0x00, 0x00 };\n"),
         Refused, "the data it holds can fill at most 0 of its 32000 × 32000 pixels."},
        // Qt's reader takes the first two defines whatever their names (or
        // none), after any lines of comment, and the values from the first
        // "0x" on (found by fuzzing).
        {write("names.xbm", "#define a 32000\n#define b 32000\nstatic char c] = \xFF\n0x00, 0x00 };\n"), Refused,
         "the data it holds can fill at most 0 of its 32000 × 32000 pixels."},
        {write("spaces.xbm", "/* no name */\n#define i_width 32000\n#defineheight 32000\nstatic char i] = {\n0x00 };\n"),
         Refused, "the data it holds can fill at most 0 of its 32000 × 32000 pixels."},
        {write("claim.xpm", "/* XPM */\nstatic char *i[] = {\n\"32000 32000 2 1\",\n\"a c #000000\",\n"
                            "\"b c #FFFFFF\",\n\"abab\"};\n"),
         Refused, "of its 32000 × 32000 pixels."},
        {write("small-frame.gif", GifOfOnePixel({16000, 16000})), Refused,
         "it declares a picture of 16000 × 16000 pixels, far larger than the first picture it holds"},
        {write("little-data.png", pngOfLittleData), Refused, "of its 4000 × 4000 pixels."},
        {write("claim.ppm", "P6 32000 32000 255\n" + ppm.right(90)), Refused, "of its 32000 × 32000 pixels."},
        {write("claim.pgm", "P2 32000 32000 255\n0 1 2 3\n"), Refused, "at most 4 of its 32000 × 32000 pixels."},
        {write("claim.wbmp", QByteArray("\0\0\x81\xFA\x00\x81\xFA\x00", 8) + QByteArray(60, '\0')), Refused,
         "of its 32000 × 32000 pixels."},
        {write("cut.webp", Saved(sample, "webp").left(60)), Refused, "its RIFF part claims"},
        {write("run-coded.bmp", RunCodedBmp(huge, runColours, QByteArray(6, '\0'))), Refused,
         "at most 96000 of its 32000 × 32000 pixels."},
        // Whole files, and files cut halfway: the picture the user sees is
        // mostly the file's own.
        {write("whole.tga", Tga(sample.size(), tgaPixels, true)), Whole, ""},
        {write("half.tga", Tga(sample.size(), tgaPixels.left(tgaPixels.size() / 2), true)), Damaged, ""},
        {write("whole.jpg", Saved(sample, "jpg")), Whole, ""},
        {write("progressive.jpg", Saved(sample, "jpg", true)), Whole, ""},
        {write("whole.tif", tiff), Whole, ""},
        {write("whole.ppm", ppm), Whole, ""},
        {write("whole.xbm", xbm), Whole, ""},
        {write("half.xbm", xbm.left(xbm.size() * 5 / 8)), Damaged, ""},
        {write("whole.webp", Saved(sample, "webp")), Whole, ""},
        {write("whole.xpm", Saved(sample, "xpm")), Whole, ""},
        {write("run-coded-whole.bmp", RunCodedBmp(sample.size(), runColours, runCodes)), Whole, ""},
        {write("run-coded-half.bmp", RunCodedBmp(sample.size(), runColours, runCodes.left(runCodes.size() * 5 / 8))),
         Damaged, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        PictureLoad load;
        const size_t largest = LargestAllocationWhile([&] { load = LoadPictureFile(c.path); });
        EXPECT_LT(largest, size_t{50} << 20);
        // The probe reads no more (Qt's XBM reader decoded a file to tell its size).
        EXPECT_LT(LargestAllocationWhile([&] { ProbePictureFile(c.path); }), size_t{50} << 20);
        if (c.outcome == Refused || c.outcome == NoPicture) {
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(load.recognised, c.outcome == Refused);
            EXPECT_TRUE(load.error.contains(c.message)) << load.error.toStdString();
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.damaged, c.outcome == Damaged);
        EXPECT_EQ(load.picture->image().size(), sample.size());
        // A BMP's rows run from the bottom up: cut short, its top is white.
        if (c.outcome == Damaged && c.path.endsWith(".bmp")) {
            EXPECT_EQ(load.picture->rgb(0, 0), 0xFFFFFFu);
            EXPECT_EQ(load.picture->rgb(sample.width() - 1, 0), 0xFFFFFFu);
        }
        if (c.outcome == Whole && !c.path.endsWith(".xbm")) {
            EXPECT_PRED3(Near, load.picture->rgb(20, 18), 0xC81E1Eu, c.path.endsWith(".jpg") || c.path.endsWith(".webp") ? 24 : 0);
        }
    }
    // A screen wider than its first picture is that picture's background.
    QByteArray widerScreen = gif;
    widerScreen.replace(6, 4, LittleEndian16(60) + LittleEndian16(40));
    const PictureLoad wider = LoadPictureFile(write("wider-screen.gif", widerScreen));
    ASSERT_TRUE(wider.picture) << wider.error.toStdString();
    EXPECT_FALSE(wider.damaged);
    EXPECT_EQ(wider.picture->image().size(), QSize(60, 40));
}

QByteArray LittleEndian24(quint32 v) { return LittleEndian32(v).left(3); }

// A RIFF chunk: type, length, data, and a byte to an even length.
QByteArray RiffChunk(const char* type, const QByteArray& data) {
    return QByteArray(type, 4) + LittleEndian32(quint32(data.size())) + data + QByteArray(data.size() % 2, '\0');
}

// `image` as a lossless WebP bitstream: the VP8L chunk Qt's writer makes.
QByteArray LosslessBitstream(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100);
    return writer.write(image) ? bytes.mid(12) : QByteArray();
}

// The header of a lossless bitstream of `sides`, with no picture data.
QByteArray BitstreamHeaderOf(QSize sides) {
    return RiffChunk("VP8L", "\x2F" + LittleEndian32(quint32(sides.width() - 1) | quint32(sides.height() - 1) << 14));
}

// An animated WebP of a `canvas` whose frames are the lossless bitstreams
// given, each at its place (even numbers).
QByteArray AnimatedWebp(QSize canvas, const QList<std::pair<QPoint, QByteArray>>& frames) {
    QByteArray body = RiffChunk("VP8X", "\x02" + QByteArray(3, '\0') + LittleEndian24(quint32(canvas.width() - 1)) +
                                            LittleEndian24(quint32(canvas.height() - 1)));
    body += RiffChunk("ANIM", LittleEndian32(0) + LittleEndian16(0));
    for (const auto& [place, bitstream] : frames) {
        const quint32 sides = qFromLittleEndian<quint32>(bitstream.constData() + 9);
        body += RiffChunk("ANMF", LittleEndian24(quint32(place.x() / 2)) + LittleEndian24(quint32(place.y() / 2)) +
                                      LittleEndian24(sides & 0x3FFF) + LittleEndian24(sides >> 14 & 0x3FFF) +
                                      LittleEndian24(100) + char(0) + bitstream);
    }
    return "RIFF" + LittleEndian32(quint32(body.size() + 4)) + "WEBP" + body;
}

enum Outcome { Refused, Damaged, Whole };
struct FileCase {
    QString path;
    Outcome outcome;
    QString message;  // a refusal's
};

// Each file is refused with its message before any decoder sets memory
// aside or reads a pixel, or opens, whole or with the damage told, at its
// size; no load is given a block of 50 MB or more.
void ExpectLoads(const QList<FileCase>& cases, QSize size) {
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        PictureLoad load;
        const qint64 decodes = PixelDecodesStarted();
        EXPECT_LT(LargestAllocationWhile([&] { load = LoadPictureFile(c.path); }), size_t{50} << 20);
        if (c.outcome == Refused) {
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(PixelDecodesStarted(), decodes);
            EXPECT_TRUE(load.error.contains(c.message)) << load.error.toStdString();
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.damaged, c.outcome == Damaged);
        EXPECT_EQ(load.picture->image().size(), size);
    }
}

// A screen (GIF) or canvas (animated WebP) larger than the pictures on it is
// their background: the files open whole, the pictures in their places. A
// small file whose screen its pictures cover far less than a quarter of is
// refused before a reader sets the screen's memory aside, and one of more
// than 32000 pixels a side before a reader sees it.
TEST(PictureFile, TheScreenAroundWholePicturesIsTheirBackground) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& content) { return fixture::WriteBytes(dir, name, content); };
    const QImage sample = SampleImage();
    const QImage wide = sample.scaled(190, 150);
    const QImage patch = sample.scaled(100, 80);
    const QImage one = sample.copy(0, 0, 1, 1);
    const QByteArray oneFrame = LosslessBitstream(one);
    const struct {
        QString name;
        QByteArray bytes;
        QSize screen;
        QImage first;  // the first picture, at `place`
        QPoint place;
    } backgrounds[] = {
        {"picture.gif", gif::File({400, 300}, {{{150, 100}, sample}}), {400, 300}, sample, {150, 100}},
        {"wide-picture.gif", gif::File({400, 300}, {{{100, 80}, wide}}), {400, 300}, wide, {100, 80}},
        {"patch-first.gif", gif::File({600, 400}, {{{50, 60}, patch}, {{}, sample.scaled(600, 400)}}), {600, 400},
         patch, {50, 60}},
        {"patch-first.webp",
         AnimatedWebp({120, 90}, {{{20, 10}, LosslessBitstream(sample)}, {{}, LosslessBitstream(sample.scaled(120, 90))}}),
         {120, 90}, sample, {20, 10}},
    };
    for (const auto& b : backgrounds) {
        SCOPED_TRACE(b.name.toStdString());
        const PictureLoad load = LoadPictureFile(write(b.name, b.bytes));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->image().size(), b.screen);
        for (const QPoint p : {QPoint(0, 0), QPoint(20, 18), QPoint(b.first.width() - 1, b.first.height() - 1)})
            EXPECT_EQ(load.picture->rgb(b.place.x() + p.x(), b.place.y() + p.y()), b.first.pixel(p) & 0xFFFFFFu);
    }
    const QByteArray cut = backgrounds[0].bytes.left(backgrounds[0].bytes.size() - 100);
    ExpectLoads({{write("cut-picture.gif", cut), Damaged, ""}}, {400, 300});
    ExpectLoads({{write("canvas-16000.webp", AnimatedWebp({16000, 16000}, {{{}, oneFrame}})), Refused,
                  "The image file could not be read: it declares a picture of 16000 × 16000 pixels, far larger than "
                  "the first picture it holds (the one shown), which covers less than a quarter of it."},
                 {write("canvas-32000.webp", AnimatedWebp({32000, 32000}, {{{}, oneFrame}})), Refused,
                  "it declares a picture of 32000 × 32000 pixels, far larger than the first picture it holds"},
                 {write("canvas-40000.webp", AnimatedWebp({40000, 40000}, {{{}, oneFrame}})), Refused,
                  "The image is too large: 40000 × 40000 pixels (at most 32000 pixels a side)."}},
                {});
    EXPECT_EQ(ProbePictureFile(dir.filePath("canvas-40000.webp")).storedSize, QSize(40000, 40000));
}

// A first picture smaller than its screen and set inside it, bringing a
// colour table of its own (beside the screen's, or with none on the
// screen): the screen around it is white (Qt's reader leaves it as its
// memory held it, or black), the picture's pixels its own, alike whatever
// the memory held before. Around a picture of the screen's colours stands
// the screen's background colour (here its first).
TEST(PictureFile, TheScreenAroundAFirstPictureOfItsOwnColoursIsWhite) {
    QTemporaryDir dir;
    QImage first(23, 11, QImage::Format_RGB32);
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            first.setPixel(x, y, qRgb(40 + 9 * (x % 7), 180 - 13 * (y % 5), 90 + 20 * ((x + y) % 4)));
    const QSize screen(60, 40);
    const QPoint place(15, 12);
    const QRect inside(place, first.size());
    for (const gif::Colours tables : {gif::Colours::ScreenAndOwn, gif::Colours::Own, gif::Colours::Screen}) {
        SCOPED_TRACE(int(tables));
        const QString path = fixture::WriteBytes(dir, "first.gif", gif::File(screen, {{place, first}}, 8, tables));
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        ASSERT_EQ(load.picture->image().size(), screen);
        const quint32 around = tables == gif::Colours::Screen ? first.pixel(0, 0) & 0xFFFFFFu : 0xFFFFFFu;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                ASSERT_EQ(load.picture->rgb(x, y), inside.contains(x, y) ? first.pixel(QPoint(x, y) - place) & 0xFFFFFFu : around)
                    << x << ", " << y;
    }
}

// Any screen of up to 4096 x 4096 pixels may be background; a larger one
// must be covered a quarter by its first frame, the one the decoder shows
// (later frames do not count).
TEST(PictureLayout, AScreenIsTooLargeOnlyWhereItsPicturesCoverLessThanAQuarter) {
    QTemporaryDir dir;
    const struct {
        QSize canvas;
        QList<QSize> frames;
        bool tooLarge;
    } cases[] = {
        {{4096, 4096}, {{1, 1}}, false},
        {{4097, 4097}, {{2049, 2049}}, false},
        {{4097, 4097}, {{2048, 2048}}, true},
        {{4097, 4097}, {{2049, 1024}, {2049, 1025}}, true},
        {{4097, 4097}, {{2049, 1024}, {2049, 1023}}, true},
        {{4097, 4097}, {{2049, 2049}, {1, 1}}, false},
        {{4097, 4097}, {{1, 1}, {4097, 4097}}, true},
    };
    for (const auto& c : cases) {
        QList<std::pair<QPoint, QByteArray>> frames;
        for (const QSize frame : c.frames) frames.append({{}, BitstreamHeaderOf(frame)});
        const FileLayout layout = InspectLayout(fixture::WriteBytes(dir, "canvas.webp", AnimatedWebp(c.canvas, frames)));
        EXPECT_EQ(layout.declared, c.canvas);
        EXPECT_EQ(FallsShort(layout), c.tooLarge) << c.frames.size() << " frames, the first " << c.frames[0].width()
                                                  << " x " << c.frames[0].height();
        if (c.tooLarge) {
            EXPECT_EQ(layout.fillable, qint64(c.frames[0].width()) * c.frames[0].height());
        }
    }
}

// `image`'s rows as bytes of red, green and blue, `rows` of them from `top`.
QByteArray RgbRows(const QImage& image, int top, int rows) {
    QByteArray bytes;
    for (int y = top; y < top + rows; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, std::min(y, image.height() - 1));
            bytes.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        }
    return bytes;
}

// `bytes` in PackBits runs: a repeated byte as one run, any other byte alone.
QByteArray PackBits(const QByteArray& bytes) {
    QByteArray codes;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype run = 1;
        while (at + run < bytes.size() && run < 128 && bytes[at + run] == bytes[at]) ++run;
        codes.append(char(1 - run)).append(bytes[at]);
        at += run;
    }
    return codes;
}

// A TIFF of `image` in 8-bit RGB, stored in strips of 16 rows, or in tiles
// of 64 x 64 pixels, each part `compression` coded (1 none, 8 deflate,
// 32773 PackBits, each row on its own).
QByteArray RgbTiff(const QImage& image, int compression, bool tiled, bool big) {
    const int across = tiled ? 64 : image.width(), down = tiled ? 64 : 16;
    const auto code = [&](const QByteArray& rows) {
        if (compression == 8) return qCompress(rows).mid(4);
        if (compression == 1) return rows;
        QByteArray codes;
        for (qsizetype at = 0; at < rows.size(); at += across * 3) codes += PackBits(rows.mid(at, across * 3));
        return codes;
    };
    QList<QByteArray> parts;
    for (int top = 0; top < image.height(); top += down)
        for (int left = 0; left < image.width(); left += across)
            parts.append(code(RgbRows(image.copy(left, 0, across, image.height()), top,
                                      tiled ? down : std::min(down, image.height() - top))));
    QList<TiffField> fields = {{256, 4, {quint64(image.width())}}, {257, 4, {quint64(image.height())}},
                               {258, 3, {8, 8, 8}}, {259, 3, {quint64(compression)}}, {262, 3, {2}},
                               {277, 3, {3}}, {284, 3, {1}}};
    if (tiled)
        fields += {{322, 4, {quint64(across)}}, {323, 4, {quint64(down)}}};
    else
        fields += {{278, 4, {quint64(down)}}};
    return TiffFile(big, fields, parts);
}

// TIFF files, classic and big, stored in strips or tiles of every kind of
// coding, open whole; the same files cut short (a download broken off) are
// refused naming the damage before any decoder runs (libtiff gives up on a
// part cut short); so is a BigTIFF whose one strip of JPEG data, cut after
// 1 KB, declares a picture it cannot fill.
TEST(PictureFile, TiffFilesCutShortAreNamedDamagedBeforeDecoding) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& content) { return fixture::WriteBytes(dir, name, content); };
    const QImage picture = SampleImage().scaled(300, 200);
    QList<FileCase> cases;
    QList<QString> whole;
    const auto addCut = [&](const QString& name, const QByteArray& bytes, const QString& message) {
        whole.append(write(name + ".tif", bytes));
        for (const int percent : {30, 80})
            cases.append({write(QStringLiteral("%1-cut%2.tif").arg(name).arg(percent), bytes.left(bytes.size() * percent / 100)),
                          Refused, "The image file could not be read: the file is damaged: " + message});
    };
    for (const bool big : {false, true})
        for (const auto& [kind, compression, tiled] : {std::tuple{"plain", 1, false}, std::tuple{"deflate", 8, false},
                                                       std::tuple{"packbits", 32773, false}, std::tuple{"tiles", 32773, true}})
            addCut(QStringLiteral("%1-%2").arg(big ? "big" : "classic", kind), RgbTiff(picture, compression, tiled, big),
                   "it ends before the data of its 300 × 200 pixels does.");
    // libtiff writes the directory after the pixels.
    addCut("lzw", Saved(picture, "tif", false, 1), "it ends before the description of its picture.");
    cases += {{write("jpeg-8000.tif", TiffOfOneStrip({8000, 8000}, 7, JpegCutClaiming(SampleImage(), false, {8000, 8000}, 700), true)),
               Refused, "the data it holds can fill at most "},
              {write("jpeg-32000.tif", TiffOfOneStrip({32000, 32000}, 7, JpegCutClaiming(SampleImage(), false, {32000, 32000}, 700), true)),
               Refused, "of its 32000 × 32000 pixels."}};
    for (const QString& path : whole) cases.append({path, Whole, ""});
    ExpectLoads(cases, picture.size());
    for (const QString& path : whole) {
        SCOPED_TRACE(path.toStdString());
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture);
        EXPECT_EQ(load.picture->image(), picture.convertToFormat(QImage::Format_RGB32));
    }
    // Numbers of 64 bits as the sides, the samples and their bits are no
    // picture's: the walk leaves them to the reader, which refuses them
    // (found by fuzzing: the walk multiplied them past 64 bits).
    constexpr quint64 kHuge = quint64{1} << 62;
    for (const auto& [sides, samples, bits] : {std::tuple{kHuge, quint64{2}, quint64{8}}, std::tuple{quint64{10}, kHuge, kHuge}}) {
        const QByteArray huge = TiffFile(true,
                                         {{256, 16, {sides}}, {257, 16, {sides}}, {258, 16, {bits}}, {259, 3, {1}},
                                          {262, 3, {1}}, {277, 16, {samples}}, {278, 4, {10}}},
                                         {QByteArray(100, '\0')});
        const PictureLoad load = LoadPictureFile(write("huge-numbers.tif", huge));
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.error.startsWith("The image file could not be read")) << load.error.toStdString();
    }
}

// A TIFF whose coded data is garbled in the middle, its length whole: the
// strips libtiff cannot decode are white and the file opens with the damage
// told, as where its decoder goes on and drops the codes that run past
// their rows (PackBits); garbled in its one strip, so that nothing
// decodes, it is refused naming the damage.
TEST(PictureFile, TiffDataGarbledInTheMiddleIsNamedAsDamage) {
    QTemporaryDir dir;
    const QImage picture = SampleImage().scaled(300, 200);
    const auto garbled = [](QByteArray bytes) {
        const qsizetype length = bytes.size() / 20;
        return bytes.replace(bytes.size() / 2, length, QByteArray(length, '\xA5'));
    };
    const struct {
        const char* name;
        QByteArray bytes;
        bool opens;
    } cases[] = {
        {"packbits.tif", garbled(RgbTiff(picture, 32773, false, false)), true},
        {"deflate.tif", garbled(RgbTiff(picture, 8, false, false)), true},
        {"lzw.tif", garbled(Saved(picture, "tif", false, 1)), false},  // one strip
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, c.name, c.bytes));
        if (c.opens) {
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_TRUE(load.damaged);
        } else {
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(load.error, "The image file could not be read: the file is damaged: part of its picture data "
                                  "cannot be decoded.") << load.error.toStdString();
        }
    }
}

// The fax codes libtiff writes for `page` (black where it is darker than
// mid grey) with `compression` (3: two-dimensional group 3, 4: group 4).
QByteArray FaxCodes(const QImage& page, int compression) {
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("fax.tif").toLocal8Bit();
    TIFF* tiff = TIFFOpen(path.constData(), "w");
    if (tiff == nullptr) return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(page.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(page.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(page.height()));
    if (compression == COMPRESSION_CCITTFAX3) TIFFSetField(tiff, TIFFTAG_GROUP3OPTIONS, GROUP3OPT_2DENCODING);
    QByteArray row((page.width() + 7) / 8, '\0');
    for (int y = 0; y < page.height(); ++y) {
        row.fill('\0');
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) row[x / 8] = char(row[x / 8] | 0x80 >> x % 8);
        TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0);
    }
    TIFFClose(tiff);
    tiff = TIFFOpen(path.constData(), "r");
    if (tiff == nullptr) return {};
    QByteArray codes(qsizetype(TIFFRawStripSize(tiff, 0)), '\0');
    const tmsize_t read = TIFFReadRawStrip(tiff, 0, codes.data(), codes.size());
    TIFFClose(tiff);
    return read == codes.size() ? codes : QByteArray();
}

// A bilevel TIFF of `sides` (0 white) whose one strip holds fax `codes`.
QByteArray FaxTiff(QSize sides, int compression, const QByteArray& codes) {
    const quint64 width = quint64(sides.width()), height = quint64(sides.height());
    QList<TiffField> fields = {{256, 4, {width}}, {257, 4, {height}}, {258, 3, {1}}, {259, 3, {quint64(compression)}},
                               {262, 3, {0}}, {277, 3, {1}}, {278, 4, {height}}};
    if (compression == COMPRESSION_CCITTFAX3) fields.append({292, 4, {GROUP3OPT_2DENCODING}});
    return TiffFile(false, fields, {codes});
}

// A fax code fills a row at the most for each bit it takes: a TIFF whose
// codes cannot fill a quarter of its rows is refused before decoding (the
// 126-byte file of 4 bytes of codes over 8000 or 32000 rows). A decoder
// that runs out of codes says so in its warnings: that file opens with the
// damage told.
TEST(PictureFile, FaxTiffIsMeasuredByItsRowsAndItsDecodersWarnings) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& content) { return fixture::WriteBytes(dir, name, content); };
    const QImage page = SampleImage().scaled(300, 200);
    const QByteArray group4 = FaxCodes(page, COMPRESSION_CCITTFAX4);
    ASSERT_FALSE(group4.isEmpty());
    const QString whole4 = write("whole-g4.tif", FaxTiff(page.size(), COMPRESSION_CCITTFAX4, group4));
    const QString whole3 = write("whole-g3.tif", FaxTiff(page.size(), COMPRESSION_CCITTFAX3, FaxCodes(page, COMPRESSION_CCITTFAX3)));
    const QByteArray white = QByteArray(4, '\xFF');  // 32 rows, each the same as the white one above
    ExpectLoads({{whole4, Whole, ""},
                 {whole3, Whole, ""},
                 {write("half-g4.tif", FaxTiff(page.size(), COMPRESSION_CCITTFAX4, group4.left(group4.size() / 2))), Damaged, ""},
                 {write("rows-8000.tif", FaxTiff({8000, 8000}, COMPRESSION_CCITTFAX4, white)), Refused,
                  "the data it holds can fill at most 256000 of its 8000 × 8000 pixels."},
                 {write("rows-32000.tif", FaxTiff({32000, 32000}, COMPRESSION_CCITTFAX4, white)), Refused,
                  "the data it holds can fill at most 1024000 of its 32000 × 32000 pixels."}},
                page.size());
    EXPECT_EQ(QFileInfo(dir.filePath("rows-8000.tif")).size(), 126);
    for (const QString& path : {whole4, whole3}) {
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture);
        EXPECT_EQ(load.picture->depth(), 1);
        for (const QPoint p : {QPoint(0, 0), QPoint(150, 130), QPoint(50, 55)})
            EXPECT_EQ(load.picture->rgb(p.x(), p.y()), qGray(page.pixel(p)) < 128 ? 0u : 0xFFFFFFu) << p.x() << "," << p.y();
    }
}

// A progressive JPEG of `sides` in one flat colour (or grey), so that every
// AC coefficient is 0, followed by `extra` scans that each refine the first
// component's AC coefficients as one run of empty blocks: a few bytes each,
// each a pass over the whole component for the decoder.
QByteArray JpegOfExtraScans(QSize sides, bool grey, int extra) {
    QImage flat(sides, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    flat.fill(QColor(90, 140, 200));
    QByteArray jpeg = Saved(flat, "jpg", true);
    jpeg.chop(2);  // its end marker
    // AC table 1: one code, "0", for a run of 16384 blocks and more.
    jpeg += QByteArray("\xFF\xC4\x00\x14\x11\x01", 6) + QByteArray(15, '\0') + '\xE0';
    for (int k = 0; k < extra; ++k)
        jpeg += QByteArray("\xFF\xDA\x00\x08\x01\x01\x01\x01\x3F\x10\x00\x01", 12);
    return jpeg + "\xFF\xD9";
}

// A JPEG's scans bound its decoder's work: a file of more scans than any
// encoder writes (100, the longest scan script libjpeg's encoder takes) is
// refused before decoding, naming why.
TEST(PictureFile, AJpegOfMoreScansThanEncodersWriteIsRefusedBeforeDecoding) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& content) { return fixture::WriteBytes(dir, name, content); };
    const QSize sides(64, 48);
    const auto scans = [](const QByteArray& jpeg) { return int(jpeg.count("\xFF\xDA")); };
    const QByteArray colour = JpegOfExtraScans(sides, false, 0), grey = JpegOfExtraScans(sides, true, 0);
    ASSERT_EQ(scans(colour), 10);  // libjpeg's own progression
    ASSERT_EQ(scans(grey), 6);
    ExpectLoads({{write("colour-100.jpg", JpegOfExtraScans(sides, false, 100 - 10)), Whole, ""},
                 {write("colour-101.jpg", JpegOfExtraScans(sides, false, 101 - 10)), Refused,
                  "The image file could not be read: the file holds more than 100 scans of its picture, more than an "
                  "encoder writes: a decoder would go over the whole picture once for each."},
                 {write("grey-100.jpg", JpegOfExtraScans(sides, true, 100 - 6)), Whole, ""},
                 {write("grey-101.jpg", JpegOfExtraScans(sides, true, 101 - 6)), Refused, "more than 100 scans"},
                 {write("scans-5000.jpg", JpegOfExtraScans({2000, 2000}, false, 5000)), Refused, "more than 100 scans"}},
                sides);
}

// A JPEG stored in several scans keeps every coefficient of its picture
// while it is decoded: it opens where that memory and the picture's are
// available (an eighth of it left over), and is refused with the memory it
// needs where they are not; a file of one scan needs none beside the picture.
TEST(PictureFile, AJpegInScansOpensWhereTheMemoryItNeedsIsAvailable) {
    QTemporaryDir dir;
    const QString progressive = fixture::WriteBytes(dir, "progressive.jpg", Saved(SampleImage(), "jpg", true));
    const QString baseline = fixture::WriteBytes(dir, "baseline.jpg", Saved(SampleImage(), "jpg"));
    // 4800 bytes of picture and 4608 of coefficients: 9408 bytes.
    const struct {
        qint64 available;
        bool opens;
    } cases[] = {{qint64{1} << 30, true}, {10752, true}, {10750, false}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available);
        SetAvailableMemory(c.available);
        const qint64 decodes = PixelDecodesStarted();
        const PictureLoad load = LoadPictureFile(progressive);
        EXPECT_EQ(bool(load.picture), c.opens) << load.error.toStdString();
        if (!c.opens) {
            EXPECT_EQ(PixelDecodesStarted(), decodes);
            EXPECT_EQ(load.error, "This image needs 1 MB of memory to open: 1 MB for its 40 × 30 pixels and 1 MB that its "
                                  "decoder keeps beside them while it reads the file's scans. 0 MB are available, of "
                                  "which a picture may take 0 MB.");
        }
        EXPECT_TRUE(LoadPictureFile(baseline).picture);
    }
    SetAvailableMemory(-1);
}

// The walk over a file's structure reads each byte of the file once at the
// most, in blocks: headers close together cost one read between them (a
// PNG of many small chunks, a JPEG of many small scans), headers far apart
// a small read each (a PNG of few large chunks).
TEST(PictureLayout, TheWalkReadsAFileOnceAtTheMost) {
    QTemporaryDir dir;
    const auto pngOfChunks = [](int side, qsizetype chunk) {
        QByteArray rows;
        for (int y = 0; y < side; ++y) {
            rows.append('\0');
            for (int x = 0; x < side; ++x) rows.append(char((x * 7 + y * 13) % 251));
        }
        const QByteArray data = qCompress(rows, 0).mid(4);
        QByteArray png = PngHeaderOf({side, side}).left(33);
        for (qsizetype at = 0; at < data.size(); at += chunk) png += Chunk("IDAT", data.mid(at, chunk));
        return png + Chunk("IEND", {});
    };
    constexpr qint64 kWindow = 64 << 10;
    const QByteArray smallChunks = pngOfChunks(600, 64), largeChunks = pngOfChunks(2000, 1 << 20);
    const QByteArray scans = JpegOfExtraScans({64, 48}, false, 74);
    // A header that straddles the end of a window is read again in the next.
    const auto once = [&](const QByteArray& file) { return file.size() + 12 * (file.size() / kWindow + 1); };
    const struct {
        const char* name;
        const QByteArray& bytes;
        qint64 mostRead;
    } cases[] = {
        {"small-chunks.png", smallChunks, once(smallChunks)},
        {"large-chunks.png", largeChunks, 7 * kWindow},  // the signature's window and one a chunk
        {"scans.jpg", scans, once(scans)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixture::WriteBytes(dir, c.name, c.bytes);
        const qint64 before = LayoutBytesRead();
        EXPECT_TRUE(InspectLayout(path).fault.isEmpty());
        EXPECT_LE(LayoutBytesRead() - before, c.mostRead);
    }
}

// A drawing in colours that 5 bits a channel hold exactly (0, 66, 132, 198
// and 255), with runs and single pixels; with clear and half-clear pixels
// when `alpha`, all grey when `grey`. Odd sides, so no row is a whole
// number of packets.
QImage TgaSample(QSize size, bool alpha, bool grey) {
    QImage image = fixture::BlankImage(size, Qt::white).convertToFormat(QImage::Format_ARGB32);
    const QRgb a = grey ? qRgb(132, 132, 132) : qRgb(198, 66, 0), b = grey ? qRgb(66, 66, 66) : qRgb(0, 132, 255);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            QRgb c = image.pixel(x, y);
            if (x == y || x == size.width() - 1 - y) c = qRgb(0, 0, 0);
            else if (x % 7 == 3) c = a;
            else if ((x + y) % 11 == 0) c = b;
            if (alpha && y % 3 == 1) c = qRgba(qRed(c), qGreen(c), qBlue(c), x % 2 == 0 ? 0 : 255);
            image.setPixel(x, y, c);
        }
    return image;
}

// TGA files in the forms common tools write open with the pixels drawn, the
// depth they are stored at and the palette they use, whichever corner
// their rows start from.
TEST(PictureFile, TgaFormsOpenWithTheirPixels) {
    using tga::Kind;
    QTemporaryDir dir;
    const auto form = [](Kind kind, bool runs, int bits) {
        tga::Form f;
        f.kind = kind;
        f.runs = runs;
        f.bits = bits;
        return f;
    };
    const auto with = [](tga::Form f, auto change) {
        change(f);
        return f;
    };
    const struct {
        const char* name;
        tga::Form form;
        bool alpha;  // the picture holds the alpha drawn (and opens put over white)
        int depth;
        QSize size = {37, 23};
    } cases[] = {
        {"true colour 24, version 1", form(Kind::TrueColour, false, 24), false, 24},
        {"true colour 24, version 2 with an ID", with(form(Kind::TrueColour, false, 24), [](tga::Form& f) {
             f.footer = true;
             f.id = "made by our tests";
         }), false, 24},
        {"run-coded 24", form(Kind::TrueColour, true, 24), false, 24},
        {"run-coded 24 from the top, right to left", with(form(Kind::TrueColour, true, 24), [](tga::Form& f) {
             f.fromTop = true;
             f.rightToLeft = true;
         }), false, 24},
        {"run-coded 24 across rows", with(form(Kind::TrueColour, true, 24), [](tga::Form& f) { f.packetsCrossRows = true; }),
         false, 24},
        {"run-coded 24, 600 x 400", form(Kind::TrueColour, true, 24), false, 24, {600, 400}},
        {"run-coded 32 with alpha", form(Kind::TrueColour, true, 32), true, 32},
        {"32 without alpha bits", with(form(Kind::TrueColour, false, 32), [](tga::Form& f) { f.alphaBits = 0; }), false, 32},
        {"run-coded 16 with its alpha bit", form(Kind::TrueColour, true, 16), true, 16},
        {"15 bits", form(Kind::TrueColour, false, 15), false, 16},
        {"grey", form(Kind::Grey, false, 8), false, 8},
        {"run-coded grey across rows", with(form(Kind::Grey, true, 8), [](tga::Form& f) { f.packetsCrossRows = true; }),
         false, 8},
        {"grey with alpha", form(Kind::Grey, false, 16), true, 16},
        {"run-coded grey with alpha, 120 x 80", form(Kind::Grey, true, 16), true, 16, {120, 80}},
        {"colour-mapped, 24-bit map", form(Kind::ColourMapped, false, 24), false, 8},
        {"run-coded colour-mapped, 15-bit map from entry 3", with(form(Kind::ColourMapped, true, 15), [](tga::Form& f) {
             f.mapFirst = 3;
         }), false, 8},
        {"run-coded colour-mapped, 32-bit map", form(Kind::ColourMapped, true, 32), true, 8},
        {"run-coded colour-mapped, 16-bit map, 600 x 400", form(Kind::ColourMapped, true, 16), true, 8, {600, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool grey = c.form.kind == Kind::Grey;
        const QImage drawn = TgaSample(c.size, c.alpha, grey);
        const QString path = fixture::WriteBytes(dir, QStringLiteral("%1.tga").arg(c.name), tga::File(drawn, c.form));
        const PictureLoad probe = ProbePictureFile(path);
        EXPECT_TRUE(probe.recognised);
        EXPECT_EQ(probe.storedSize, c.size);
        EXPECT_EQ(probe.storedDepth, c.depth);
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->depth(), c.depth);
        EXPECT_EQ(load.picture->image(), steps::OnWhite(drawn));
        EXPECT_EQ(load.picture->palette(), c.form.kind != Kind::ColourMapped ? PaletteColours::None : PaletteColours::Colour);
    }
    // Alpha bits nought in every pixel were never set: the picture is opaque.
    QImage unset = TgaSample({37, 23}, false, false);
    for (int y = 0; y < unset.height(); ++y)
        for (int x = 0; x < unset.width(); ++x) unset.setPixel(x, y, unset.pixel(x, y) & 0xFFFFFFu);
    const PictureLoad opaque =
        LoadPictureFile(fixture::WriteBytes(dir, "unset.tga", tga::File(unset, form(Kind::TrueColour, true, 32))));
    ASSERT_TRUE(opaque.picture);
    EXPECT_EQ(opaque.picture->image(), TgaSample({37, 23}, false, false).convertToFormat(QImage::Format_RGB32));
    // A colour map whose used entries are all grey is a grey palette.
    const PictureLoad greys = LoadPictureFile(fixture::WriteBytes(
        dir, "greys.tga", tga::File(TgaSample({37, 23}, false, true), form(Kind::ColourMapped, true, 24))));
    ASSERT_TRUE(greys.picture);
    EXPECT_EQ(greys.picture->palette(), PaletteColours::Grey);
}

// A grey TGA of a byte of grey and a byte of alpha opens whatever alpha
// bits its descriptor gives (as PIL reads them all): with any, the second
// byte is the alpha; with none it is not read, and the picture is opaque
// grey, as a 32-bit pixel's fourth byte is not read then.
TEST(PictureFile, GreyTgaOfTwoBytesOpensWhateverAlphaBitsItsDescriptorGives) {
    QTemporaryDir dir;
    const QImage drawn = TgaSample({37, 23}, true, true);
    QImage opaque = drawn;
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x) opaque.setPixel(x, y, opaque.pixel(x, y) | 0xFF000000u);
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
    ASSERT_NE(steps::OnWhite(drawn), opaque);
    const struct {
        int alphaBits;
        bool runs;
    } cases[] = {{0, false}, {0, true}, {1, false}, {1, true}, {4, false}, {15, false}, {15, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.alphaBits) + (c.runs ? " alpha bits, run-coded" : " alpha bits"));
        tga::Form form;
        form.kind = tga::Kind::Grey;
        form.bits = 16;
        form.runs = c.runs;
        form.alphaBits = c.alphaBits;
        const QString path =
            fixture::WriteBytes(dir, QStringLiteral("grey-%1-%2.tga").arg(c.alphaBits).arg(c.runs), tga::File(drawn, form));
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->depth(), 16);
        EXPECT_EQ(load.picture->image(), c.alphaBits == 0 ? opaque : steps::OnWhite(drawn));
        // Cut in its last row, it opens damaged, the rest white.
        const PictureLoad cut = LoadPictureFile(fixture::WriteBytes(
            dir, QStringLiteral("cut-%1-%2.tga").arg(c.alphaBits).arg(c.runs), tga::File(drawn, form).chopped(4)));
        ASSERT_TRUE(cut.picture) << cut.error.toStdString();
        EXPECT_TRUE(cut.damaged);
        EXPECT_EQ(cut.picture->image().pixel(36, 0), 0xFFFFFFFFu);
    }
}

// A drawing with no white pixel, so that what a reader fills of a file cut
// short is its pixels that are not white.
qint64 FilledPixels(const QImage& image) {
    qint64 filled = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) filled += (image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
    return filled;
}

// Cut at every length, a run-coded TGA and a plain PBM fill, by the
// structure walk's count, exactly what their reader decodes.
TEST(PictureFile, TheWalkCountsWhatOurReadersFillOfAFileCutShort) {
    QTemporaryDir dir;
    QImage drawn = TgaSample({29, 13}, false, false);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) == qRgb(255, 255, 255)) drawn.setPixel(x, y, qRgb(66, 66, 198));
    QByteArray bits = "P1\n# drawn by the test\n29 13\n";
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 29; ++x) bits += (x * y) % 3 == 0 ? "1" : y % 4 == 0 ? " 1" : "1#a comment\n";
        bits += y % 2 ? "\n" : "\r\n";
    }
    tga::Form colour, mapped;
    colour.runs = mapped.runs = true;
    mapped.kind = tga::Kind::ColourMapped;
    const struct {
        const char* name;
        QByteArray file;
        qint64 dataStart;
    } files[] = {
        {"colour.tga", tga::File(drawn, colour), 18},
        {"mapped.tga", tga::File(drawn, mapped), 18},
        {"bits.pbm", bits, bits.indexOf("29 13") + 6},
    };
    for (const auto& f : files) {
        for (qsizetype length = f.dataStart; length <= f.file.size(); ++length) {
            SCOPED_TRACE(std::string(f.name) + " cut to " + std::to_string(length));
            const QString path = fixture::WriteBytes(dir, f.name, f.file.left(length));
            const FileLayout layout = InspectLayout(path);
            const OwnPictureRead read = ReadOwnPicture(path, layout);
            ASSERT_FALSE(read.image.isNull()) << read.error.toStdString();
            const qint64 filled = FilledPixels(read.image);
            EXPECT_EQ(layout.fillable < 0 ? 29 * 13 : layout.fillable, filled);
            EXPECT_EQ(read.damaged, filled < 29 * 13);
        }
    }
}

// A run-coded TGA of a few bytes that declares 32000 x 32000 pixels is
// refused from its structure before any pixel is decoded; cut short, a
// file opens with the damage told while most of its picture is there, and
// is refused, naming the damage, where it is not.
TEST(PictureFile, RunCodedTgaClaimsAreMeasuredBeforeDecoding) {
    QTemporaryDir dir;
    tga::Form runCoded;
    runCoded.runs = true;
    QByteArray tiny = tga::Header(32000, 32000, runCoded, {});
    for (int i = 0; i < 40; ++i) tiny += QByteArray("\xFF\x10\x20\x30", 4);  // 40 runs of 128 pixels
    const QString tinyPath = fixture::WriteBytes(dir, "tiny.tga", tiny);
    EXPECT_EQ(ProbePictureFile(tinyPath).storedSize, QSize(32000, 32000));
    const qint64 decodes = PixelDecodesStarted();
    PictureLoad load;
    EXPECT_LT(LargestAllocationWhile([&] { load = LoadPictureFile(tinyPath); }), size_t{1} << 20);
    EXPECT_EQ(PixelDecodesStarted(), decodes);
    EXPECT_FALSE(load.picture);
    EXPECT_EQ(load.error, "The image file could not be read: the file is damaged: the data it holds can fill at most "
                          "5120 of its 32000 × 32000 pixels.");

    const QImage drawn = TgaSample({600, 400}, false, false);
    const QByteArray whole = tga::File(drawn, runCoded);
    const PictureLoad half = LoadPictureFile(fixture::WriteBytes(dir, "half.tga", whole.left(whole.size() / 2)));
    ASSERT_TRUE(half.picture) << half.error.toStdString();
    EXPECT_TRUE(half.damaged);
    // Rows are stored from the bottom: the bottom half is there, the rest white.
    EXPECT_EQ(half.picture->image().copy(0, 300, 600, 100), drawn.copy(0, 300, 600, 100).convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(drawn.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(half.picture->rgb(0, 0), 0xFFFFFFu);
    const PictureLoad tenth = LoadPictureFile(fixture::WriteBytes(dir, "tenth.tga", whole.left(whole.size() / 10)));
    EXPECT_FALSE(tenth.picture);
    EXPECT_TRUE(tenth.error.startsWith("The image file could not be read: the file is damaged: the data it holds can "
                                       "fill at most "))
        << tenth.error.toStdString();
    EXPECT_TRUE(tenth.error.endsWith(" of its 600 × 400 pixels.")) << tenth.error.toStdString();
}

// A plain PBM whose digits run together, or are spread with white space
// and comments, opens with its pixels; plain PGM and PPM (whose samples
// stand apart) open as before.
TEST(PictureFile, PlainBitmapsOpenWhetherTheirDigitsRunTogetherOrNot) {
    QTemporaryDir dir;
    // 12 x 3: a black frame's top and bottom rows, and its two sides between.
    QImage frame = fixture::BlankImage({12, 3}, Qt::black);
    for (int x = 1; x < 11; ++x) frame.setPixel(x, 1, qRgb(255, 255, 255));
    const QByteArray ends = "0 " + QByteArray("1 ").repeated(10) + "0\n", full = QByteArray("0 ").repeated(12) + "\n";
    const QByteArray colourEnds = "0 0 0 " + QByteArray("1 1 1 ").repeated(10) + "0 0 0\n";
    const struct {
        const char* name;
        QByteArray file;
        int depth;
    } cases[] = {
        {"together.pbm", "P1\n12 3\n111111111111100000000001111111111111\n", 1},
        {"rows.pbm", "P1 12 3\n111111111111\n100000000001\n111111111111", 1},
        {"spaced.pbm", "P1\n12 3\n1 1 1 1 1 1 1 1 1 1 1 1\r\n1 0 0 0 0 0 0 0 0 0 0 1\r\n1 1 1 1 1 1 1 1 1 1 1 1\r\n", 1},
        {"comments.pbm", "P1\n# made by hand\n12 # wide\n3\n1111 11111111#twelve\n100000#0\n000001\n\t111111111111", 1},
        {"grey.pgm", "P2\n12 3\n1\n" + full + ends + full, 8},
        {"colour.ppm", "P3\n12 3\n1\n" + full.repeated(3) + colourEnds + full.repeated(3), 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, c.name, c.file));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->image(), frame.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(load.picture->depth(), c.depth);
    }
    // Cut short, a bitmap whose digits run together opens with the damage told.
    const PictureLoad cut =
        LoadPictureFile(fixture::WriteBytes(dir, "cut.pbm", "P1\n12 3\n111111111111100000000001" + QByteArray("11")));
    ASSERT_TRUE(cut.picture) << cut.error.toStdString();
    EXPECT_TRUE(cut.damaged);
    EXPECT_EQ(cut.picture->rgb(1, 2), 0x000000u);
    EXPECT_EQ(cut.picture->rgb(2, 2), 0xFFFFFFu);
    EXPECT_EQ(cut.picture->palette(), PaletteColours::Grey);
}

TEST(PictureFile, APaletteIsGreyOnlyWhenEveryColourItsPixelsUseIsGrey) {
    QTemporaryDir dir;
    QImage redLine = fixture::BlankImage({120, 90}, Qt::white);
    fixture::DrawLine(redLine, {60, 10}, {110, 10}, Qt::red);
    QImage greys = fixture::BlankImage({120, 90}, Qt::white);
    fixture::DrawLine(greys, {60, 10}, {110, 10}, QColor(90, 90, 90), 3);
    fixture::DrawLine(greys, {0, 50}, {110, 50}, Qt::black);
    const struct {
        const char* what;
        const QImage& image;
        StoredAs as;
        PaletteColours palette;
    } cases[] = {
        {"red line, 8-bit palette PNG", redLine, StoredAs::Palette8Png, PaletteColours::Colour},
        {"red line, 4-bit palette BMP", redLine, StoredAs::Palette4Bmp, PaletteColours::Colour},
        {"red line, 8-bit palette BMP", redLine, StoredAs::Palette8Bmp, PaletteColours::Colour},
        {"greys, 8-bit palette PNG", greys, StoredAs::Palette8Png, PaletteColours::Grey},
        {"greys, 4-bit palette BMP", greys, StoredAs::Palette4Bmp, PaletteColours::Grey},
        {"greys, 1 bit", greys, StoredAs::Mono1Png, PaletteColours::Grey},
        {"red line, grey levels", redLine, StoredAs::Grey8Png, PaletteColours::None},
        {"red line, 24 bits", redLine, StoredAs::Rgb24Bmp, PaletteColours::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureLoad load = LoadPictureFile(fixture::SaveFixture(c.image, dir.path(), c.what, c.as));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.picture->palette(), c.palette);
        if (c.palette == PaletteColours::Colour) {
            EXPECT_EQ(load.picture->rgb(80, 10), 0xFF0000u);
        }
    }
}

TEST(PictureObject, KeepsAlphaOnlyWhenTheImageHasIt) {
    QImage withAlpha(4, 4, QImage::Format_ARGB32_Premultiplied);
    withAlpha.fill(Qt::transparent);
    const Picture a(withAlpha);
    EXPECT_EQ(a.image().format(), QImage::Format_ARGB32);
    EXPECT_EQ(a.depth(), 32);
    const Picture b(QImage(4, 4, QImage::Format_Grayscale8), 0);
    EXPECT_EQ(b.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(b.depth(), 8);
}

TEST(WindowPictures, AreMadeOnceAndSharedWithTheirSizes) {
    RegisterWindowPicture("mxtesti1.bmp", {30, 20}, [](QPainter& painter, QSize size) {
        painter.fillRect(QRect(QPoint(), size), Qt::red);
    });
    const PictureHandle drawn = WindowPicture("mxtesti1.bmp");
    EXPECT_EQ(drawn, WindowPicture("mxtesti1.bmp"));
    EXPECT_EQ(drawn->image().size(), QSize(30, 20));
    EXPECT_EQ(drawn->rgb(15, 10), 0xFF0000u);
    EXPECT_EQ(drawn->name(), "mxtesti1.bmp");

    const struct {
        const char* name;
        QSize size;
    } placeholders[] = {{"mxmaini1.bmp", {423, 266}}, {"mxmaini12.bmp", {127, 22}}, {"mxunknown.bmp", {32, 32}}};
    for (const auto& p : placeholders) {
        SCOPED_TRACE(p.name);
        const PictureHandle picture = WindowPicture(p.name);
        EXPECT_EQ(picture, WindowPicture(p.name));
        EXPECT_NE(picture, drawn);
        EXPECT_EQ(picture->image().size(), p.size);
        EXPECT_EQ(picture->rgb(0, 0), 0x808080u);  // the frame
    }
}

}  // namespace
}  // namespace pq
