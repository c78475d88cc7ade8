// The loader's steps after decoding: pictures with transparent parts are put
// over white, pictures stored turned or mirrored stand upright, and icon
// files open at their largest picture.
#include "new_memory_fill.h"
#include "picture_steps_fixtures.h"
#include "support/fixtures.h"
#include "platform/picture/layout.h"
#include "platform/picture/loader.h"
#include "gif_writer.h"
#include "icns_writer.h"
#include "tga_writer.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <functional>
#include <vector>

namespace pq {
namespace {

using steps::OnWhite;

QByteArray Encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// A plot as a transparent terminal draws it: every background pixel stored
// (0, 0, 0, 0), a black curve and axis, a red mark, and a row of partly
// transparent pixels of every kind.
QImage TransparentPlot() {
    QImage image(61, 41, QImage::Format_ARGB32);
    image.fill(0u);
    for (int x = 3; x < 58; ++x) {
        image.setPixel(x, 37, 0xFF000000u);                                    // the axis
        image.setPixel(x, 20 + int(12 * std::sin(x / 8.0)), 0xFF000000u);      // the curve
    }
    for (int y = 5; y < 9; ++y)
        for (int x = 40; x < 44; ++x) image.setPixel(x, y, 0xFFFF0000u);
    const QRgb partly[] = {qRgba(0, 0, 0, 1), qRgba(0, 0, 0, 128), qRgba(0, 0, 0, 254), qRgba(255, 0, 0, 128),
                           qRgba(10, 200, 90, 77), qRgba(255, 255, 255, 3), qRgba(1, 2, 3, 200), qRgba(0, 0, 0, 127)};
    for (int i = 0; i < 8; ++i) image.setPixel(4 + i, 2, partly[i]);
    return image;
}

// A picture of palette colours, one of them transparent and stored black.
QImage PalettePlot() {
    QImage image(37, 23, QImage::Format_Indexed8);
    image.setColorTable({qRgba(0, 0, 0, 0), qRgb(0, 0, 0), qRgb(200, 30, 30), qRgba(30, 30, 200, 100)});
    image.fill(0);
    for (int x = 0; x < 37; ++x) image.setPixel(x, 11, 1);
    for (int y = 0; y < 23; ++y) image.setPixel(5, y, 2);
    for (int x = 20; x < 30; ++x) image.setPixel(x, 3, 3);
    return image;
}

TEST(PictureTransparency, IsPutOverWhiteOnceForEveryReader) {
    QTemporaryDir dir;
    const QImage plot = TransparentPlot();
    // What a file of plain on-off transparency shows: the plot with every
    // partly transparent pixel made opaque or clear as its writer stores it.
    QImage onOff = plot;
    for (int x = 4; x < 12; ++x) onOff.setPixel(x, 2, 0u);
    // A GIF of the plot's opaque pixels, its first colour (the background's,
    // at the first pixel) made transparent by a graphic control block.
    QImage gifPicture = onOff.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < gifPicture.height(); ++y)
        for (int x = 0; x < gifPicture.width(); ++x)
            if (qAlpha(onOff.pixel(x, y)) == 0) gifPicture.setPixel(x, y, 0xFFFF00FFu);
    QByteArray gif = gif::File(onOff.size(), {{QPoint(), gifPicture}});
    gif.insert(13 + 3 * 256, QByteArray("\x21\xF9\x04\x01\x00\x00\x00\x00", 8));
    tga::Form tgaForm;
    tgaForm.bits = 32;
    tgaForm.runs = true;
    // 16-bit channels whose levels narrow to the 8-bit ones exactly.
    const QImage deep = plot.convertToFormat(QImage::Format_RGBA64);
    const struct {
        const char* name;
        QByteArray bytes;
        QImage shown;  // what the file holds, alpha and all
    } cases[] = {
        {"rgba.png", Encoded(plot, "png"), plot},
        {"palette-trns.png", Encoded(PalettePlot(), "png"), PalettePlot()},
        {"transparent-colour.gif", gif, onOff},
        {"alpha32.tga", tga::File(plot, tgaForm), plot},
        {"rgba16.png", Encoded(deep, "png"), plot},
        {"rgba.webp", Encoded(plot, "webp", 100), plot},
        {"rgba.ico", Encoded(plot, "ico"), plot},
        {"rgba.tif", Encoded(plot, "tiff"), plot},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixture::WriteBytes(dir, c.name, c.bytes);
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        const QImage& image = load.picture->image();
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_FALSE(image.hasAlphaChannel());
        const QImage expected = OnWhite(c.shown);
        ASSERT_EQ(image.size(), expected.size());
        // Qt's TIFF reader hands back premultiplied colours: within their rounding.
        const int tolerance = QByteArray(c.name).endsWith(".tif") ? 1 : 0;
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb got = image.pixel(x, y), want = expected.pixel(x, y);
                const bool near = std::abs(qRed(got) - qRed(want)) <= tolerance &&
                                  std::abs(qGreen(got) - qGreen(want)) <= tolerance &&
                                  std::abs(qBlue(got) - qBlue(want)) <= tolerance;
                if (!near && wrong++ < 5)
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << got << " for " << want;
            }
        EXPECT_EQ(wrong, 0);
        // The background is white, the curve black: the data-pixel tests see them apart.
        EXPECT_EQ(load.picture->rgb(0, 0), 0xFFFFFFu);
        EXPECT_EQ(load.picture->rgb(c.shown.width() - 1, c.shown.height() - 1), 0xFFFFFFu);
        if (c.shown.format() != QImage::Format_Indexed8) {
            EXPECT_EQ(load.picture->rgb(10, 37), 0x000000u);
        }
    }
}

TEST(PictureTransparency, BlendsStraightAlphaWithWhiteByTheRoundedRule) {
    QTemporaryDir dir;
    // Every alpha for a few levels of each channel, stored straight.
    QImage image(256, 6, QImage::Format_ARGB32);
    const int levels[] = {0, 1, 127, 128, 200, 255};
    for (int y = 0; y < 6; ++y)
        for (int a = 0; a < 256; ++a)
            image.setPixel(a, y, qRgba(levels[y], 255 - levels[y], levels[(y + 2) % 6], a));
    const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, "blend.png", Encoded(image, "png")));
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    for (int y = 0; y < 6; ++y)
        for (int a = 0; a < 256; ++a) {
            const int c = levels[y];
            const int expected = (c * a + 255 * (255 - a) + 127) / 255;  // c·a/255 + 255·(255−a)/255, rounded
            ASSERT_EQ(int(load.picture->rgb(a, y) >> 16), expected) << "c " << c << ", alpha " << a;
            ASSERT_EQ(load.picture->rgb(a, y), steps::OnWhiteColour(image.pixel(a, y)) & 0xFFFFFFu);
        }
    // Cleared to (0, 0, 0, 0) is white; opaque stays as it is.
    EXPECT_EQ(load.picture->rgb(0, 0), 0xFFFFFFu);
    EXPECT_EQ(load.picture->rgb(255, 3), 0x807FFFu);
}

// ---- orientation ----

// A picture whose every pixel tells where it lies: four quadrants of
// colours far apart (red top left, green top right, blue bottom left,
// white bottom right) and a fine pattern of levels inside each, so that
// any mirror or turn shows. 48 x 32, so that a turn swaps the sides.
QImage Asymmetric() {
    QImage image(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const bool right = x >= 24, bottom = y >= 16;
            const QRgb base = !bottom ? (right ? qRgb(0, 200, 0) : qRgb(220, 0, 0)) : (right ? qRgb(255, 255, 255) : qRgb(0, 0, 220));
            image.setPixel(x, y, base ^ uint32_t((x * 3 + y * 5) % 32));
        }
    return image;
}

// The picture as it stands, from the picture as stored with `orientation`.
QImage Upright(const QImage& s, int orientation) {
    const int w = s.width(), h = s.height();
    const bool swap = orientation >= 5;
    QImage d(swap ? h : w, swap ? w : h, QImage::Format_RGB32);
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            QPoint from;
            switch (orientation) {
            case 2: from = {w - 1 - x, y}; break;
            case 3: from = {w - 1 - x, h - 1 - y}; break;
            case 4: from = {x, h - 1 - y}; break;
            case 5: from = {y, x}; break;
            case 6: from = {y, h - 1 - x}; break;
            case 7: from = {w - 1 - y, h - 1 - x}; break;
            case 8: from = {w - 1 - y, x}; break;
            default: from = {x, y}; break;
            }
            d.setPixel(x, y, s.pixel(from));
        }
    return d;
}

// The colour of the quadrant a pixel lies in, from its stored colour.
QRgb Quadrant(QRgb c) {
    const auto level = [](int v) { return v < 110 ? 0 : v < 210 ? 200 : v < 238 ? 220 : 255; };
    return qRgb(level(qRed(c)), level(qGreen(c)), level(qBlue(c)));
}

void ExpectStandsUpright(const PictureLoad& load, int orientation, bool exact) {
    SCOPED_TRACE(testing::Message() << "orientation " << orientation);
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    const QImage expected = Upright(Asymmetric(), orientation);
    EXPECT_EQ(load.storedSize, expected.size());
    ASSERT_EQ(load.picture->image().size(), expected.size());
    EXPECT_EQ(load.picture->image().format(), QImage::Format_RGB32);
    const int w = expected.width(), h = expected.height();
    for (const QPoint corner : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)})
        EXPECT_EQ(Quadrant(load.picture->rgb(corner.x(), corner.y())) & 0xFFFFFFu,
                  Quadrant(expected.pixel(corner)) & 0xFFFFFFu)
            << "corner " << corner.x() << ", " << corner.y();
    if (exact) {
        EXPECT_EQ(load.picture->image(), expected);
    }
}

TEST(PictureOrientation, JpegExifInEitherByteOrderStandsUpright) {
    QTemporaryDir dir;
    const QByteArray jpeg = Encoded(Asymmetric(), "jpeg", 95);
    for (const bool little : {true, false})
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(little ? "little-endian EXIF" : "big-endian EXIF");
            const QString path = fixture::WriteBytes(dir, QStringLiteral("o%1-%2.jpg").arg(orientation).arg(little),
                                                     steps::JpegWithExif(jpeg, steps::OrientationTiff(orientation, little)));
            EXPECT_EQ(InspectLayout(path).orientation, orientation);
            EXPECT_EQ(ProbePictureFile(path).storedSize, orientation >= 5 ? QSize(32, 48) : QSize(48, 32));
            ExpectStandsUpright(LoadPictureFile(path), orientation, false);
        }
}

// The orientation is read whatever type of whole numbers stores it, as
// writers store it: bytes, shorts and longs, signed or not; a negative
// number, or one of another type, turns nothing.
TEST(PictureOrientation, JpegExifOrientationOfAnyWholeNumberType) {
    QTemporaryDir dir;
    const QByteArray jpeg = Encoded(Asymmetric(), "jpeg", 95);
    const struct {
        const char* type;
        quint16 code;
        int stored;
        int stands;
    } cases[] = {
        {"BYTE", 1, 6, 6},    {"SHORT", 3, 6, 6},   {"LONG", 4, 8, 8},   {"SBYTE", 6, 3, 3},
        {"SSHORT", 8, 6, 6},  {"SLONG", 9, 8, 8},   {"SLONG", 9, 5, 5},  {"SSHORT", 8, -6, 1},
        {"SLONG", 9, -8, 1},  {"RATIONAL", 5, 6, 1},
    };
    for (const bool little : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.type << " " << c.stored << (little ? " little-endian" : " big-endian"));
            const QString path = fixture::WriteBytes(
                dir, QStringLiteral("%1-%2-%3.jpg").arg(c.type).arg(c.stored).arg(little),
                steps::JpegWithExif(jpeg, steps::OrientationTiff(c.stored, little, c.code)));
            EXPECT_EQ(InspectLayout(path).orientation, c.stands);
            ExpectStandsUpright(LoadPictureFile(path), c.stands, false);
        }
}

// A TIFF of the asymmetric picture with its Orientation field, written by
// libtiff: 8-bit RGB, or grey.
QString TiffWithOrientation(const QString& path, int orientation, bool grey) {
    const QImage image = grey ? Asymmetric().convertToFormat(QImage::Format_Grayscale8) : Asymmetric();
    TIFF* tif = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (tif == nullptr) return {};
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(image.width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(image.height()));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(grey ? 1 : 3));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, uint16_t(grey ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(8));
    TIFFSetField(tif, TIFFTAG_ORIENTATION, uint16_t(orientation));
    std::vector<uchar> row(size_t(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        steps::EightBitSamples(image, y, grey, row.data());
        if (TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) < 0) {
            TIFFClose(tif);
            return {};
        }
    }
    TIFFClose(tif);
    fixture::KeepWrittenFile(path);
    return path;
}

TEST(PictureOrientation, TiffOrientationFieldStandsUpright) {
    QTemporaryDir dir;
    for (const bool grey : {false, true})
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(grey ? "grey" : "colour");
            const QString path =
                TiffWithOrientation(dir.filePath(QStringLiteral("o%1-%2.tif").arg(orientation).arg(grey)), orientation, grey);
            ASSERT_FALSE(path.isEmpty());
            EXPECT_EQ(InspectLayout(path).orientation, orientation);
            EXPECT_EQ(ProbePictureFile(path).storedSize, orientation >= 5 ? QSize(32, 48) : QSize(48, 32));
            const PictureLoad load = LoadPictureFile(path);
            if (!grey) {
                ExpectStandsUpright(load, orientation, true);
                continue;
            }
            ASSERT_TRUE(load.picture) << load.error.toStdString();
            EXPECT_EQ(load.picture->image(),
                      Upright(Asymmetric().convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32),
                              orientation));
        }
}

TEST(PictureOrientation, PngExifAndWebpExifStandUpright) {
    QTemporaryDir dir;
    const QByteArray png = Encoded(Asymmetric(), "png");
    const QByteArray webp = Encoded(Asymmetric(), "webp", 100);  // lossless
    ASSERT_TRUE(webp.startsWith("RIFF") && webp.mid(12, 4) == "VP8L");
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const bool little = orientation % 2 == 0;
        const QByteArray tiff = steps::OrientationTiff(orientation, little);
        for (const auto& [name, bytes] : {std::pair{QStringLiteral("o%1.png"), steps::PngWithExif(png, tiff)},
                                          std::pair{QStringLiteral("o%1.webp"), steps::WebpWithExif(webp, 48, 32, tiff)}}) {
            SCOPED_TRACE(name.arg(orientation).toStdString());
            const QString path = fixture::WriteBytes(dir, name.arg(orientation), bytes);
            EXPECT_EQ(InspectLayout(path).orientation, orientation);
            EXPECT_EQ(ProbePictureFile(path).storedSize, orientation >= 5 ? QSize(32, 48) : QSize(48, 32));
            ExpectStandsUpright(LoadPictureFile(path), orientation, true);
        }
    }
}

TEST(PictureOrientation, SizeChecksSeeTheSidesAsTheyStand) {
    QTemporaryDir dir;
    const QString path = fixture::WriteBytes(
        dir, "phone.jpg", steps::JpegWithExif(Encoded(Asymmetric(), "jpeg", 90), steps::OrientationTiff(6, false)));
    const FileLayout layout = InspectLayout(path);
    EXPECT_EQ(layout.extent, QSize(32, 48));
    QSize asked;
    const PictureLoad refused = LoadPictureFile(path, 40, [&](QSize size) {
        asked = size;
        return true;
    });
    EXPECT_EQ(asked, QSize(32, 48));
    EXPECT_FALSE(refused.picture);
    EXPECT_EQ(refused.error, QStringLiteral("The image is too large: 32 × 48 pixels (at most 40 pixels a side)."));
    const PictureLoad opened = LoadPictureFile(path, 48);
    ASSERT_TRUE(opened.picture) << opened.error.toStdString();
    EXPECT_EQ(opened.picture->image().size(), QSize(32, 48));
}

// ---- icons ----

// An ICO entry's bitmap: its header (twice the height, for the mask), the
// 32-bit rows from the bottom, then the mask's rows.
QByteArray IconBitmap(const QImage& image) {
    const int w = image.width(), h = image.height();
    QByteArray b = steps::Le32Bytes(40) + steps::Le32Bytes(quint32(w)) + steps::Le32Bytes(quint32(2 * h));
    b += QByteArray("\x01\x00\x20\x00", 4) + steps::Le32Bytes(0) + QByteArray(20, '\0');
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) b += steps::Le32Bytes(image.pixel(x, y) | 0xFF000000u);
    b += QByteArray(((w + 31) / 32 * 4) * h, '\0');
    return b;
}

// An ICO file of `pictures`, each stored as a bitmap or (256 wide) as PNG.
QByteArray IconFile(const QList<QImage>& pictures, qsizetype cutLast = 0) {
    QByteArray directory = QByteArray("\0\0\1\0", 4);
    directory.append(char(pictures.size())).append('\0');
    QByteArray data;
    const int start = 6 + 16 * int(pictures.size());
    for (const QImage& p : pictures) {
        const QByteArray stored = p.width() >= 256 ? Encoded(p, "png") : IconBitmap(p);
        directory.append(char(p.width() & 0xFF)).append(char(p.height() & 0xFF)).append(2, '\0');
        directory += QByteArray("\1\0\x20\0", 4) + steps::Le32Bytes(quint32(stored.size())) +
                     steps::Le32Bytes(quint32(start + data.size()));
        data += stored;
    }
    return directory + data.left(data.size() - cutLast);
}

QImage Solid(int side, QRgb colour) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(PictureIcons, AnIcoOpensAtItsLargestPicture) {
    QTemporaryDir dir;
    const QString path = fixture::WriteBytes(
        dir, "three.ico", IconFile({Solid(16, 0xFFFF0000u), Solid(256, 0xFF00FF00u), Solid(32, 0xFF0000FFu)}));
    const FileLayout layout = InspectLayout(path);
    EXPECT_EQ(layout.iconIndex, 1);
    EXPECT_EQ(layout.extent, QSize(256, 256));
    EXPECT_EQ(ProbePictureFile(path).storedSize, QSize(256, 256));
    const PictureLoad load = LoadPictureFile(path);
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_EQ(load.picture->image().size(), QSize(256, 256));
    EXPECT_EQ(load.picture->rgb(100, 100), 0x00FF00u);

    // The rows counted are the largest picture's: a file whose 64² bitmap is
    // cut to a few rows is refused, though its first picture is whole.
    const QString cut = fixture::WriteBytes(dir, "cut.ico", IconFile({Solid(16, 0xFFFF0000u), Solid(64, 0xFF0000FFu)}, 64 * 4 * 56));
    const FileLayout cutLayout = InspectLayout(cut);
    EXPECT_EQ(cutLayout.iconIndex, 1);
    EXPECT_EQ(cutLayout.extent, QSize(64, 64));
    EXPECT_TRUE(FallsShort(cutLayout));
    const PictureLoad refused = LoadPictureFile(cut);
    EXPECT_FALSE(refused.picture);
    EXPECT_TRUE(refused.error.contains(QStringLiteral("can fill at most"))) << refused.error.toStdString();
}

TEST(PictureIcons, AnIcnsOpensAtItsLargestPicture) {
    QTemporaryDir dir;
    QByteArray entries;
    const auto entry = [&](const char* type, const QImage& image) {
        const QByteArray png = Encoded(image, "png");
        entries += QByteArray(type) + steps::Be32Bytes(quint32(png.size() + 8)) + png;
    };
    entry("ic07", Solid(128, 0xFFFF0000u));
    entry("ic10", Solid(1024, 0xFF00FF00u));
    entry("ic08", Solid(256, 0xFF0000FFu));
    const QByteArray file = QByteArray("icns") + steps::Be32Bytes(quint32(entries.size() + 8)) + entries;
    const QString path = fixture::WriteBytes(dir, "several.icns", file);
    EXPECT_EQ(InspectLayout(path).iconType, QByteArray("ic10"));
    const PictureLoad load = LoadPictureFile(path);
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_EQ(load.storedSize, QSize(1024, 1024));
    EXPECT_EQ(load.picture->image().size(), QSize(1024, 1024));
    EXPECT_EQ(load.picture->rgb(500, 500), 0x00FF00u);
}

// An ICNS picture of 32-bit colour in runs (is32, il32, ih32, it32) holds
// its red, then green, then blue channel; Qt's reader decodes it on to the
// file's end, leaving as its memory held them the channels it does not
// reach. Whole, it opens as drawn; cut in its blue channel so that its data
// gives a quarter of its pixels whole or more, it opens damaged, the pixels
// whose blue the data gives as drawn and the rest white (the same under two
// fills of new memory); giving less, or cut before its blue, it is refused.
TEST(PictureIcons, ARunCodedIcnsPictureShowsWhiteWhereItsDataEnds) {
    QTemporaryDir dir;
    const auto drawn = [](int side) {
        QImage image(side, side, QImage::Format_RGB32);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                image.setPixel(x, y, y < side / 4 ? qRgb(200, 30, 60) : qRgb(x * 255 / side, 90, (x * 7 + y * 3) % 251));
        return image;
    };
    // The file of one picture of `type`, its blue channel in literal runs,
    // cut to the first `bluePixels` values of blue (-1: whole), or halfway
    // through its green channel.
    const auto file = [&](const char* type, int side, qsizetype bluePixels, bool cutInGreen = false) {
        const QImage image = drawn(side);
        QByteArray data = icns::RunCodedData(type, image, true);
        const qsizetype blue = icns::LiteralRunBytes(qsizetype(side) * side);
        if (cutInGreen) data.chop(blue + icns::ChannelRuns(icns::Channels(image)[1]).size() / 2);
        else if (bluePixels >= 0) data.chop(blue - icns::LiteralRunBytes(bluePixels));
        return icns::File({{type, data}});
    };
    const struct {
        const char* name;
        const char* type;
        int side;
        qsizetype bluePixels;  // -1: whole
        bool cutInGreen = false;
    } cases[] = {
        {"whole-is32.icns", "is32", 16, -1},
        {"whole-il32.icns", "il32", 32, -1},
        {"whole-ih32.icns", "ih32", 48, -1},
        {"whole-it32.icns", "it32", 128, -1},
        {"short-is32.icns", "is32", 16, 200},
        {"short-il32.icns", "il32", 32, 256},      // exactly a quarter
        {"short-ih32.icns", "ih32", 48, 2000},
        {"short-it32.icns", "it32", 128, 16383},   // one pixel short
        {"scant-is32.icns", "is32", 16, 63},       // less than a quarter
        {"no-blue-il32.icns", "il32", 32, 0},
        {"half-green-is32.icns", "is32", 16, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = file(c.type, c.side, c.bluePixels, c.cutInGreen);
        const QString path = fixture::WriteBytes(dir, c.name, bytes);
        const qint64 pixels = qint64(c.side) * c.side;
        const qint64 whole = c.cutInGreen ? 0 : c.bluePixels < 0 ? pixels : c.bluePixels;
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        if (whole * 4 < pixels) {
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(load.error, QStringLiteral("The image file could not be read: the file is damaged: the data it "
                                                 "holds can fill at most %1 of its %2 × %2 pixels.")
                                      .arg(whole)
                                      .arg(c.side));
            continue;
        }
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_EQ(load.damaged, whole < pixels);
        EXPECT_EQ(load.storedSize, QSize(c.side, c.side));
        QImage expected = drawn(c.side);
        for (qint64 p = whole; p < pixels; ++p) expected.setPixel(int(p % c.side), int(p / c.side), qRgb(255, 255, 255));
        EXPECT_EQ(load.picture->image(), expected);
    }
}

}  // namespace
}  // namespace pq
