#include "support/fixtures.h"
#include "support/scripted_services.h"
#include "platform/picture.h"
#include "platform/picture_layout.h"
#include "platform/picture_readers.h"
#include "platform/picture_registry.h"
#include "tga_writer.h"

#include <QBuffer>
#include <QImageWriter>
#include <QFile>
#include <QtEndian>
#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime calls these on every allocation and release.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

namespace pq {
namespace {

using fixture::StoredAs;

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
// gives, palette alpha included, at widths whose narrow rows are padded.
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
            const QImage qt = QImage(path);
            const QImage expected = qt.convertToFormat(qt.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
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
// into 32-bit pixels, give the pixels Qt's reader and conversion give; a
// file cut short is still read as Qt reads it, or refused.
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
            }
            const bool alpha = channels != 3;
            for (const QString& p : {path, cut}) {
                const QImage qt = QImage(p);
                const PictureLoad load = LoadPictureFile(p);
                if (qt.isNull()) {
                    EXPECT_FALSE(load.picture) << p.toStdString();
                    continue;
                }
                EXPECT_EQ(qt.format(), alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
                const QImage expected = qt.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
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
        {write("truncated.png", bytes.left(bytes.size() / 2)), "The image file could not be read"},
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

// A GIF of `image`'s pixels (at most 256 colours, taken in order of first
// use), coded with 9-bit codes and a clear code before the table grows.
QByteArray Gif(const QImage& image) {
    QList<QRgb> colours;
    QByteArray indices;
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
    QByteArray codes;
    quint32 bits = 0;
    int held = 0;
    const auto put = [&](quint32 code) {
        bits |= code << held;
        for (held += 9; held >= 8; held -= 8, bits >>= 8) codes.append(char(bits & 0xFF));
    };
    for (qsizetype i = 0; i < indices.size(); ++i) {
        if (i % 200 == 0) put(256);  // clear
        put(quint8(indices[i]));
    }
    put(257);  // end
    if (held > 0) codes.append(char(bits & 0xFF));
    const auto le16 = [](int v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8); };
    QByteArray gif = QByteArray("GIF89a") + le16(image.width()) + le16(image.height()) + char(0xF7) + char(0) + char(0);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = colours.value(i);
        gif.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    gif += char(0x2C) + le16(0) + le16(0) + le16(image.width()) + le16(image.height()) + char(0) + char(8);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size()) + block;
    }
    return gif + char(0) + char(0x3B);
}

// The largest single block of memory asked for while `run` runs, where the
// sanitizer tells (0 elsewhere).
size_t LargestAllocationWhile(const std::function<void()>& run) {
#if defined(__SANITIZE_ADDRESS__)
    static std::atomic<size_t> largest{0};
    static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t size) {
            size_t seen = largest.load();
            while (size > seen && !largest.compare_exchange_weak(seen, size)) {
            }
        },
        [](const volatile void*) {});
    EXPECT_NE(installed, 0);
    largest = 0;
    run();
    return largest;
#else
    run();
    return 0;
#endif
}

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

// A little-endian TIFF of `sides` in 8-bit YCbCr, its pixels one strip of
// `compression` holding `strip`.
QByteArray TiffOfOneStrip(QSize sides, int compression, const QByteArray& strip) {
    const auto entry = [](int tag, int type, quint32 count, quint32 value) {
        return LittleEndian16(tag) + LittleEndian16(type) + LittleEndian32(count) +
               (type == 3 && count == 1 ? LittleEndian16(int(value)) + LittleEndian16(0) : LittleEndian32(value));
    };
    const quint32 samplesAt = 8 + 2 + 10 * 12 + 4, stripAt = samplesAt + 6;
    return QByteArray("II*\0", 4) + LittleEndian32(8) + LittleEndian16(10) + entry(256, 4, 1, quint32(sides.width())) +
           entry(257, 4, 1, quint32(sides.height())) + entry(258, 3, 3, samplesAt) + entry(259, 3, 1, quint32(compression)) +
           entry(262, 3, 1, 6) + entry(273, 4, 1, stripAt) + entry(277, 3, 1, 3) +
           entry(278, 4, 1, quint32(sides.height())) + entry(279, 4, 1, quint32(strip.size())) + entry(284, 3, 1, 1) +
           LittleEndian32(0) + LittleEndian16(8) + LittleEndian16(8) + LittleEndian16(8) + strip;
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

    enum Outcome { Refused, Damaged, Whole };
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
        {write("half.gif", gif.left(gif.size() / 2)), Damaged, ""},
        {write("colours-only.gif", gif.left(13 + 768 + 5)), Refused, "The image file could not be read"},
        {write("huge-screen.gif", hugeScreen), Refused,
         "The image is too large: 65535 × 65535 pixels (at most 32000 pixels a side)."},
        {write("named.gif", "XYZ" + hugeScreen.mid(3)), Refused,  // Qt's reader takes it by its name
         "The image is too large: 65535 × 65535 pixels (at most 32000 pixels a side)."},
        {write("whole.bmp", bmp), Whole, ""},
        {write("offset-past-end.bmp", bmpOffsetPastEnd), Damaged, ""},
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
        {write("cut-progressive.jpg", JpegCutClaiming(sample, true, huge, 40)), Refused, "of its 32000 × 32000 pixels."},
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
         "the data it holds can fill at most 1 of its 16000 × 16000 pixels."},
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
        if (c.outcome == Refused) {
            EXPECT_FALSE(load.picture);
            EXPECT_TRUE(load.recognised);
            EXPECT_TRUE(load.error.contains(c.message)) << load.error.toStdString();
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.damaged, c.outcome == Damaged);
        EXPECT_EQ(load.picture->image().size(), sample.size());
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
        bool alpha;  // the picture keeps the alpha drawn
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
        EXPECT_EQ(load.picture->image(),
                  drawn.convertToFormat(c.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32));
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
            const OwnPictureRead read = ReadOwnPicture(path, layout.head);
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
