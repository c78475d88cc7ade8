// The strip codings our own code writes for libtiff's decoders that have no
// encoder (tools/tiff_codings.h): libtiff decodes each back to the pixels
// coded, so that fixtures of them hold what they say.
#include "tiff_codings.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace pq {
namespace hand_coded_strips {
namespace {

// Writes `coded` as the one strip of a `width` x `height` picture of one
// sample of `bits` under `compression`; the strip libtiff decodes from it,
// or nothing where it reports a fault.
std::vector<uint8_t> Decoded(const QTemporaryDir& dir, int compression, int bits, const QByteArray& coded, int width, int height) {
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("coded.tif")));
    TIFF* tiff = TIFFOpen(path.constData(), "w");
    if (tiff == nullptr) return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, bits == 1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    QByteArray bytes = coded;
    const bool written = TIFFWriteRawStrip(tiff, 0, bytes.data(), tmsize_t(bytes.size())) >= 0;
    TIFFClose(tiff);
    if (!written || (tiff = TIFFOpen(path.constData(), "r")) == nullptr) return {};
    std::vector<uint8_t> strip(size_t(TIFFStripSize(tiff)));
    const tmsize_t got = TIFFReadEncodedStrip(tiff, 0, strip.data(), tmsize_t(strip.size()));
    TIFFClose(tiff);
    return got == tmsize_t(strip.size()) ? strip : std::vector<uint8_t>();
}

// Sample x of row y of packed rows of `bits`-bit samples, the first in
// each byte's top bits.
int SampleAt(const std::vector<uint8_t>& strip, int bits, int width, int x, int y) {
    const int rowBytes = (width * bits + 7) / 8, at = x * bits;
    return strip[size_t(y * rowBytes + at / 8)] >> (8 - bits - at % 8) & ((1 << bits) - 1);
}

TEST(HandCodedStrips, LibtiffDecodesThePixelsCoded) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Levels of each kind the codings code apart: noise (ThunderScan's
    // levels as they are), slow steps (its deltas), long runs (over 63
    // pixels, and a fax row's runs over 63).
    enum class Kind { Noise, Steps, Runs };
    for (const int width : {1, 7, 24, 63, 64, 130, 300})
        for (const Kind kind : {Kind::Noise, Kind::Steps, Kind::Runs}) {
            constexpr int height = 5;
            QByteArray levels;
            unsigned seed = unsigned(width) * 7919u + unsigned(kind);
            int walk = 8;
            for (int i = 0; i < width * height; ++i) {
                seed = seed * 1664525u + 1013904223u;
                walk = std::clamp(walk + int(seed >> 29) - 3, 0, 15);
                levels += char(kind == Kind::Noise ? int(seed >> 28) : kind == Kind::Steps ? walk : (i % width) / 70 % 2 * 15);
            }
            QByteArray levels2, black;
            for (const char level : levels) levels2 += char(level >> 2), black += char(level >> 3);
            SCOPED_TRACE(testing::Message() << width << " pixels a row, kind " << int(kind));
            const struct {
                const char* name;
                int compression, bits;
                QByteArray coded;
                const QByteArray& pixels;
            } codings[] = {
                {"ThunderScan", 32809, 4, tiffcoding::ThunderScanRows(levels, width, height), levels},
                {"NeXT", 32766, 2, tiffcoding::NeXTRows(levels2, width, height), levels2},
                {"CCITT RLE", COMPRESSION_CCITTRLE, 1, tiffcoding::CcittRleRows(black, width, height), black},
            };
            for (const auto& coding : codings) {
                const std::vector<uint8_t> strip = Decoded(dir, coding.compression, coding.bits, coding.coded, width, height);
                ASSERT_FALSE(strip.empty()) << coding.name;
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x)
                        ASSERT_EQ(SampleAt(strip, coding.bits, width, x, y), int(coding.pixels[y * width + x]))
                            << coding.name << " at " << x << ", " << y;
            }
        }
}

// Old-style JPEG: libtiff reads the picture of the JPEG stream the file
// points at, grey, and colour subsampled as the stream gives, within a few
// levels of Qt's reading of the stream.
TEST(HandCodedStrips, OldJpegOpensAsItsStream) {
    QImage drawing(40, 24, QImage::Format_RGB32);
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) drawing.setPixel(x, y, qRgb(x * 6, y * 10, 200 - x * 4));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QImage& picture : {drawing, drawing.convertToFormat(QImage::Format_Grayscale8)}) {
        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "jpg", 90));
        }
        const QImage expected = QImage::fromData(jpeg).convertToFormat(QImage::Format_RGB32);
        const QString path = dir.filePath(QStringLiteral("old.tif"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(tiffcoding::OldJpegTiff(jpeg, picture.size()));
        }
        TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
        ASSERT_NE(tiff, nullptr);
        std::vector<uint32_t> rgba(size_t(picture.width() * picture.height()));
        const int read = TIFFReadRGBAImageOriented(tiff, uint32_t(picture.width()), uint32_t(picture.height()), rgba.data(),
                                                   ORIENTATION_TOPLEFT, 0);
        TIFFClose(tiff);
        ASSERT_EQ(read, 1);
        int most = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const uint32_t got = rgba[size_t(y * picture.width() + x)];
                const QRgb want = expected.pixel(x, y);
                most = std::max({most, std::abs(int(TIFFGetR(got)) - qRed(want)), std::abs(int(TIFFGetG(got)) - qGreen(want)),
                                 std::abs(int(TIFFGetB(got)) - qBlue(want))});
            }
        // libtiff repeats subsampled colour where libjpeg smooths it.
        EXPECT_LE(most, picture.isGrayscale() ? 1 : 12) << (picture.isGrayscale() ? "grey" : "colour");
    }
}

}  // namespace
}  // namespace hand_coded_strips
}  // namespace pq
