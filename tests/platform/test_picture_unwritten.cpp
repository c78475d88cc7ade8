// Pictures whose reader writes only part of them: an animated WebP's first
// frame on its canvas, a GIF's first picture whose codes end before its
// last pixel. What no data reaches is white, the same whatever the memory
// the picture is decoded into held before; a picture whose data ends early
// opens with the caution that it is damaged, or is refused where it fills
// less than a quarter of its picture.
#include "gif_writer.h"
#include "new_memory_fill.h"
#include "webp_writer.h"
#include "support/fixtures.h"
#include "platform/picture/loader.h"
#include "platform/picture/over_white_upright.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace pq {
namespace unwritten {
namespace {

// A plotted graph in a few colours: axes, a grid and a red curve on a
// light ground, so that no pixel of it is white.
QImage Plot(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(236, 240, 225));
    QPainter painter(&image);
    painter.setPen(QColor(90, 90, 160));
    for (int x = 0; x < size.width(); x += 9) painter.drawLine(x, 0, x, size.height() - 1);
    painter.setPen(QColor(200, 30, 30));
    for (int x = 1; x < size.width(); ++x)
        painter.drawLine(x - 1, (x - 1) * (x - 1) % size.height(), x, x * x % size.height());
    return image;
}

// ---- WebP ----

// An animated WebP of `canvas` (its alpha flag set with `alpha`) whose
// first frame, of `sides`, stands at `place` (even numbers), followed by a
// second frame covering the canvas, neither blended, on a background of
// opaque green, which no viewer shows.
QByteArray AnimatedWebp(QSize canvas, bool alpha, QPoint place, QSize sides, const QByteArray& first,
                        const QByteArray& second) {
    return webp::Animated(canvas, {{place, first, false, sides}, {{}, second, false, canvas}}, alpha, 0xFF00FF00u);
}

// The first frame of an animated WebP, lossy or lossless, with or without
// alpha, at the canvas's corner or inside it: its pixels on the canvas, all
// around it white (Qt's reader leaves the canvas as its memory held it
// where the file tells no alpha), the same under two fills of new memory.
TEST(PictureUnwritten, AnAnimatedWebpsFirstFrameStandsOnWhite) {
    QTemporaryDir dir;
    const QSize canvas(96, 64), sides(40, 24);
    const QImage frame = Plot(sides);
    QImage translucent = frame.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < sides.height(); ++y)
        for (int x = 0; x < sides.width(); ++x)
            if ((x + y) % 5 == 0) translucent.setPixel(x, y, qRgba(0, 0, 0, 0));
    const QByteArray second = webp::Bitstream(Plot(canvas), 100);
    const struct {
        const char* name;
        QImage image;
        int quality;
        bool alpha;
    } forms[] = {
        {"lossy", frame, 90, false},
        {"lossless", frame, 100, false},
        {"lossless-alpha", translucent, 100, true},
        {"lossy-alpha", translucent, 90, true},
    };
    for (const auto& form : forms) {
        for (const QPoint place : {QPoint(0, 0), QPoint(30, 22), QPoint(56, 40)}) {
            SCOPED_TRACE(testing::Message() << form.name << " at " << place.x() << "," << place.y());
            // The frame's pixels as its bitstream decodes alone, over white.
            const QByteArray coded = webp::Coded(form.image, form.quality);
            const QImage decoded = QImage::fromData(coded, "webp").convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(decoded.size(), sides);
            const QByteArray first = webp::FrameChunks(coded);
            const QString path = fixture::WriteBytes(dir, "animated.webp",
                                                     AnimatedWebp(canvas, form.alpha, place, sides, first, second));
            const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_FALSE(load.damaged);
            ASSERT_EQ(load.picture->image().size(), canvas);
            int outside = 0, wrong = 0;
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x) {
                    const QRgb seen = load.picture->rgb(x, y);
                    const QPoint p = QPoint(x, y) - place;
                    if (!QRect(QPoint(), sides).contains(p)) {
                        outside += seen != 0xFFFFFFu;
                        continue;
                    }
                    wrong += seen != (decode::OverWhite(decoded.pixel(p)) & 0xFFFFFFu);
                }
            EXPECT_EQ(outside, 0);
            EXPECT_EQ(wrong, 0);
        }
        // A frame reaching past the canvas makes no animation its decoder
        // takes: refused, naming it.
        SCOPED_TRACE(form.name);
        const QString past = fixture::WriteBytes(
            dir, "past.webp",
            AnimatedWebp(canvas, form.alpha, {72, 50}, sides, webp::Bitstream(form.image, form.quality), second));
        const PictureLoad load = LoadPictureFile(past);
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error, "The image file could not be read: the file is damaged: its frame 1, of 40 × 24 pixels at "
                              "(72, 50), reaches past its canvas of 96 × 64 pixels.");
    }
}

// ---- GIF ----

// The place of a GIF's first picture descriptor (its 0x2C) in a file
// gif::File wrote with `tables` of 256 colours.
qsizetype DescriptorAt(gif::Colours tables) { return 13 + (tables == gif::Colours::Own ? 0 : 768); }

enum class Short { Cut, EarlyEnd, CodeSize12 };

// The stored order of an interlaced picture's `height` rows (every 8th from
// the first, every 8th from the fifth, every 4th from the third, every 2nd
// from the second); of a plain one, top to bottom.
std::vector<int> StoredRows(int height, bool interlaced) {
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) rows.push_back(y);
        return rows;
    }
    for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = first; y < height; y += step) rows.push_back(y);
    return rows;
}

// A GIF's first picture of its own colours whose codes end before its last
// pixel: the file cut inside its data, an end code after a quarter of the
// pixels, or a code size of 12 (whose codes no decoder agrees on); on a
// screen with a colour table of its own or with none, set inside the
// screen or filling it, its rows interlaced or not. The pixels its codes
// give are its own, every other pixel white, the same under two fills of
// new memory; the file opens with the caution that it is damaged, but for
// a picture that fills its screen with codes of size 12, which holds
// nothing of it and is refused.
TEST(PictureUnwritten, AGifPictureShortOfItsCodesIsWhiteWhereNoCodeReaches) {
    QTemporaryDir dir;
    const QSize part(40, 20);
    const QImage picture = Plot(part);
    for (const Short form : {Short::Cut, Short::EarlyEnd, Short::CodeSize12})
        for (const gif::Colours tables : {gif::Colours::ScreenAndOwn, gif::Colours::Own})
            for (const bool inside : {true, false})
                for (const bool interlaced : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "form " << int(form) << ", tables " << int(tables) << ", inside "
                                                    << inside << ", interlaced " << interlaced);
                    const QSize screen = inside ? QSize(70, 36) : part;
                    const QPoint place = inside ? QPoint(17, 9) : QPoint();
                    // The data in the order it is stored: an interlaced
                    // picture's rows stand in its passes' order.
                    const std::vector<int> stored = StoredRows(part.height(), interlaced);
                    QImage data(part, QImage::Format_RGB32);
                    for (int k = 0; k < part.height(); ++k)
                        for (int x = 0; x < part.width(); ++x)
                            data.setPixel(x, k, picture.pixel(x, stored[size_t(k)]));
                    // An early end: the codes of the first quarter of the
                    // pixels, then the end code, under a descriptor of the
                    // whole picture.
                    const int quarter = part.width() * part.height() / 4;
                    const QImage coded = form == Short::EarlyEnd ? data.copy(0, 0, part.width(), part.height() / 4) : data;
                    QByteArray gif = gif::File(screen, {{place, coded}}, 8, tables);
                    const qsizetype at = DescriptorAt(tables);
                    ASSERT_EQ(gif[at], 0x2C);
                    qToLittleEndian(quint16(part.height()), gif.data() + at + 7);
                    if (interlaced) gif[at + 9] = char(quint8(gif[at + 9]) | 0x40);
                    const qsizetype codeSizeAt = at + 10 + 768;
                    ASSERT_EQ(gif[codeSizeAt], 8);
                    qint64 given = quarter;  // the pixels the codes give
                    if (form == Short::CodeSize12) {
                        gif[codeSizeAt] = 12;
                        given = 0;
                    } else if (form == Short::Cut) {
                        // gif::File codes a pixel a code of 9 bits, a clear
                        // code before every 200: cut after about 300 of them.
                        gif = gif.left(codeSizeAt + 1 + 1 + 9 * 300 / 8);
                        given = -1;  // as many as its whole codes give, checked below
                    }
                    const QString path = fixture::WriteBytes(dir, "short.gif", gif);
                    const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
                    if (form == Short::CodeSize12 && !inside) {
                        EXPECT_FALSE(load.picture);
                        EXPECT_TRUE(load.error.contains("the data it holds can fill at most 0 of its 40 × 20 pixels"))
                            << load.error.toStdString();
                        continue;
                    }
                    ASSERT_TRUE(load.picture) << load.error.toStdString();
                    EXPECT_TRUE(load.damaged);
                    ASSERT_EQ(load.picture->image().size(), screen);
                    // The picture's own pixels up to the first white one in
                    // the order they are stored, then white only.
                    qint64 reached = 0;
                    bool white = false;
                    int wrong = 0;
                    for (int k = 0; k < part.height(); ++k)
                        for (int x = 0; x < part.width(); ++x) {
                            const QRgb seen = load.picture->rgb(place.x() + x, place.y() + stored[size_t(k)]);
                            white = white || (given >= 0 ? reached >= given : seen == 0xFFFFFFu);
                            wrong += seen != (white ? 0xFFFFFFu : data.pixel(x, k) & 0xFFFFFFu);
                            reached += !white;
                        }
                    EXPECT_EQ(wrong, 0);
                    if (form == Short::Cut) {
                        EXPECT_GT(reached, 250);
                        EXPECT_LT(reached, 300);
                    }
                    int around = 0;
                    for (int y = 0; y < screen.height(); ++y)
                        for (int x = 0; x < screen.width(); ++x)
                            around += !QRect(place, part).contains(x, y) && load.picture->rgb(x, y) != 0xFFFFFFu;
                    EXPECT_EQ(around, 0);
                }
}

// ---- headers a reader would read past ----

QByteArray Written(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return QImageWriter(&buffer, format).write(image) ? bytes : QByteArray();
}

// Files whose reader would make a picture of part of them and leave the
// rest as its memory held it. A file is read as what its first bytes say
// it is, whatever its name; an icon's bitmap naming a compression is read
// as the plain rows icons hold (and Qt's reader reads); a header giving no
// size, or an icon's bitmap header of no size or no bits, is refused,
// naming it; a file named .tga whose icon directory does not hold
// together is the TGA its name says, refused where no TGA is there.
TEST(PictureUnwritten, HeadersAReaderWouldReadPastAreReadAsTheFileHoldsThemOrRefused) {
    QTemporaryDir dir;
    const QImage picture = Plot({12, 10});
    const QByteArray bmp = Written(picture, "bmp"), ico = Written(picture, "ico");
    ASSERT_TRUE(bmp.startsWith("BM"));
    ASSERT_EQ(quint8(ico[2]), 1);
    const quint32 bitmapAt = qFromLittleEndian<quint32>(ico.constData() + 18);
    const auto patched = [](QByteArray bytes, qsizetype at, quint32 value, int width) {
        for (int k = 0; k < width; ++k) bytes[at + k] = char((value >> (8 * k)) & 0xFF);
        return bytes;
    };
    const PictureLoad plainBmp = LoadPictureFile(fixture::WriteBytes(dir, "plain.bmp", bmp));
    const PictureLoad plainIco = LoadPictureFile(fixture::WriteBytes(dir, "plain.ico", ico));
    ASSERT_TRUE(plainBmp.picture && plainIco.picture);
    const struct {
        const char* name;
        QByteArray bytes;
        const PictureLoad* sameAs;  // none: refused with `message`
        const char* message;
    } cases[] = {
        {"bmp.gif", bmp, &plainBmp, ""},
        {"icon.wbmp", ico, &plainIco, ""},
        {"icon.tga", ico, &plainIco, ""},
        {"rle.ico", patched(ico, bitmapAt + 16, 1, 4), &plainIco, ""},
        {"no-width.bmp", patched(bmp, 18, 0, 4), nullptr,
         "The image file could not be read: the file is damaged: its header gives its picture a size of 0 × 10 pixels."},
        {"minus-width.bmp", patched(bmp, 18, 0xFFFFFFF4u, 4), nullptr, "a size of -12 × 10 pixels."},
        {"header-size.ico", patched(ico, bitmapAt, 0x00280C00u, 4), nullptr,
         "The image file could not be read: the file is damaged: the header of its picture's bitmap cannot be read."},
        // Named .tga, its directory not holding together: read as the TGA
        // it is named, by the TGA reader alone (Qt's reader of icons would
        // take its bytes and leave the picture as its memory held it).
        {"header-size.tga", patched(ico, bitmapAt, 6, 4), nullptr, "The image file could not be read: "},
        {"no-bits.ico", patched(ico, bitmapAt + 14, 0, 2), nullptr, "the header of its picture's bitmap cannot be read."},
        {"no-sides.ico", patched(ico, bitmapAt + 4, 0, 4), nullptr, "the header of its picture's bitmap cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(fixture::WriteBytes(dir, c.name, c.bytes));
        if (c.sameAs == nullptr) {
            EXPECT_FALSE(load.picture);
            EXPECT_TRUE(load.error.contains(QString::fromUtf8(c.message))) << load.error.toStdString();
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->image(), c.sameAs->picture->image());
    }
}

}  // namespace
}  // namespace unwritten
}  // namespace pq
