// The small text and bitmap formats as other readers read them: an XBM of
// X10's 16-bit words or with a hyphen in its names, PGM and PPM samples
// beyond their largest value, and a file named .gif that holds no GIF.
#include "support/fixtures.h"
#include "platform/picture/layout.h"
#include "platform/picture/loader.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace pq {
namespace small_formats {
namespace {

// The pixels of the XBM tests: black where set.
bool XbmPixel(int x, int y) { return (x * 3 + y * 5) % 7 < 3 || x == 19; }

// An XBM of `width` x `height` pixels of XbmPixel, its values of
// `valueBits` (8: X11's bytes, 16: X10's words), named `name`.
QByteArray XbmText(int width, int height, int valueBits, const QByteArray& name) {
    QByteArray text = "#define " + name + "_width " + QByteArray::number(width) + "\n#define " + name + "_height " +
                      QByteArray::number(height) + "\nstatic " + (valueBits == 16 ? "short " : "unsigned char ") + name +
                      "_bits[] = {\n";
    const int perRow = (width + valueBits - 1) / valueBits;
    for (int y = 0; y < height; ++y)
        for (int v = 0; v < perRow; ++v) {
            int value = 0;
            for (int k = 0; k < valueBits; ++k)
                if (v * valueBits + k < width && XbmPixel(v * valueBits + k, y)) value |= 1 << k;
            text += QByteArray("0x") + QByteArray::number(value, 16).rightJustified(valueBits / 4, '0') + ", ";
        }
    text.chop(2);
    return text + "};\n";
}

TEST(PictureXbm, X10WordsAndHyphenatedNamesOpenWithThePixelsWritten) {
    QTemporaryDir dir;
    const struct {
        const char* file;
        int valueBits;
        QByteArray name;
    } cases[] = {
        {"x11.xbm", 8, "plain"},
        {"x10.xbm", 16, "plain"},
        {"x11-hyphen.xbm", 8, "my-picture"},
        {"x10-hyphen.xbm", 16, "my-picture"},
    };
    // 20 pixels a row: X10's rows end inside their second word, X11's
    // inside their third byte.
    const int width = 20, height = 12;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, c.file, XbmText(width, height, c.valueBits, c.name)));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.storedDepth, 1);
        ASSERT_EQ(load.picture->image().size(), QSize(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(load.picture->rgb(x, y), XbmPixel(x, y) ? 0u : 0xFFFFFFu) << x << ", " << y;
    }
    // Cut inside its fifth row of words (each value 8 characters): four
    // rows, the rest white.
    const QByteArray x10 = XbmText(width, height, 16, "plain");
    const qsizetype cut = x10.indexOf("0x", x10.indexOf('{')) + 9 * 8;
    const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, "x10-cut.xbm", x10.left(cut)));
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_TRUE(load.damaged);
    for (int x = 0; x < width; ++x) {
        EXPECT_EQ(load.picture->rgb(x, 3), XbmPixel(x, 3) ? 0u : 0xFFFFFFu) << x;
        EXPECT_EQ(load.picture->rgb(x, 4), 0xFFFFFFu) << x;
    }
}

// A sample above the header's largest value reads as that value (white),
// as other readers read it, whether bytes or written out; the others are
// scaled to 255 by rounding.
TEST(PicturePnm, SamplesAboveTheLargestValueReadAsIt) {
    QTemporaryDir dir;
    const std::vector<QRgb> greys{qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(255, 255, 255), qRgb(255, 255, 255)};
    const std::vector<QRgb> colours{qRgb(255, 128, 0), qRgb(255, 255, 77)};
    const struct {
        const char* file;
        QByteArray bytes;
        std::vector<QRgb> pixels;
    } cases[] = {
        {"plain.pgm", "P2 4 1 10\n0 5 10 32\n", greys},
        {"raw.pgm", QByteArray("P5 4 1 10\n\x00\x05\x0A\x20", 14), greys},
        {"plain.ppm", "P3 2 1 10\n32 5 0 10 11 3\n", colours},
        {"raw.ppm", QByteArray("P6 2 1 10\n\x20\x05\x00\x0A\x0B\x03", 16), colours},
        {"plain-255.pgm", "P2 4 1 255\n0 300 255 128\n",
         {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(128, 128, 128)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const PictureLoad load = LoadPictureFile(fixture::WriteBytes(dir, c.file, c.bytes));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.storedDepth, c.pixels.size() == 4 ? 8 : 24);
        ASSERT_EQ(load.picture->image().size(), QSize(int(c.pixels.size()), 1));
        for (size_t x = 0; x < c.pixels.size(); ++x)
            EXPECT_EQ(load.picture->rgb(int(x), 0), c.pixels[x] & 0xFFFFFFu) << x;
    }
}

// A file named .gif without a GIF's first bytes is refused as a file of any
// other name that holds no picture is: not taken as a picture at all, so
// that the windows tell it with the same words.
TEST(PictureGif, AFileNamedGifThatHoldsNoGifIsNoPictureAsUnderAnyName) {
    QTemporaryDir dir;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a web page", "<!DOCTYPE html>\n<html><head><title>picture</title></head><body></body></html>\n"},
        {"an empty file", ""},
        {"a GIF's first letters only", "GIF90a" + QByteArray(40, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureLoad asGif = LoadPictureFile(fixture::WriteBytes(dir, "page.gif", c.bytes));
        const PictureLoad asPng = LoadPictureFile(fixture::WriteBytes(dir, "page.png", c.bytes));
        EXPECT_FALSE(asGif.picture);
        EXPECT_FALSE(asGif.recognised);
        EXPECT_FALSE(asPng.recognised);
        EXPECT_EQ(asGif.error, asPng.error);
        EXPECT_FALSE(ProbePictureFile(dir.filePath("page.gif")).recognised);
    }
}

}  // namespace
}  // namespace small_formats
}  // namespace pq
