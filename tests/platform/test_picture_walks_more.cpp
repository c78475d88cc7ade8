// The structure walks of WebP (to the end its RIFF header gives), of the
// screens of animations (the first picture is what counts), of MNG, and the
// levels of BMP fields of fewer than 8 bits, each with files written here.
#include "common_layouts.h"
#include "support/fixtures.h"
#include "platform/picture/layout.h"
#include "platform/picture/loader.h"
#include "gif_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <utility>
#include <vector>

namespace pq::walks_more {
namespace {

QByteArray Le16(int v) { return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF); }
QByteArray Le24(quint32 v) { return Le16(int(v & 0xFFFF)) + char((v >> 16) & 0xFF); }
QByteArray Le32(quint32 v) { return Le16(int(v & 0xFFFF)) + Le16(int(v >> 16)); }
QByteArray Be32(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// A picture with some colour in every corner.
QImage Drawing(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 245));
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height() / 3, QColor(200, 30, 30));
    painter.fillRect(size.width() / 2, size.height() / 2, size.width() / 2, size.height() / 2, QColor(20, 40, 180));
    painter.setPen(Qt::black);
    painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return image;
}

// ---- WebP ----

QByteArray RiffChunk(const char* type, const QByteArray& data) {
    return QByteArray(type, 4) + Le32(quint32(data.size())) + data + QByteArray(data.size() % 2, '\0');
}

// `image` as the VP8L chunk Qt's lossless writer makes.
QByteArray Lossless(const QImage& image) { return layouts::Saved(image, "webp", 100).mid(12); }

// A VP8L chunk of `sides` holding no picture data past its header.
QByteArray ClaimingBitstream(QSize sides) {
    return RiffChunk("VP8L", "\x2F" + Le32(quint32(sides.width() - 1) | quint32(sides.height() - 1) << 14));
}

// An animated WebP of `canvas`, its frames the bitstream chunks given, each
// at its place (even numbers); the frame's sides are the bitstream's.
QByteArray AnimatedWebp(QSize canvas, const QList<std::pair<QPoint, QByteArray>>& frames) {
    QByteArray body = RiffChunk("VP8X", "\x02" + QByteArray(3, '\0') + Le24(quint32(canvas.width() - 1)) +
                                            Le24(quint32(canvas.height() - 1)));
    body += RiffChunk("ANIM", Le32(0xFFFFFFFFu) + Le16(0));
    for (const auto& [place, bitstream] : frames) {
        const quint32 sides = qFromLittleEndian<quint32>(bitstream.constData() + 9);
        body += RiffChunk("ANMF", Le24(quint32(place.x() / 2)) + Le24(quint32(place.y() / 2)) + Le24(sides & 0x3FFF) +
                                      Le24(sides >> 14 & 0x3FFF) + Le24(100) + char(0) + bitstream);
    }
    return "RIFF" + Le32(quint32(body.size() + 4)) + "WEBP" + body;
}

// ---- PNG chunks, MNG ----

QByteArray PngChunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : body) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return Be32(quint32(data.size())) + body + Be32(~crc);
}

// An MNG of one `frame` holding `image`'s chunks (a PNG's past its
// signature, or a JNG's), placed by a DEFI chunk where `place` is given.
QByteArray Mng(QSize frame, const QByteArray& image, QPoint place = {}) {
    QByteArray header = Be32(quint32(frame.width())) + Be32(quint32(frame.height())) + Be32(1);
    for (int i = 0; i < 4; ++i) header += Be32(0);
    QByteArray mng = QByteArray("\x8AMNG\r\n\x1A\n", 8) + PngChunk("MHDR", header);
    if (!place.isNull()) mng += PngChunk("DEFI", QByteArray(4, '\0') + Be32(quint32(place.x())) + Be32(quint32(place.y())));
    return mng + image + PngChunk("MEND", {});
}

// The chunks of a PNG of `sides` (8-bit RGB) whose IDAT holds `data`.
QByteArray PngChunksOf(QSize sides, const QByteArray& data) {
    return PngChunk("IHDR", Be32(quint32(sides.width())) + Be32(quint32(sides.height())) + QByteArray("\x08\x02\0\0\0", 5)) +
           PngChunk("IDAT", data) + PngChunk("IEND", {});
}

// The chunks of a JNG of `sides` whose JDAT holds `jpeg`.
QByteArray JngChunksOf(QSize sides, const QByteArray& jpeg) {
    return PngChunk("JHDR", Be32(quint32(sides.width())) + Be32(quint32(sides.height())) +
                                QByteArray("\x0A\x08\x08\0\0\0\0\0", 8)) +
           PngChunk("JDAT", jpeg) + PngChunk("IEND", {});
}

// About 1 KB of compressed data that inflates to 1 MB of zeros.
QByteArray KilobyteOfDeflate() { return qCompress(QByteArray(1 << 20, '\0'), 9).mid(4); }

// ---- GIF ----

// `gif` with one more picture before its trailer: `part` claimed, coded by
// `codes` bytes of LZW codes.
QByteArray WithLaterPicture(QByteArray gif, QRect part, int codes) {
    gif.chop(1);  // the trailer
    gif += char(0x2C) + Le16(part.x()) + Le16(part.y()) + Le16(part.width()) + Le16(part.height()) + char(0) + char(8);
    for (int left = codes; left > 0; left -= 255) {
        const int block = std::min(left, 255);
        gif += char(block) + QByteArray(block, '\x55');
    }
    return gif + char(0) + char(0x3B);
}

// A GIF of a `screen` whose first picture is `first`, at the top left.
QByteArray GifOn(QSize screen, const QImage& first) { return gif::File(screen, {{QPoint(), first}}, 2); }

enum Outcome { Refused, Cautioned, Opens };
struct Crafted {
    const char* name;
    QByteArray bytes;
    Outcome outcome;
    const char* message;  // a refusal's
};

// Each file is refused before any decoder starts, naming why, or opens.
void ExpectOutcomes(const QTemporaryDir& dir, const std::vector<Crafted>& files) {
    for (const Crafted& c : files) {
        SCOPED_TRACE(c.name);
        const QString path = fixture::WriteBytes(dir, QString::fromLatin1(c.name), c.bytes);
        const qint64 decodes = PixelDecodesStarted();
        const PictureLoad load = LoadPictureFile(path);
        if (c.outcome == Refused) {
            EXPECT_FALSE(load.picture);
            EXPECT_TRUE(load.recognised);
            EXPECT_EQ(PixelDecodesStarted(), decodes);
            EXPECT_TRUE(load.error.contains(QString::fromUtf8(c.message))) << load.error.toStdString();
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.damaged, c.outcome == Cautioned);
    }
}

// Bytes after the length a WebP's RIFF header gives are no part of it: the
// file opens as it does without them, and Qt's reader reads it so too. A
// RIFF length past the file's end is still refused.
TEST(PictureWalks, AWebpOpensWithTheBytesAfterItsRiffLengthIgnored) {
    QTemporaryDir dir;
    const QImage drawing = Drawing({48, 36});
    QImage translucent = drawing.convertToFormat(QImage::Format_ARGB32);
    translucent.setPixel(3, 3, qRgba(10, 20, 30, 128));
    const std::pair<const char*, QByteArray> forms[] = {
        {"lossy", layouts::Saved(drawing, "webp", 80)},
        {"lossless", layouts::Saved(drawing, "webp", 100)},
        {"translucent", layouts::Saved(translucent, "webp", 80)},
        {"animated", AnimatedWebp({48, 36}, {{{}, Lossless(drawing)}, {{8, 6}, Lossless(drawing.copy(0, 0, 10, 10))}})},
    };
    const QByteArray trails[] = {"TRAILING BYTES", QByteArray("\0\0\0", 3), QByteArray(1, 'x'),
                                 "RIFF" + Le32(0x7FFFFFF0u) + "WEBPVP8L"};
    for (const auto& [form, webp] : forms) {
        SCOPED_TRACE(form);
        ASSERT_FALSE(webp.isEmpty());
        const PictureLoad plain = LoadPictureFile(fixture::WriteBytes(dir, QStringLiteral("plain.webp"), webp));
        ASSERT_TRUE(plain.picture) << plain.error.toStdString();
        for (const QByteArray& trail : trails) {
            SCOPED_TRACE(trail.toStdString());
            const QString path = fixture::WriteBytes(dir, QStringLiteral("trailing.webp"), webp + trail);
            QImageReader reader(path);
            const QImage byQt = reader.read();
            ASSERT_FALSE(byQt.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(byQt.size(), drawing.size());
            const PictureLoad load = LoadPictureFile(path);
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_FALSE(load.damaged);
            EXPECT_EQ(load.picture->image(), plain.picture->image());
        }
    }
    QByteArray past = layouts::Saved(drawing, "webp", 80);
    const quint32 claimed = quint32(past.size() - 8 + 10);
    qToLittleEndian(claimed, past.data() + 4);
    ExpectOutcomes(dir, {{"past.webp", past + QByteArray(4, '\0'), Refused, "its RIFF part claims"}});
}

// The decoders show an animation's first picture on its screen: a screen
// far beyond that picture is refused, however large the later pictures
// claim to be; an animation whose first picture covers its screen opens.
TEST(PictureWalks, OnlyTheFirstPictureOfAnAnimationCoversItsScreen) {
    QTemporaryDir dir;
    const QByteArray onePixel = Lossless(Drawing({1, 1}));
    const QByteArray sideOf16000 = ClaimingBitstream({16000, 16000});
    const QImage hundred = Drawing({100, 100});
    const char* beyond = "far larger than the first picture it holds (the one shown), which covers less than a quarter";
    ExpectOutcomes(
        dir, {
                 {"canvas-16000.webp", AnimatedWebp({16000, 16000}, {{{}, onePixel}, {{}, sideOf16000}}), Refused,
                  beyond},
                 {"canvas-32000.webp",
                  AnimatedWebp({32000, 32000}, {{{}, onePixel},
                                                {{}, sideOf16000},
                                                {{16000, 0}, sideOf16000},
                                                {{0, 16000}, sideOf16000},
                                                {{16000, 16000}, sideOf16000}}),
                  Refused, beyond},
                 {"screen-one.gif", WithLaterPicture(GifOn({16000, 16000}, Drawing({1, 1})), {0, 0, 16000, 16000}, 4096),
                  Refused, beyond},
                 {"screen-hundred.gif", WithLaterPicture(GifOn({16000, 16000}, hundred), {0, 0, 16000, 16000}, 4096),
                  Refused, beyond},
             });
    // Valid animations: the first picture covers the screen, a later one
    // only part of it.
    const QImage drawing = Drawing({60, 40});
    const std::pair<const char*, QByteArray> valid[] = {
        {"valid.gif", gif::File({60, 40}, {{{}, drawing}, {{10, 10}, Drawing({20, 20})}}, 2)},
        {"valid.webp", AnimatedWebp({60, 40}, {{{}, Lossless(drawing)}, {{10, 10}, Lossless(Drawing({20, 20}))}})},
    };
    for (const auto& [name, bytes] : valid) {
        SCOPED_TRACE(name);
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, QString::fromLatin1(name), bytes));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->image().size(), drawing.size());
        for (const QPoint p : {QPoint(0, 0), QPoint(59, 39), QPoint(15, 15), QPoint(45, 30)})
            EXPECT_EQ(load.picture->rgb(p.x(), p.y()), drawing.pixel(p) & 0xFFFFFFu);
    }
}

// A GIF's picture as it opens: the first `given` of its pixels, in the
// order of `rows` (as its rows are stored), as `picture` has them, the
// rest white, and the caution of a damaged file where that is not all of
// them.
void ExpectPixelsGiven(const PictureLoad& load, const QImage& picture, const QList<int>& rows, qsizetype given) {
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    ASSERT_EQ(load.picture->image().size(), picture.size());
    EXPECT_EQ(load.damaged, given >= 0);
    qsizetype at = 0, unlike = 0;
    for (const int y : rows)
        for (int x = 0; x < picture.width(); ++x, ++at) {
            const QRgb want = given < 0 || at < given ? picture.pixel(x, y) & 0xFFFFFFu : 0xFFFFFFu;
            unlike += load.picture->rgb(x, y) != want;
        }
    EXPECT_EQ(unlike, 0);
}

QList<int> RowsFromTop(int height) {
    QList<int> rows;
    for (int y = 0; y < height; ++y) rows.append(y);
    return rows;
}

// The pixels a GIF's first picture's codes give are counted to the last:
// codes of a pixel each and codes of strings, ending with the picture or
// before, over data longer than the walk reads at a time. The walk counts
// them as far as the picture needs to open; the reader decodes them all,
// and the picture shows the pixels they give, white after them.
TEST(PictureWalks, AGifsCodesAreCountedToTheirLastPixel) {
    QTemporaryDir dir;
    // 32 colours in a scatter, so that the strings stay short.
    QImage picture(400, 300, QImage::Format_RGB32);
    quint32 scatter = 1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            scatter = scatter * 1103515245u + 12345u;
            picture.setPixel(x, y, qRgb(int(scatter >> 16) % 32 * 8, 90, 40));
        }
    const struct {
        bool strings;
        qsizetype endAfter;  // the pixels coded before the end code (-1: all)
    } cases[] = {{false, -1}, {false, 100001}, {false, 119999}, {true, -1}, {true, 70000}, {true, 119999}};
    for (const auto& [strings, endAfter] : cases) {
        SCOPED_TRACE(testing::Message() << (strings ? "strings" : "a pixel a code") << ", end after " << endAfter);
        const QByteArray gif =
            gif::File(picture.size(), {{QPoint(), picture}}, 8, gif::Colours::Screen, {8, endAfter, strings});
        ASSERT_GT(gif.size(), 40 << 10);
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, "codes.gif", gif));
        ExpectPixelsGiven(load, picture, RowsFromTop(picture.height()), endAfter);
    }
}

// So are those of the layouts ordinary encoders write: the table cleared a
// code before it is full, once it is full, or only after as many codes
// again with the full table; palettes of 2 to 256 colours, rows interlaced
// or not (the pixels the codes give in the rows' order, pass by pass). A
// whole file opens with its picture's pixels.
TEST(PictureWalks, AGifOfAnEncodersLayoutIsCountedToItsLastPixel) {
    QTemporaryDir dir;
    using gif::FullTable;
    const struct {
        const char* name;
        int colours;
        FullTable full;
        bool interlaced;
    } layouts[] = {
        {"256, cleared before full", 256, FullTable::ClearBefore, false},
        {"256, cleared when full", 256, FullTable::ClearWhenFull, false},
        {"256, clear deferred, interlaced", 256, FullTable::Defer, true},
        {"16, cleared when full, interlaced", 16, FullTable::ClearWhenFull, true},
        {"4, clear deferred", 4, FullTable::Defer, false},
        {"2, cleared before full", 2, FullTable::ClearBefore, false},
    };
    for (const auto& [name, colours, full, interlaced] : layouts) {
        SCOPED_TRACE(name);
        // Runs of a colour among scattered ones, so that strings of every
        // length are coded.
        QImage picture(400, 300, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (int i = 0; i < colours; ++i) table.append(qRgb(i, 255 - i, (i * 37) & 0xFF));
        picture.setColorTable(table);
        quint32 scatter = 7;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                scatter = scatter * 1103515245u + 12345u;
                const bool run = (x / 13 + y / 7) % 3 == 0;
                picture.scanLine(y)[x] = uchar(run ? (x / 13) % colours : int(scatter >> 16) % colours);
            }
        for (const qsizetype endAfter : {qsizetype{-1}, qsizetype{70001}, qsizetype{119999}}) {
            SCOPED_TRACE(endAfter);
            const QByteArray gif = gif::EncodedFile(picture, full, interlaced, false, endAfter);
            const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, "encoded.gif", gif));
            ExpectPixelsGiven(load, picture,
                              interlaced ? gif::InterlacedRows(picture.height()) : RowsFromTop(picture.height()), endAfter);
        }
    }
}

// Past 4096 x 4096 pixels, the first picture must cover a quarter of the
// screen, at the most its codes can fill; later pictures do not count.
TEST(PictureWalks, AGifScreenIsMeasuredByItsFirstPicture) {
    QTemporaryDir dir;
    const QByteArray header = GifOn({4097, 4097}, Drawing({1, 1}));
    // A first picture of `part` with `codes` bytes of codes, then a later one
    // that covers the screen with codes enough.
    const auto file = [&](QSize part, int codes) {
        QByteArray gif = header.left(13 + 12);  // the screen and its 4 colours
        gif += char(0x3B);
        return WithLaterPicture(WithLaterPicture(gif, QRect(QPoint(), part), codes), {0, 0, 4097, 4097}, 8192);
    };
    const struct {
        QSize first;
        int codes;
        bool tooLarge;
        bool beyond;  // told as a screen far beyond its picture
    } cases[] = {
        {{2049, 2049}, 2000, false, false},
        {{2048, 2048}, 2000, true, true},
        {{4097, 4097}, 100, true, false},  // the codes fill too little of it
        {{4097, 4097}, 2000, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.width());
        const FileLayout layout = InspectLayout(fixture::WriteBytes(dir, "screen.gif", file(c.first, c.codes)));
        EXPECT_EQ(layout.extent, QSize(4097, 4097));
        EXPECT_EQ(FallsShort(layout) && layout.fillable * 4 < qint64(4097) * 4097, c.tooLarge);
        EXPECT_EQ(layout.beyondPictures, c.beyond);
    }
}

// Qt's MNG reader shows the frame with its first image drawn at its place.
// The frame beyond that image is background, bounded as an animation's
// screen is; the image inside is bounded by its data as a PNG (or, for a
// JNG, as a JPEG) is.
TEST(PictureWalks, AnMngFrameIsMeasuredByTheImageItHolds) {
    QTemporaryDir dir;
    const QImage drawing = Drawing({40, 30});
    const QByteArray png = layouts::Saved(drawing, "png").mid(8);
    const QByteArray jpeg = layouts::Saved(drawing, "jpg", 95);
    const QByteArray onePixel = layouts::Saved(Drawing({1, 1}), "png").mid(8);
    const char* beyond = "it declares a picture of 16000 × 16000 pixels, far larger than the first picture it holds";
    ExpectOutcomes(
        dir, {
                 {"frame-16000.mng", Mng({16000, 16000}, onePixel), Refused, beyond},
                 {"frame-32000.mng", Mng({32000, 32000}, onePixel), Refused,
                  "it declares a picture of 32000 × 32000 pixels, far larger than the first picture it holds"},
                 {"little-data.mng", Mng({8000, 8000}, PngChunksOf({8000, 8000}, KilobyteOfDeflate())), Refused,
                  "the file is damaged: the data it holds can fill at most"},
                 {"little-data-small-frame.mng", Mng({17, 17}, PngChunksOf({8000, 8000}, KilobyteOfDeflate())),
                  Refused, "of its 8000 × 8000 pixels."},
                 {"jng-16000.mng", Mng({16000, 16000}, JngChunksOf({16000, 16000}, jpeg)), Refused,
                  "of its 16000 × 16000 pixels."},
                 {"no-image.mng", Mng({16000, 16000}, {}), Refused, beyond},
                 {"png.mng", Mng({40, 30}, png), Opens, ""},
                 {"placed.mng", Mng({60, 50}, png, {10, 5}), Opens, ""},
                 {"jng.mng", Mng({60, 50}, JngChunksOf({40, 30}, jpeg)), Opens, ""},
             });
    const PictureLoad placed = LoadPictureFile(dir.filePath("placed.mng"));
    ASSERT_TRUE(placed.picture) << placed.error.toStdString();
    EXPECT_EQ(placed.picture->image().size(), QSize(60, 50));
    for (const QPoint p : {QPoint(0, 0), QPoint(39, 29), QPoint(30, 20)})
        EXPECT_EQ(placed.picture->rgb(10 + p.x(), 5 + p.y()), drawing.pixel(p) & 0xFFFFFFu);
    const PictureLoad jng = LoadPictureFile(dir.filePath("jng.mng"));
    ASSERT_TRUE(jng.picture) << jng.error.toStdString();
    EXPECT_EQ(jng.picture->image().size(), QSize(60, 50));
    const QRgb red = jng.picture->image().pixel(2, 2);
    EXPECT_NEAR(qRed(red), 200, 12);
    EXPECT_NEAR(qGreen(red), 30, 12);
}

// ---- BMP ----

// A BMP of 16-bit pixels given row by row from the top, in one of the forms
// common tools write: no compression (5 bits each colour), or bit fields
// after a 40-byte header, or inside a 108- or 124-byte one with an alpha
// mask.
QByteArray Bmp16(int width, const std::vector<std::vector<quint16>>& rows, int headerSize,
                 const std::array<quint32, 4>& masks, bool fields) {
    QByteArray pixels;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (const quint16 v : *row) pixels += Le16(v);
        pixels += QByteArray((4 - pixels.size() % 4) % 4, '\0');
    }
    QByteArray dib = Le32(quint32(headerSize)) + Le32(quint32(width)) + Le32(quint32(rows.size())) + Le16(1) + Le16(16) +
                     Le32(fields ? 3 : 0) + Le32(quint32(pixels.size())) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
    if (fields) {
        for (int c = 0; c < (headerSize >= 108 ? 4 : 3); ++c) dib += Le32(masks[size_t(c)]);
    }
    dib += QByteArray(std::max<qsizetype>(0, headerSize - dib.size()), '\0');
    const quint32 offset = quint32(14 + dib.size());
    return "BM" + Le32(offset + quint32(pixels.size())) + Le32(0) + Le32(offset) + dib + pixels;
}

// Every level of every field reads spread over 0 to 255 (level k of b bits
// as round(k * 255 / (2^b - 1))), in each form a BMP of such fields takes;
// a set alpha bit reads opaque. A row for each channel alone, one for all.
TEST(PictureWalks, BmpFieldsOfFewerThan8BitsReadSpreadOverTheWholeRange) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        int headerSize;
        bool fields;
        std::array<quint32, 4> masks;  // red, green, blue, alpha
    } forms[] = {
        {"rgb555", 40, false, {0x7C00, 0x03E0, 0x001F, 0}},
        {"rgb555-fields", 40, true, {0x7C00, 0x03E0, 0x001F, 0}},
        {"rgb565", 40, true, {0xF800, 0x07E0, 0x001F, 0}},
        {"rgb565-v4", 108, true, {0xF800, 0x07E0, 0x001F, 0}},
        {"argb1555-v4", 108, true, {0x7C00, 0x03E0, 0x001F, 0x8000}},
        {"argb1555-v5", 124, true, {0x7C00, 0x03E0, 0x001F, 0x8000}},
        {"xrgb1555-v5", 124, true, {0x7C00, 0x03E0, 0x001F, 0}},
        {"argb4444-v4", 108, true, {0x0F00, 0x00F0, 0x000F, 0xF000}},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        std::array<int, 4> shifts{}, tops{};
        for (size_t c = 0; c < 4; ++c) {
            if (f.masks[c] == 0) continue;
            shifts[c] = std::countr_zero(f.masks[c]);
            tops[c] = int(f.masks[c] >> shifts[c]);
        }
        const int width = 64;
        std::vector<std::vector<quint16>> rows(4, std::vector<quint16>(width));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < width; ++x) {
                quint32 v = f.masks[3];  // opaque
                for (size_t c = 0; c < 3; ++c)
                    if (y == 0 || size_t(y) == c + 1) v |= quint32(std::min(x, tops[c])) << shifts[c];
                rows[size_t(y)][size_t(x)] = quint16(v);
            }
        const PictureLoad load = LoadPictureFile(
            fixture::WriteBytes(dir, QString::fromLatin1(f.name) + ".bmp", Bmp16(width, rows, f.headerSize, f.masks, f.fields)));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < width; ++x) {
                int expected[3] = {};
                for (size_t c = 0; c < 3; ++c)
                    if (y == 0 || size_t(y) == c + 1) expected[c] = (std::min(x, tops[c]) * 255 + tops[c] / 2) / tops[c];
                const QRgb p = load.picture->image().pixel(x, y);
                ASSERT_EQ(p, qRgba(expected[0], expected[1], expected[2], 255)) << "level " << x << ", row " << y;
            }
    }
}

// Other BMP forms read their levels as stored.
TEST(PictureWalks, BmpFieldsOf8BitsAndPlainBmpsReadAsStored) {
    QTemporaryDir dir;
    const QImage drawing = Drawing({30, 20});
    for (const char* name : {"24.bmp", "32.bmp"}) {
        const QImage image = name[0] == '3' ? drawing.convertToFormat(QImage::Format_ARGB32) : drawing;
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, name, layouts::Saved(image, "bmp")));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        for (const QPoint p : {QPoint(0, 0), QPoint(29, 19), QPoint(10, 10)})
            EXPECT_EQ(load.picture->rgb(p.x(), p.y()), drawing.pixel(p) & 0xFFFFFFu);
    }
    EXPECT_EQ(InspectLayout(dir.filePath("24.bmp")).channelBits, (std::array<int, 4>{}));
}

}  // namespace
}  // namespace pq::walks_more
