// TIFF samples read by our own reader: colour planes stored apart, 32-bit
// integer and floating-point grey and colour, signed samples, the forms
// libtiff's conversion shows; the samples no reader here reads right, refused
// naming what they are; the table of forms, walked a file of each form at
// a time; and files made to cost their whole picture.
#include "allocation_watch.h"
#include "new_memory_fill.h"
#include "platform/picture/layout.h"
#include "platform/picture/over_white_upright.h"
#include "platform/picture/loader.h"
#include "platform/picture/rgb_rows.h"
#include "platform/picture/tiff_reader.h"
#include "support/fixtures.h"
#include "tiff_fields.h"

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <qfloat16.h>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace pq {
namespace {

// How a test TIFF stores its samples.
struct TiffShape {
    int bits = 16;
    int format = SAMPLEFORMAT_UINT;
    int samples = 3;
    int photometric = PHOTOMETRIC_RGB;
    bool planar = true;
    int extra = -1;  // the ExtraSamples kind of the sample after the colours; -1: none written
    bool tiled = false;
    QSize tile{16, 16};  // tiled: the tiles' sides
    int rowsPerStrip = 4;
    int compression = COMPRESSION_NONE;
    int extraCount = 1;  // the samples ExtraSamples lists when `extra` is written (the rest unspecified)
    // A palette's colour map: the level of colour c (0 red, 1 green, 2 blue) of entry i.
    std::function<uint16_t(int c, int i)> map;
};

// A sample's value at (x, y) for channel c (0 red or grey, then green,
// blue, and the alpha last).
using SampleValues = std::function<double(int c, int x, int y)>;

void StoreSample(std::vector<uchar>& at, size_t index, const TiffShape& s, double v) {
    const auto put = [&](auto value) { std::memcpy(at.data() + index * sizeof(value), &value, sizeof(value)); };
    if (s.format == SAMPLEFORMAT_IEEEFP) {
        if (s.bits == 16) put(qfloat16(float(v)));
        else if (s.bits == 32) put(float(v));
        else put(v);
    } else if (s.format == SAMPLEFORMAT_INT) {
        if (s.bits == 8) put(int8_t(v));
        else if (s.bits == 16) put(int16_t(v));
        else put(int32_t(v));
    } else if (s.bits < 8) {
        // Packed from the byte's highest bit on; `index` counts samples.
        const size_t bit = index * size_t(s.bits);
        at[bit / 8] |= uchar((uint32_t(v) & ((1u << s.bits) - 1)) << (8 - s.bits - bit % 8));
    } else {
        if (s.bits == 8) put(uint8_t(v));
        else if (s.bits == 16) put(uint16_t(v));
        else if (s.bits == 32) put(uint32_t(v));
        else if (s.bits == 64) put(uint64_t(v));  // other widths stay 0
    }
}

// Writes a TIFF of `size` in `shape` with libtiff, in strips or in tiles
// (cut by the picture's right and lower edges, or reaching past them).
bool WriteSamplesTiff(const QString& path, QSize size, const TiffShape& s, const SampleValues& value) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(size.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(size.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, s.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, s.samples);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, s.format);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, s.planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, s.compression);
    if (s.extra >= 0) {
        const uint16_t kinds[4] = {uint16_t(s.extra), 0, 0, 0};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, std::clamp(s.extraCount, 1, 4), kinds);
    }
    if (s.photometric == PHOTOMETRIC_PALETTE && s.map) {
        std::vector<uint16_t> colours[3];
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < (1 << s.bits); ++i) colours[c].push_back(s.map(c, i));
        TIFFSetField(tiff, TIFFTAG_COLORMAP, colours[0].data(), colours[1].data(), colours[2].data());
    }
    if (s.photometric == PHOTOMETRIC_YCBCR) TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 1, 1);
    const int planes = s.planar ? s.samples : 1, perPixel = s.planar ? 1 : s.samples;
    const size_t sampleBytes = 8;  // room for the widest
    bool ok = true;
    if (s.tiled) {
        const int across = s.tile.width(), down = s.tile.height();
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, across);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, down);
        std::vector<uchar> tile(size_t(across * down * perPixel) * sampleBytes);
        for (int p = 0; p < planes; ++p)
            for (int ty = 0; ty < size.height(); ty += down)
                for (int tx = 0; tx < size.width(); tx += across) {
                    std::fill(tile.begin(), tile.end(), uchar(0));
                    for (int y = ty; y < std::min(ty + down, size.height()); ++y)
                        for (int x = tx; x < std::min(tx + across, size.width()); ++x)
                            for (int k = 0; k < perPixel; ++k)
                                StoreSample(tile, size_t(((y - ty) * across + (x - tx)) * perPixel + k), s,
                                            value(s.planar ? p : k, x, y));
                    ok = ok && TIFFWriteTile(tiff, tile.data(), uint32_t(tx), uint32_t(ty), 0, uint16_t(p)) >= 0;
                }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, s.rowsPerStrip);
        std::vector<uchar> row(size_t(size.width() * perPixel) * sampleBytes);
        for (int p = 0; p < planes; ++p)
            for (int y = 0; y < size.height(); ++y) {
                std::fill(row.begin(), row.end(), uchar(0));
                for (int x = 0; x < size.width(); ++x)
                    for (int k = 0; k < perPixel; ++k) StoreSample(row, size_t(x * perPixel + k), s, value(s.planar ? p : k, x, y));
                ok = ok && TIFFWriteScanline(tiff, row.data(), uint32_t(y), uint16_t(p)) == 1;
            }
    }
    TIFFClose(tiff);
    if (ok) fixture::KeepWrittenFile(path);
    return ok;
}

// ---- the expected levels, by the rules the reader follows ----

// 16-bit samples narrowed to 8 bits with rounding, as Qt narrows them.
uint32_t Level16(double v) { return (uint32_t(v) * 255 + 32767) / 65535; }

// Linear levels from `black` to `white`; NaN and -inf black, +inf white.
uint32_t LinearLevel(double v, double black, double white) {
    if (std::isnan(v) || v == -std::numeric_limits<double>::infinity()) return 0;
    if (v == std::numeric_limits<double>::infinity()) return 255;
    if (!(white > black)) return 0;
    return uint32_t(std::clamp(std::floor((v - black) * (255.0 / (white - black)) + 0.5), 0.0, 255.0));
}

// The range of the finite values of the colour channels.
std::pair<double, double> FiniteRange(QSize size, int colours, const SampleValues& value) {
    double least = std::numeric_limits<double>::infinity(), most = -least;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            for (int c = 0; c < colours; ++c) {
                const double v = value(c, x, y);
                if (!std::isfinite(v)) continue;
                least = std::min(least, v);
                most = std::max(most, v);
            }
    return {least, most};
}

enum class Expect { Same, Levels16, Linear, Unit };

struct SamplesCase {
    const char* name;
    TiffShape shape;
    SampleValues value;
    Expect expect;
    int depth;
};
void PrintTo(const SamplesCase& c, std::ostream* os) { *os << c.name; }

const QSize kSize(37, 23);

// Patterns that differ in every channel and pixel.
double Wave16(int c, int x, int y) { return double((x * 1777 + y * 4099 + c * 21011) % 65536); }
// Values a half-float holds exactly.
double Ramp(int c, int x, int y) { return (x * 3 + y * 7 + c * 11) % 101 / 32.0; }  // 0 .. 3.125
double Unit(int c, int x, int y) { return (x * 5 + y * 13 + c * 17) % 65 / 64.0; }  // 0 .. 1
double Signed(int c, int x, int y) { return ((x * 7 + y * 11 + c * 5) % 61 - 20) * 0.25; }  // -5 .. 10
// A float grey gel: bands of several heights on 0, a NaN, a +inf and a -inf.
double Gel(int, int x, int y) {
    if (x == 3 && y == 4) return std::numeric_limits<double>::quiet_NaN();
    if (x == 5 && y == 4) return std::numeric_limits<double>::infinity();
    if (x == 7 && y == 4) return -std::numeric_limits<double>::infinity();
    return y % 6 < 3 ? (x % 9) * 1500.5 : 0.0;
}
double GelBelowZero(int c, int x, int y) { return Gel(c, x, y) - 2000.0; }
double WideSigned(int, int x, int y) { return (x * 40013 + y * 7919) % 200001 * 10000.0 - 1e9; }
double WideUnsigned(int, int x, int y) { return (x * 40013 + y * 7919) % 200001 * 20000.0; }
double SmallSigned(int, int x, int y) { return (x * 97 + y * 31) % 2001 - 1000.0; }
double Zero(int, int, int) { return 0.0; }
double Wave8(int c, int x, int y) { return double((x * 17 + y * 29 + c * 101) % 256); }

class TiffSamples : public ::testing::TestWithParam<SamplesCase> {};

// Each file opens with no message, every pixel the level the rule gives,
// opaque but where it holds alpha, at the depth it is stored.
TEST_P(TiffSamples, OpensWithEveryPixelAsTheRuleMapsIt) {
    const SamplesCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("samples.tif");
    ASSERT_TRUE(WriteSamplesTiff(path, kSize, c.shape, c.value));
    const PictureLoad load = LoadPictureFile(path);
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_TRUE(load.error.isEmpty());
    EXPECT_FALSE(load.damaged);
    EXPECT_EQ(load.storedDepth, c.depth);
    const Picture& picture = *load.picture;
    ASSERT_EQ(QSize(picture.width(), picture.height()), kSize);
    const bool grey = c.shape.photometric != PHOTOMETRIC_RGB;
    const int colours = grey ? 1 : 3;
    const bool alpha = c.shape.samples > colours;
    // The loader puts a picture with alpha over white: it is opaque.
    EXPECT_EQ(picture.image().format(), QImage::Format_RGB32);
    auto [least, most] = FiniteRange(kSize, colours, c.value);
    double black = std::min(least, 0.0), white = most;
    if (c.expect == Expect::Unit) black = 0, white = 1;
    if (least > most) black = white = 0;
    const auto level = [&](double v) {
        return c.expect == Expect::Same ? uint32_t(v) : c.expect == Expect::Levels16 ? Level16(v) : LinearLevel(v, black, white);
    };
    int wrong = 0;
    for (int y = 0; y < kSize.height(); ++y)
        for (int x = 0; x < kSize.width(); ++x) {
            uint32_t expected = 0;
            if (grey) {
                uint32_t g = level(c.value(0, x, y));
                if (c.shape.photometric == PHOTOMETRIC_MINISWHITE) g = 255 - g;
                expected = g * 0x010101u;
            } else {
                expected = level(c.value(0, x, y)) << 16 | level(c.value(1, x, y)) << 8 | level(c.value(2, x, y));
            }
            uint32_t a = 255;
            if (alpha) {
                const double v = c.value(colours, x, y);
                a = c.shape.bits == 16 && c.shape.format == SAMPLEFORMAT_UINT ? Level16(v)
                    : c.shape.bits == 8                                          ? uint32_t(v)
                                                                                 : uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            }
            expected = decode::OverWhite(expected | a << 24);
            const uint32_t got = picture.scanLine(y)[x];
            if (got != expected && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " for " << expected;
        }
    EXPECT_EQ(wrong, 0);
}

TiffShape Shape(int bits, int format, int samples, int photometric, bool planar) {
    TiffShape s;
    s.bits = bits, s.format = format, s.samples = samples, s.photometric = photometric, s.planar = planar;
    return s;
}
TiffShape WithAlpha(TiffShape s) {
    s.extra = EXTRASAMPLE_UNASSALPHA;
    return s;
}
TiffShape Premultiplied(TiffShape s) {
    s.extra = EXTRASAMPLE_ASSOCALPHA;
    return s;
}
TiffShape Tiled(TiffShape s) {
    s.tiled = true;
    return s;
}
TiffShape Compressed(TiffShape s, int compression, int rows) {
    s.compression = compression, s.rowsPerStrip = rows;
    return s;
}
double OpacityUnit(int c, int x, int y) { return c == 3 ? (x * 7 + y) % 9 / 8.0 : Ramp(c, x, y); }

INSTANTIATE_TEST_SUITE_P(
    PictureFile, TiffSamples,
    ::testing::Values(
        SamplesCase{"planar 16-bit RGB", Shape(16, 1, 3, 2, true), Wave16, Expect::Levels16, 48},
        SamplesCase{"planar 16-bit RGB, LZW, one strip a plane", Compressed(Shape(16, 1, 3, 2, true), COMPRESSION_LZW, 23),
                    Wave16, Expect::Levels16, 48},
        SamplesCase{"tiled planar 16-bit RGB", Tiled(Shape(16, 1, 3, 2, true)), Wave16, Expect::Levels16, 48},
        SamplesCase{"planar 16-bit RGB with alpha", WithAlpha(Shape(16, 1, 4, 2, true)), Wave16, Expect::Levels16, 64},
        SamplesCase{"planar 16-bit grey with alpha", WithAlpha(Shape(16, 1, 2, 1, true)), Wave16, Expect::Levels16, 32},
        SamplesCase{"planar 8-bit grey with alpha", WithAlpha(Shape(8, 1, 2, 1, true)), Wave8, Expect::Same, 16},
        SamplesCase{"planar float RGB beyond 1", Shape(32, 3, 3, 2, true), Ramp, Expect::Linear, 96},
        SamplesCase{"planar float RGB in 0..1", Shape(32, 3, 3, 2, true), Unit, Expect::Unit, 96},
        SamplesCase{"chunky float RGB with negative values", Shape(32, 3, 3, 2, false), Signed, Expect::Linear, 96},
        SamplesCase{"chunky float RGB in 0..1", Shape(32, 3, 3, 2, false), Unit, Expect::Unit, 96},
        SamplesCase{"chunky float RGB with alpha", WithAlpha(Shape(32, 3, 4, 2, false)), OpacityUnit, Expect::Linear, 128},
        SamplesCase{"tiled chunky half-float RGB", Tiled(Shape(16, 3, 3, 2, false)), Unit, Expect::Unit, 48},
        SamplesCase{"float grey, none below 0", Shape(32, 3, 1, 1, false), Gel, Expect::Linear, 32},
        SamplesCase{"float grey, deflate", Compressed(Shape(32, 3, 1, 1, false), COMPRESSION_ADOBE_DEFLATE, 5), Gel,
                    Expect::Linear, 32},
        SamplesCase{"float grey below 0", Shape(32, 3, 1, 1, false), GelBelowZero, Expect::Linear, 32},
        SamplesCase{"float grey in 0..1", Shape(32, 3, 1, 1, false), Unit, Expect::Linear, 32},
        SamplesCase{"float grey, white is zero", Shape(32, 3, 1, 0, false), Gel, Expect::Linear, 32},
        SamplesCase{"float grey of zeros", Shape(32, 3, 1, 1, false), Zero, Expect::Linear, 32},
        SamplesCase{"int32 grey", Shape(32, 2, 1, 1, false), WideSigned, Expect::Linear, 32},
        SamplesCase{"uint32 grey", Shape(32, 1, 1, 1, false), WideUnsigned, Expect::Linear, 32},
        SamplesCase{"int16 grey", Shape(16, 2, 1, 1, false), SmallSigned, Expect::Linear, 16},
        SamplesCase{"chunky 16-bit grey", Shape(16, 1, 1, 1, false), Wave16, Expect::Levels16, 16},
        SamplesCase{"chunky 16-bit grey, white is zero", Shape(16, 1, 1, 0, false), Wave16, Expect::Levels16, 16},
        SamplesCase{"chunky 16-bit grey with alpha", WithAlpha(Shape(16, 1, 2, 1, false)), Wave16, Expect::Levels16, 32},
        SamplesCase{"chunky 16-bit grey with alpha, white is zero", WithAlpha(Shape(16, 1, 2, 0, false)), Wave16,
                    Expect::Levels16, 32},
        SamplesCase{"chunky 16-bit RGB, PackBits", Compressed(Shape(16, 1, 3, 2, false), COMPRESSION_PACKBITS, 5), Wave16,
                    Expect::Levels16, 48},
        SamplesCase{"chunky 16-bit RGB with alpha", WithAlpha(Shape(16, 1, 4, 2, false)), Wave16, Expect::Levels16, 64}));

// Every 16-bit value in each channel.
double EveryValue(int c, int x, int y) { return double((y * 256 + x) * (2 * c + 1) % 65536); }

// A picture stored as chunky 16-bit RGB and the same stored in planes open
// with the same pixels, every 16-bit value narrowed alike; so do the same
// with alpha.
TEST(PictureFile, PlanarAndChunky16BitTiffOpenWithTheSamePixels) {
    QTemporaryDir dir;
    const QSize size(256, 256);
    for (const bool alpha : {false, true}) {
        TiffShape chunky = Shape(16, 1, alpha ? 4 : 3, PHOTOMETRIC_RGB, false);
        if (alpha) chunky = WithAlpha(chunky);
        TiffShape planar = chunky;
        planar.planar = true;
        const QString chunkyPath = dir.filePath("chunky.tif"), planarPath = dir.filePath("planar.tif");
        ASSERT_TRUE(WriteSamplesTiff(chunkyPath, size, chunky, EveryValue));
        ASSERT_TRUE(WriteSamplesTiff(planarPath, size, planar, EveryValue));
        EXPECT_EQ(ChooseTiffReader(*InspectLayout(chunkyPath).tiff).reader, TiffReaderKind::Own);
        const PictureLoad a = LoadPictureFile(chunkyPath), b = LoadPictureFile(planarPath);
        ASSERT_TRUE(a.picture && b.picture);
        EXPECT_EQ(a.picture->image(), b.picture->image()) << (alpha ? "with alpha" : "opaque");
        EXPECT_EQ(a.storedDepth, b.storedDepth);
    }
}

// Grey, RGB, CMYK and CIELab are read by our own rules; grey under 8 bits
// and YCbCr by libtiff's conversion, a strip or tile at a time.
TEST(PictureFile, TiffFormsAreReadByOurRulesOrConverted) {
    QTemporaryDir dir;
    const struct {
        TiffShape shape;
        TiffReaderKind reader;
    } forms[] = {{Shape(16, 1, 3, 2, false), TiffReaderKind::Own},         {WithAlpha(Shape(16, 1, 4, 2, false)), TiffReaderKind::Own},
                 {Shape(16, 1, 1, 1, false), TiffReaderKind::Own},         {Shape(8, 1, 1, 1, true), TiffReaderKind::Own},
                 {Shape(8, 1, 3, PHOTOMETRIC_CIELAB, false), TiffReaderKind::Own},
                 {Shape(8, 1, 3, 2, false), TiffReaderKind::Own},          {Shape(8, 1, 3, 2, true), TiffReaderKind::Own},
                 {WithAlpha(Shape(8, 1, 4, 2, true)), TiffReaderKind::Own},  {Shape(8, 1, 4, PHOTOMETRIC_SEPARATED, false), TiffReaderKind::Own},
                 {Shape(4, 1, 1, 1, false), TiffReaderKind::Converted},    {Shape(8, 1, 3, PHOTOMETRIC_YCBCR, false), TiffReaderKind::Converted}};
    for (const auto& f : forms) {
        const TiffShape& s = f.shape;
        const QString path = dir.filePath("qt.tif");
        ASSERT_TRUE(WriteSamplesTiff(path, kSize, s, Wave8));
        EXPECT_EQ(ChooseTiffReader(*InspectLayout(path).tiff).reader, f.reader)
            << s.bits << " bits, " << s.samples << " samples, planar " << s.planar;
        EXPECT_TRUE(LoadPictureFile(path).picture);
    }
}

// Overwrites every value of a SHORT field of a little-endian TIFF's first
// directory.
void PatchShortField(QByteArray& file, int tag, quint16 value) {
    const quint32 directory = qFromLittleEndian<quint32>(file.constData() + 4);
    const quint16 count = qFromLittleEndian<quint16>(file.constData() + directory);
    for (quint16 k = 0; k < count; ++k) {
        char* entry = file.data() + directory + 2 + k * 12;
        if (qFromLittleEndian<quint16>(entry) != tag) continue;
        const quint32 values = qFromLittleEndian<quint32>(entry + 4);
        // More than two values lie elsewhere, where the entry points.
        char* at = values > 2 ? file.data() + qFromLittleEndian<quint32>(entry + 8) : entry + 8;
        for (quint32 i = 0; i < values; ++i) qToLittleEndian<quint16>(value, at + 2 * i);
    }
}

// Samples no reader here reads right are refused, naming what they are,
// before any pixel is decoded.
TEST(PictureFile, TiffSamplesNotReadAreRefusedNamingThem) {
    QTemporaryDir dir;
    const auto refusal = [](const char* holds) {
        return QStringLiteral("The image file could not be read: its picture is stored as %1, which this program does not read.")
            .arg(QLatin1String(holds));
    };
    struct Refused {
        TiffShape shape;
        int patchFormat;  // a SampleFormat written over the file's; 0: none
        QString error;
    };
    TiffShape extras = Shape(32, 3, 5, 2, false);
    extras.extra = EXTRASAMPLE_UNASSALPHA;
    TiffShape greyExtras = WithAlpha(Shape(8, 1, 3, 1, false));
    greyExtras.extraCount = 2;
    const Refused cases[] = {
        {Shape(64, 3, 1, 1, false), 0, refusal("64-bit floating-point samples")},
        {Shape(64, 3, 3, 2, true), 0, refusal("64-bit floating-point samples")},
        {Shape(64, 1, 1, 1, false), 0, refusal("64-bit integer samples")},
        {Shape(64, 1, 1, 1, false), SAMPLEFORMAT_COMPLEXIEEEFP, refusal("64-bit complex floating-point samples")},
        {Shape(16, 1, 1, 1, false), 9, refusal("samples of a kind not known (SampleFormat 9)")},
        {Shape(12, 1, 1, 1, false), 0, refusal("12-bit integer samples")},
        {extras, 0, refusal("32-bit floating-point RGB samples with 2 extra samples, the first alpha")},
        {Shape(32, 3, 4, 5, false), 0, refusal("32-bit floating-point CMYK samples")},
        {Shape(32, 3, 4, 4, false), 0, refusal("32-bit floating-point samples of a colour kind not read here (Photometric 4)")},
        {Shape(2, 1, 3, 2, false), 0, refusal("2-bit integer RGB samples")},
        {Shape(16, 1, 3, 6, false), 0, refusal("16-bit integer YCbCr samples")},
        {Shape(8, 1, 3, 8, true), 0, refusal("8-bit integer CIELab samples in separate planes")},
        {Shape(8, 1, 3, 9, false), 0, refusal("8-bit integer samples of a colour kind not read here (Photometric 9)")},
        {WithAlpha(Shape(4, 1, 2, 3, false)), 0, refusal("4-bit integer palette samples with alpha")},
        // The forms libtiff converts no picture from.
        {WithAlpha(Shape(4, 1, 2, 1, false)), 0, refusal("4-bit integer grey samples with alpha")},
        {greyExtras, 0, refusal("8-bit integer grey samples with 2 extra samples, the first alpha")},
        {WithAlpha(Shape(8, 1, 4, 6, false)), 0, refusal("8-bit integer YCbCr samples with alpha")},
        {Shape(8, 1, 2, 2, false), 0, refusal("8-bit integer RGB samples, 2 a pixel")},
        {Shape(4, 1, 3, 2, false), 0, refusal("4-bit integer RGB samples")},
        {Shape(1, 1, 1, 4, false), 0, refusal("1-bit integer samples of a colour kind not read here (Photometric 4)")},
        {Shape(8, 1, 3, 10, false), 0, refusal("8-bit integer samples of a colour kind not read here (Photometric 10)")},
        {Shape(16, 1, 3, 6, true), 0, refusal("16-bit integer YCbCr samples in separate planes")},
        {WithAlpha(Shape(8, 1, 4, 8, false)), 0, refusal("8-bit integer CIELab samples with alpha")},
        {Shape(16, 1, 3, 8, true), 0, refusal("16-bit integer CIELab samples in separate planes")},
        {Shape(32, 3, 1, PHOTOMETRIC_LOGL, false), 0, refusal("32-bit floating-point LogL samples")},
    };
    const qint64 decodesBefore = PixelDecodesStarted();
    for (const Refused& c : cases) {
        const QString path = dir.filePath("refused.tif");
        ASSERT_TRUE(WriteSamplesTiff(path, {9, 7}, c.shape, Zero));
        if (c.patchFormat != 0) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            PatchShortField(bytes, 339, quint16(c.patchFormat));
            file.seek(0);
            file.write(bytes);
        }
        const PictureLoad load = LoadPictureFile(path);
        EXPECT_FALSE(load.picture);
        EXPECT_EQ(load.error, c.error);
        EXPECT_EQ(ProbePictureFile(path).error, c.error);
    }
    EXPECT_EQ(PixelDecodesStarted(), decodesBefore);
}

// A little-endian TIFF of 16-bit RGB in planes, one row a strip, written
// by hand: the blue plane's strips hold `blueRows` rows, the rest none.
QByteArray PlanarTiff(QSize size, int blueRows) {
    const int w = size.width(), h = size.height(), strips = 3 * h;
    const quint32 rowBytes = quint32(w * 2);
    QByteArray data;
    std::vector<quint32> offsets, counts;
    const int entries = 10;
    const quint32 start = 8 + 2 + entries * 12 + 4 + 6 + 2 * quint32(strips) * 4;
    for (int p = 0; p < 3; ++p)
        for (int y = 0; y < h; ++y) {
            offsets.push_back(start + quint32(data.size()));
            const bool held = p < 2 || y < blueRows;
            counts.push_back(held ? rowBytes : 0);
            if (held)
                for (int x = 0; x < w; ++x) {
                    const quint16 v = quint16(Wave16(p, x, y));
                    data.append(char(v & 0xFF)).append(char(v >> 8));
                }
        }
    QByteArray file("II*\0", 4);
    const auto u16 = [&](quint32 v) { file.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto u32 = [&](quint32 v) { u16(v & 0xFFFF), u16(v >> 16); };
    u32(8);
    u16(entries);
    const quint32 bitsAt = 8 + 2 + entries * 12 + 4, offsetsAt = bitsAt + 6, countsAt = offsetsAt + quint32(strips) * 4;
    const auto entry = [&](quint32 tag, quint32 type, quint32 count, quint32 value) {
        u16(tag), u16(type), u32(count);
        if (type == 3 && count == 1) u16(value), u16(0);
        else u32(value);
    };
    entry(256, 4, 1, quint32(w));
    entry(257, 4, 1, quint32(h));
    entry(258, 3, 3, bitsAt);
    entry(259, 3, 1, 1);
    entry(262, 3, 1, 2);
    entry(273, 4, quint32(strips), offsetsAt);
    entry(277, 3, 1, 3);
    entry(278, 4, 1, 1);
    entry(279, 4, quint32(strips), countsAt);
    entry(284, 3, 1, 2);
    u32(0);
    u16(16), u16(16), u16(16);
    for (quint32 o : offsets) u32(o);
    for (quint32 c : counts) u32(c);
    return file + data;
}

// The walk counts a file of planes by the plane that holds least: a whole
// one passes; one whose blue plane holds 12 of its 23 rows can fill 12
// rows (not the 19 the bytes of all planes would make), and opens with the
// caution, the rows it cannot fill white; one whose blue plane holds 4 rows
// is refused; a file cut in its planes is refused as ending early.
TEST(PictureFile, PlanarTiffIsCountedByItsLeastPlane) {
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
        file.close();
        fixture::KeepWrittenFile(path);
        return path;
    };
    const QString whole = write("whole.tif", PlanarTiff(kSize, kSize.height()));
    EXPECT_EQ(InspectLayout(whole).fillable, -1);
    const PictureLoad wholeLoad = LoadPictureFile(whole);
    ASSERT_TRUE(wholeLoad.picture) << wholeLoad.error.toStdString();
    EXPECT_FALSE(wholeLoad.damaged);
    EXPECT_EQ(wholeLoad.picture->rgb(4, 20), Level16(Wave16(0, 4, 20)) << 16 | Level16(Wave16(1, 4, 20)) << 8 | Level16(Wave16(2, 4, 20)));

    const QString half = write("half.tif", PlanarTiff(kSize, 12));
    EXPECT_EQ(InspectLayout(half).fillable, qint64(kSize.width()) * 12);
    const PictureLoad halfLoad = LoadPictureFile(half);
    ASSERT_TRUE(halfLoad.picture) << halfLoad.error.toStdString();
    EXPECT_TRUE(halfLoad.damaged);
    EXPECT_EQ(halfLoad.picture->rgb(4, 11), Level16(Wave16(0, 4, 11)) << 16 | Level16(Wave16(1, 4, 11)) << 8 | Level16(Wave16(2, 4, 11)));
    EXPECT_EQ(halfLoad.picture->rgb(4, 12), 0xFFFFFFu);
    EXPECT_EQ(halfLoad.picture->rgb(36, 22), 0xFFFFFFu);

    const PictureLoad few = LoadPictureFile(write("few.tif", PlanarTiff(kSize, 4)));
    EXPECT_FALSE(few.picture);
    EXPECT_EQ(few.error, QStringLiteral("The image file could not be read: the file is damaged: the data it holds can fill "
                                        "at most 148 of its 37 × 23 pixels."));

    const QByteArray bytes = PlanarTiff(kSize, kSize.height());
    const PictureLoad cut = LoadPictureFile(write("cut.tif", bytes.left(bytes.size() * 2 / 3)));
    EXPECT_FALSE(cut.picture);
    EXPECT_EQ(cut.error, QStringLiteral("The image file could not be read: the file is damaged: it ends before the data of "
                                        "its 37 × 23 pixels does."));
}

// ---- the table of forms ----

// One form a row of the table takes, as a test file stores it.
struct TableForm {
    TiffShape shape;
    TiffReaderKind reader;
};

int PhotometricOf(TiffColour colour) {
    switch (colour) {
    case TiffColour::Grey: return PHOTOMETRIC_MINISBLACK;
    case TiffColour::WhiteIsZero: return PHOTOMETRIC_MINISWHITE;
    case TiffColour::Rgb: return PHOTOMETRIC_RGB;
    case TiffColour::Palette: return PHOTOMETRIC_PALETTE;
    case TiffColour::Cmyk: return PHOTOMETRIC_SEPARATED;
    case TiffColour::YCbCr: return PHOTOMETRIC_YCBCR;
    case TiffColour::Lab: return PHOTOMETRIC_CIELAB;
    case TiffColour::LogL: return PHOTOMETRIC_LOGL;
    case TiffColour::LogLuv: return PHOTOMETRIC_LOGLUV;
    default: return -1;
    }
}
int ColourSamples(int photometric) {
    if (photometric == PHOTOMETRIC_SEPARATED) return 4;
    return photometric <= PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_PALETTE || photometric == PHOTOMETRIC_LOGL ? 1 : 3;
}

// Every form a row takes: each colour, kind and width of sample it names,
// each count of extra samples (the first the opacity, unassociated; for 8-
// and 16-bit grey also associated), chunky and in planes, in strips or,
// for a row of tiles beyond the picture, in such tiles.
std::vector<TableForm> FormsOf(const TiffFormRow& row) {
    // The members of a bit set.
    const auto members = [](uint64_t set, int most) {
        std::vector<int> out;
        for (int n = 0; n <= most; ++n)
            if ((set & (uint64_t{1} << n)) != 0) out.push_back(n);
        return out;
    };
    std::vector<int> extras;
    switch (row.extras) {
    case TiffExtras::None: extras = {0}; break;
    case TiffExtras::Alpha: extras = {1}; break;
    case TiffExtras::NoneOrAlpha: extras = {0, 1}; break;
    case TiffExtras::Any: extras = {0, 1, 2}; break;
    case TiffExtras::Some: extras = {1, 2}; break;
    case TiffExtras::Several: extras = {2, 3}; break;
    }
    constexpr int kFormats[] = {SAMPLEFORMAT_UINT, SAMPLEFORMAT_INT, SAMPLEFORMAT_IEEEFP};  // by TiffSampleKind
    std::vector<TableForm> forms;
    for (const int colour : members(row.colours, int(TiffColour::Other)))
        for (const int kind : members(row.kinds, 2))
            for (const int bits : members(row.bits, 32))
                for (const int extra : extras)
                    for (const bool planar : {false, true}) {
                        const int photometric = PhotometricOf(TiffColour(colour));
                        const int samples = ColourSamples(photometric) + extra, format = kFormats[kind];
                        const bool separate = planar && samples > 1;
                        if (planar != separate || (separate ? row.planes == TiffPlanes::Chunky : row.planes == TiffPlanes::Planar && samples > 1))
                            continue;
                        std::vector<int> kinds = {extra > 0 ? EXTRASAMPLE_UNASSALPHA : -1};
                        if (extra > 0 && photometric == PHOTOMETRIC_MINISBLACK && format == SAMPLEFORMAT_UINT && bits <= 16)
                            kinds.push_back(EXTRASAMPLE_ASSOCALPHA);
                        for (const int k : kinds) {
                            TiffShape s = Shape(bits, format, samples, photometric, planar);
                            s.extra = k;
                            s.extraCount = extra;
                            forms.push_back({s, row.reader});
                        }
                    }
    return forms;
}

// The samples of each form: levels that differ in every channel and pixel,
// within what the samples hold; opacity from clear to opaque.
double FormValue(const TiffShape& s, int c, int x, int y) {
    const int colours = ColourSamples(s.photometric);
    const int p = x * 7 + y * 13 + c * 29;
    if (c >= colours) {
        const double opacity = (x * 3 + y * 5) % 9 / 8.0;  // 0 .. 1
        if (s.format == SAMPLEFORMAT_IEEEFP) return opacity;
        const double full = s.format == SAMPLEFORMAT_INT ? std::ldexp(1.0, s.bits - 1) - 1 : std::ldexp(1.0, s.bits) - 1;
        return s.bits <= 16 && s.format == SAMPLEFORMAT_UINT ? double((x * 37 + y * 11) % (int(full) + 1)) : std::floor(opacity * full);
    }
    if (s.photometric == PHOTOMETRIC_YCBCR) return c == 0 ? double(p % 256) : double(64 + p % 128);
    if (s.photometric == PHOTOMETRIC_CIELAB) return c > 0 ? 0.0 : x == 1 && y == 0 ? double((1 << s.bits) - 1) : double(p * 997 % (1 << s.bits));
    if (s.format == SAMPLEFORMAT_IEEEFP) return Ramp(c, x, y);
    if (s.format == SAMPLEFORMAT_INT) return s.bits == 8 ? double(p % 200 - 100) : s.bits == 16 ? SmallSigned(c, x, y) * 30 : WideSigned(c, x, y) + c;
    if (s.bits == 32) return WideUnsigned(c, x, y) + c;
    return double((p * 1777 + c * 21011) % (1 << s.bits));
}

// A palette's colours: any 16-bit levels, narrowed to their high byte.
uint16_t MapLevel(int, int c, int i) { return uint16_t((i * 7919 + c * 104729 + 13) % 65536); }

// The level a form's colour sample stands for, by the rules the readers
// follow (`black` and `white` the linear range).
uint32_t FormLevel(const TiffShape& s, double v, double black, double white) {
    if (s.format == SAMPLEFORMAT_UINT && s.bits <= 8) return uint32_t(v) * 255 / ((1u << s.bits) - 1);
    if (s.format == SAMPLEFORMAT_UINT && s.bits == 16) return Level16(v);
    return LinearLevel(v, black, white);
}

// The pixel a form's samples at (x, y) show over white.
QRgb ExpectedPixel(const TiffShape& s, const SampleValues& value, int x, int y, double black, double white) {
    const int colours = ColourSamples(s.photometric);
    const auto level = [&](int c) { return FormLevel(s, value(c, x, y), black, white); };
    uint32_t colour = 0;
    switch (s.photometric) {
    case PHOTOMETRIC_MINISWHITE: colour = (255 - level(0)) * 0x010101u; break;
    case PHOTOMETRIC_MINISBLACK: colour = level(0) * 0x010101u; break;
    case PHOTOMETRIC_RGB: colour = level(0) << 16 | level(1) << 8 | level(2); break;
    case PHOTOMETRIC_PALETTE: {
        const int i = int(value(0, x, y));
        for (int c = 0; c < 3; ++c) colour |= uint32_t(MapLevel(s.bits, c, i) >> 8) << (16 - 8 * c);
        break;
    }
    case PHOTOMETRIC_SEPARATED: {
        const uint32_t k = 255 - level(3);
        for (int c = 0; c < 3; ++c) colour |= (k * (255 - level(c)) / 255) << (16 - 8 * c);
        break;
    }
    case PHOTOMETRIC_YCBCR: {
        const double luma = value(0, x, y), cb = value(1, x, y) - 128, cr = value(2, x, y) - 128;
        const double rgb[3] = {luma + 1.402 * cr, luma - 0.344136 * cb - 0.714136 * cr, luma + 1.772 * cb};
        for (int c = 0; c < 3; ++c) colour |= uint32_t(std::clamp(std::lround(rgb[c]), 0L, 255L)) << (16 - 8 * c);
        break;
    }
    default: break;
    }
    if (s.samples == colours) return colour;
    const double v = value(colours, x, y);
    const uint32_t a = s.format == SAMPLEFORMAT_UINT && s.bits <= 16 ? FormLevel(s, v, 0, 0)
                       : s.format == SAMPLEFORMAT_IEEEFP
                           ? uint32_t(std::floor(std::clamp(v, 0.0, 1.0) * 255 + 0.5))
                           : uint32_t(std::floor(v / (s.format == SAMPLEFORMAT_INT ? std::ldexp(1.0, s.bits - 1) - 1 : std::ldexp(1.0, s.bits) - 1) * 255 + 0.5));
    return decode::OverWhite(colour | a << 24);
}

// LogL and LogLuv: the linear light of each pixel (X, Y and Z; LogL its Y
// alone), from black to white, in three chromaticities around white.
double LightValue(int c, int x, int y) {
    const double luminance = (x * 7 + y * 13) % 101 / 100.0;
    const double cx = 0.3127 + ((x + y) % 3 - 1) * 0.05, cy = 0.3290 + ((x * 2 + y) % 3 - 1) * 0.04;
    return c == 0 ? luminance * cx / cy : c == 1 ? luminance : luminance * (1 - cx - cy) / cy;
}

bool IsLight(int photometric) { return photometric == PHOTOMETRIC_LOGL || photometric == PHOTOMETRIC_LOGLUV; }

// Writes that light with libtiff's SGI log coder, its samples marked as
// libtiff marks them (16-bit signed) or, for `shape`'s unsigned format,
// unsigned, as some other writers mark them.
bool WriteLightTiff(const QString& path, QSize size, const TiffShape& s) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return false;
    const int colours = ColourSamples(s.photometric);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(size.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(size.height()));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, colours);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_SGILOG);
    TIFFSetField(tiff, TIFFTAG_SGILOGDATAFMT, SGILOGDATAFMT_FLOAT);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, s.rowsPerStrip);
    std::vector<float> row(size_t(size.width() * colours));
    bool ok = true;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            for (int c = 0; c < colours; ++c) row[size_t(x * colours + c)] = float(LightValue(colours == 1 ? 1 : c, x, y));
        ok = ok && TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
    }
    TIFFClose(tiff);
    if (!ok || s.format != SAMPLEFORMAT_UINT) {
        if (ok) fixture::KeepWrittenFile(path);
        return ok;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    QByteArray bytes = file.readAll();
    PatchShortField(bytes, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    const bool written = file.seek(0) && file.write(bytes) == bytes.size();
    file.close();
    if (written) fixture::KeepWrittenFile(path);
    return written;
}

// The light libtiff decodes from such a file, `colours` values a pixel.
std::vector<float> DecodedLight(const QString& path, QSize size, int colours) {
    std::vector<float> light(size_t(size.width() * size.height() * colours));
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    if (tiff == nullptr) return {};
    TIFFSetField(tiff, TIFFTAG_SGILOGDATAFMT, SGILOGDATAFMT_FLOAT);
    bool ok = true;
    for (int y = 0; y < size.height(); ++y)
        ok = ok && TIFFReadScanline(tiff, light.data() + size_t(y * size.width() * colours), uint32_t(y), 0) == 1;
    TIFFClose(tiff);
    return ok ? light : std::vector<float>{};
}

// The pixel libtiff shows for linear light (Y, or X, Y and Z): red, green
// and blue by its matrix from XYZ, each 256 * sqrt(c), black up to 0 and
// white from 1.
QRgb LightPixel(const float* light, int colours) {
    const auto level = [](double c) { return c <= 0 ? 0u : c >= 1 ? 255u : uint32_t(256.0 * std::sqrt(c)); };
    if (colours == 1) return level(light[0]) * 0x010101u;
    const double x = light[0], y = light[1], z = light[2];
    return level(2.690 * x - 1.276 * y - 0.414 * z) << 16 | level(-1.022 * x + 1.978 * y + 0.044 * z) << 8 |
           level(0.061 * x - 0.224 * y + 1.163 * z);
}

class TiffFormTableRows : public ::testing::TestWithParam<size_t> {};

// Each row of the table, walked a form at a time: a file of that form,
// made here, opens with no message, opaque, with the reader the row names,
// its pixels the levels its samples stand for, put over white (CIELab,
// converted by libtiff, is checked for its levels rising with its
// lightness; LogL and LogLuv, also converted by libtiff, against the light
// libtiff decodes from the same file, shown by its rule).
TEST_P(TiffFormTableRows, EachFormOpensWithThePixelsOfItsSamples) {
    const TiffFormRow& row = TiffFormTable()[GetParam()];
    QTemporaryDir dir;
    const std::vector<TableForm> forms = FormsOf(row);
    ASSERT_FALSE(forms.empty());
    for (const TableForm& form : forms) {
        TiffShape s = form.shape;
        const std::string name = std::to_string(s.bits) + "-bit, format " + std::to_string(s.format) + ", photometric " +
                                 std::to_string(s.photometric) + ", " + std::to_string(s.samples) + " samples, extra " +
                                 std::to_string(s.extra) + (s.planar ? ", planar" : ", chunky");
        SCOPED_TRACE(name);
        if (s.photometric == PHOTOMETRIC_PALETTE) s.map = [bits = s.bits](int c, int i) { return MapLevel(bits, c, i); };
        const bool premultiplied = s.extra == EXTRASAMPLE_ASSOCALPHA;
        const int colours = ColourSamples(s.photometric);
        const SampleValues value = [&](int c, int x, int y) {
            const double v = FormValue(s, c, x, y);
            if (!premultiplied || c >= colours) return v;
            return std::floor(v * FormValue(s, colours, x, y) / (std::ldexp(1.0, s.bits) - 1));  // stored times its opacity
        };
        const QString path = dir.filePath("form.tif");
        ASSERT_TRUE(IsLight(s.photometric) ? WriteLightTiff(path, kSize, s) : WriteSamplesTiff(path, kSize, s, value));
        const FileLayout layout = InspectLayout(path);
        ASSERT_TRUE(layout.tiff);
        EXPECT_EQ(ChooseTiffReader(*layout.tiff).reader, form.reader);
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_TRUE(load.error.isEmpty());
        EXPECT_FALSE(load.damaged);
        const Picture& picture = *load.picture;
        ASSERT_EQ(QSize(picture.width(), picture.height()), kSize);
        EXPECT_EQ(picture.image().format(), QImage::Format_RGB32);
        if (s.photometric == PHOTOMETRIC_CIELAB) {
            // libtiff's own conversion (its white a little warm): black at
            // lightness 0, near white at the most, rising with lightness.
            std::vector<std::pair<double, int>> byLightness;
            for (int y = 0; y < kSize.height(); ++y)
                for (int x = 0; x < kSize.width(); ++x) byLightness.push_back({value(0, x, y), qGreen(picture.rgb(x, y))});
            std::sort(byLightness.begin(), byLightness.end());
            EXPECT_EQ(byLightness.front().first, 0.0);
            EXPECT_LE(byLightness.front().second, 1);
            EXPECT_EQ(byLightness.back().first, std::ldexp(1.0, s.bits) - 1);
            EXPECT_GE(byLightness.back().second, 240);
            for (size_t i = 1; i < byLightness.size(); ++i)
                EXPECT_GE(byLightness[i].second + 1, byLightness[i - 1].second) << byLightness[i].first;
            continue;
        }
        if (IsLight(s.photometric)) {
            const std::vector<float> light = DecodedLight(path, kSize, colours);
            ASSERT_FALSE(light.empty());
            int wrong = 0, white = 0;
            for (int y = 0; y < kSize.height(); ++y)
                for (int x = 0; x < kSize.width(); ++x) {
                    const QRgb expected = LightPixel(light.data() + size_t((y * kSize.width() + x) * colours), colours);
                    const QRgb got = picture.rgb(x, y);
                    white += qGreen(got) == 255;
                    if (std::max({std::abs(qRed(got) - qRed(expected)), std::abs(qGreen(got) - qGreen(expected)),
                                  std::abs(qBlue(got) - qBlue(expected))}) > 1 &&
                        ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " for " << (expected & 0xFFFFFFu);
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_GT(white, 0);  // the light reaches white
            continue;
        }
        auto [least, most] = FiniteRange(kSize, colours, value);
        double black = std::min(least, 0.0), white = most;
        if (s.format == SAMPLEFORMAT_IEEEFP && colours == 3 && least >= 0 && most <= 1) black = 0, white = 1;
        // Unpremultiplied and put over white again, or converted from YCbCr:
        // a level's rounding either way.
        const int slack = premultiplied || s.photometric == PHOTOMETRIC_YCBCR ? 1 : 0;
        int wrong = 0;
        for (int y = 0; y < kSize.height(); ++y)
            for (int x = 0; x < kSize.width(); ++x) {
                QRgb expected = ExpectedPixel(s, value, x, y, black, white);
                if (premultiplied) {
                    // Colours stored times their opacity, over white: c + (255 - a).
                    const uint32_t a = FormLevel(s, value(colours, x, y), 0, 0);
                    expected = std::min<uint32_t>(255, FormLevel(s, value(0, x, y), 0, 0) + 255 - a) * 0x010101u;
                }
                const QRgb got = picture.rgb(x, y);
                const int off = std::max({std::abs(qRed(got) - qRed(expected)), std::abs(qGreen(got) - qGreen(expected)),
                                          std::abs(qBlue(got) - qBlue(expected))});
                if (off > slack && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " for " << (expected & 0xFFFFFFu);
            }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(PictureFile, TiffFormTableRows, ::testing::Range(size_t{0}, TiffFormTable().size()));

// ---- files made to cost their whole picture ----

// A little-endian TIFF of one directory, written by hand: `fields` are
// (tag, type, count, value or place) and `tail` follows the directory.
QByteArray HandTiff(const std::vector<std::array<quint32, 4>>& fields, const QByteArray& tail) {
    QByteArray file("II*\0", 4);
    const auto u16 = [&](quint32 v) { file.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto u32 = [&](quint32 v) { u16(v & 0xFFFF), u16(v >> 16); };
    u32(8);
    u16(quint32(fields.size()));
    for (const auto& [tag, type, count, value] : fields) {
        u16(tag), u16(type), u32(count);
        if (type == 3 && count == 1) u16(value), u16(0);
        else u32(value);
    }
    u32(0);
    return file + tail;
}
// Where the tail of a hand-written TIFF of `fields` fields starts.
quint32 TailAt(size_t fields) { return quint32(8 + 2 + fields * 12 + 4); }

QByteArray RandomBytes(qint64 count, unsigned seed) {
    std::mt19937 random(seed);
    QByteArray bytes(count, '\0');
    for (char& b : bytes) b = char(random() & 0xFF);
    return bytes;
}

// A TIFF declaring `side` x `side` pixels of 32-bit floating-point grey,
// strips of `rows` rows under `compression`, each strip `stripBytes`
// random bytes.
QByteArray UndecodableFloatTiff(int side, int rows, int compression, qint64 stripBytes) {
    const int strips = (side + rows - 1) / rows;
    constexpr size_t kFields = 10;
    const quint32 tables = TailAt(kFields), data = tables + (strips > 1 ? quint32(strips) * 8 : 0);
    QByteArray tail;
    if (strips > 1) {
        QByteArray offsets(strips * 4, '\0'), counts(strips * 4, '\0');
        for (int i = 0; i < strips; ++i) {
            qToLittleEndian<quint32>(data + quint32(i * stripBytes), offsets.data() + i * 4);
            qToLittleEndian<quint32>(quint32(stripBytes), counts.data() + i * 4);
        }
        tail = offsets + counts;
    }
    for (int i = 0; i < strips; ++i) tail += RandomBytes(stripBytes, unsigned(i + 1));
    return HandTiff({{256, 4, 1, quint32(side)}, {257, 4, 1, quint32(side)}, {258, 3, 1, 32}, {259, 3, 1, quint32(compression)},
                     {262, 3, 1, 1}, {273, 4, quint32(strips), strips > 1 ? tables : data}, {277, 3, 1, 1},
                     {278, 4, 1, quint32(rows)}, {279, 4, quint32(strips), strips > 1 ? tables + quint32(strips) * 4 : quint32(stripBytes)},
                     {339, 3, 1, SAMPLEFORMAT_IEEEFP}},
                    tail);
}

QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
    file.close();
    fixture::KeepWrittenFile(path);
    return path;
}

// A small file declaring 30000 x 30000 pixels of float grey whose data does
// not decode is refused as damaged before its picture is set aside, under
// each compression this libtiff decodes: one strip of 20 random bytes (the
// structure walk refuses it where the compression bounds what a byte can
// fill), one strip (or tile) of Deflate data as long as the walk lets
// pass, and strips of a hundred and of a thousand rows. One under a compression it
// lacks is refused naming it.
TEST(PictureFile, TiffWhoseDataDoesNotDecodeIsRefusedBeforeItsPictureIsSetAside) {
    QTemporaryDir dir;
    const QString damaged = QStringLiteral("The image file could not be read: the file is damaged: part of its picture data cannot be decoded.");
    struct Crafted {
        const char* name;
        QByteArray bytes;
    };
    std::vector<Crafted> files;
    for (const int compression : {COMPRESSION_ZSTD, COMPRESSION_LZMA, COMPRESSION_WEBP, COMPRESSION_LERC,
                                  COMPRESSION_ADOBE_DEFLATE, COMPRESSION_LZW, COMPRESSION_PACKBITS})
        if (TIFFIsCODECConfigured(uint16_t(compression)))
            files.push_back({"one strip of 20 random bytes", UndecodableFloatTiff(30000, 30000, compression, 20)});
    ASSERT_FALSE(files.empty());
    EXPECT_LT(files.front().bytes.size(), 200);
    files.push_back({"Deflate, one strip", UndecodableFloatTiff(30000, 30000, COMPRESSION_ADOBE_DEFLATE, 900000)});
    files.push_back({"one tile of the whole picture",
                     HandTiff({{256, 4, 1, 30000}, {257, 4, 1, 30000}, {258, 3, 1, 32}, {259, 3, 1, COMPRESSION_ADOBE_DEFLATE},
                               {262, 3, 1, 1}, {277, 3, 1, 1}, {322, 4, 1, 30000}, {323, 4, 1, 30000}, {324, 4, 1, TailAt(11)},
                               {325, 4, 1, 900000}, {339, 3, 1, SAMPLEFORMAT_IEEEFP}},
                              RandomBytes(900000, 9))});
    files.push_back({"Deflate, strips of 100 rows", UndecodableFloatTiff(30000, 100, COMPRESSION_ADOBE_DEFLATE, 3000)});
    files.push_back({"Deflate, strips of 1000 rows", UndecodableFloatTiff(30000, 1000, COMPRESSION_ADOBE_DEFLATE, 30000)});
    const qint64 setAside = TiffPicturesSetAside();
    for (const Crafted& c : files) {
        SCOPED_TRACE(c.name);
        const QString path = WriteBytes(dir, "crafted.tif", c.bytes);
        ASSERT_FALSE(path.isEmpty());
        const PictureLoad load = LoadPictureFile(path);
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.error == damaged || load.error.startsWith(QStringLiteral(
                                                 "The image file could not be read: the file is damaged: the data it holds can fill at most")))
            << load.error.toStdString();
    }
    EXPECT_EQ(TiffPicturesSetAside(), setAside);
    const PictureLoad lacking = LoadPictureFile(WriteBytes(dir, "lacking.tif", UndecodableFloatTiff(30000, 30000, 34712, 20)));
    EXPECT_EQ(lacking.error, QStringLiteral("The image file could not be read: its data is compressed in a way this program does "
                                            "not read (Compression 34712)."));
    EXPECT_EQ(TiffPicturesSetAside(), setAside);
}

// A picture whose first strips decode and the rest do not is given up as
// soon as the strips left cannot bring it to a quarter; one whose strips
// decode for a third of it opens with the caution, the rest white.
TEST(PictureFile, TiffGivesUpOnceWhatIsLeftCannotFillAQuarter) {
    QTemporaryDir dir;
    TiffShape s = Compressed(Shape(32, 3, 1, 1, false), COMPRESSION_ADOBE_DEFLATE, 1);
    const QSize size(64, 60);
    const QString path = dir.filePath("strips.tif");
    ASSERT_TRUE(WriteSamplesTiff(path, size, s, Gel));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    file.close();
    // Each strip's first bytes spoilt from strip `from` on.
    const auto spoilt = [&](int from) {
        QByteArray bytes = whole;
        const quint32 directory = qFromLittleEndian<quint32>(bytes.constData() + 4);
        const quint16 count = qFromLittleEndian<quint16>(bytes.constData() + directory);
        quint32 offsets = 0;
        for (quint16 k = 0; k < count; ++k) {
            const char* entry = bytes.constData() + directory + 2 + k * 12;
            if (qFromLittleEndian<quint16>(entry) == 273) offsets = qFromLittleEndian<quint32>(entry + 8);
        }
        for (int strip = from; strip < size.height(); ++strip) {
            const quint32 at = qFromLittleEndian<quint32>(bytes.constData() + offsets + strip * 4);
            bytes[at] = char(0xFF), bytes[at + 1] = char(0xFF);
        }
        return WriteBytes(dir, QStringLiteral("spoilt-%1.tif").arg(from), bytes);
    };
    const PictureLoad third = LoadPictureFile(spoilt(20));
    ASSERT_TRUE(third.picture) << third.error.toStdString();
    EXPECT_TRUE(third.damaged);
    EXPECT_EQ(third.picture->rgb(3, 21), 0xFFFFFFu);
    EXPECT_EQ(third.picture->rgb(63, 59), 0xFFFFFFu);
    const PictureLoad tenth = LoadPictureFile(spoilt(6));
    EXPECT_FALSE(tenth.picture);
    EXPECT_EQ(tenth.error, QStringLiteral("The image file could not be read: the file is damaged: part of its picture data cannot be decoded."));
}

// A planar 16-bit RGB whose blue plane lists fewer strips than its picture
// has rows (libtiff gives the strips it lacks place 0 and no bytes), or
// lists a strip of no bytes that points at another strip's data, opens
// with the caution, those rows white: no byte of the file shows as a level.
TEST(PictureFile, TiffStripOfNoBytesIsWhite) {
    QTemporaryDir dir;
    const int w = kSize.width(), h = kSize.height();
    const int listed = 3 * h - 5;  // the blue plane's last 5 rows missing
    for (const bool pointsAtData : {false, true}) {
        SCOPED_TRACE(pointsAtData ? "a strip of no bytes in the middle" : "strips missing at the end");
        constexpr size_t kFields = 10;
        const int strips = pointsAtData ? 3 * h : listed;
        const quint32 bitsAt = TailAt(kFields), offsetsAt = bitsAt + 6, countsAt = offsetsAt + quint32(strips) * 4,
                      dataAt = countsAt + quint32(strips) * 4;
        QByteArray offsets, counts, data;
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < h; ++y) {
                if (p * h + y >= strips) break;
                const bool empty = pointsAtData && p == 2 && y == 10;
                offsets += QByteArray(4, '\0'), counts += QByteArray(4, '\0');
                qToLittleEndian<quint32>(empty ? dataAt : dataAt + quint32(data.size()), offsets.data() + offsets.size() - 4);
                qToLittleEndian<quint32>(empty ? 0 : quint32(w * 2), counts.data() + counts.size() - 4);
                if (empty) continue;
                for (int x = 0; x < w; ++x) {
                    const quint16 v = quint16(Wave16(p, x, y));
                    data.append(char(v & 0xFF)).append(char(v >> 8));
                }
            }
        QByteArray bits(6, '\0');
        for (int k = 0; k < 3; ++k) qToLittleEndian<quint16>(16, bits.data() + 2 * k);
        const QByteArray bytes = HandTiff({{256, 4, 1, quint32(w)}, {257, 4, 1, quint32(h)}, {258, 3, 3, bitsAt}, {259, 3, 1, 1},
                                           {262, 3, 1, 2}, {273, 4, quint32(strips), offsetsAt}, {277, 3, 1, 3},
                                           {278, 4, 1, 1}, {279, 4, quint32(strips), countsAt}, {284, 3, 1, 2}},
                                          bits + offsets + counts + data);
        const PictureLoad load = LoadPictureFile(WriteBytes(dir, "missing.tif", bytes));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_TRUE(load.damaged);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool missing = pointsAtData ? y == 10 : y >= h - 5;
                const QRgb expected = missing ? 0xFFFFFFu
                                              : Level16(Wave16(0, x, y)) << 16 | Level16(Wave16(1, x, y)) << 8 | Level16(Wave16(2, x, y));
                ASSERT_EQ(load.picture->rgb(x, y), expected) << x << "," << y;
            }
    }
}

// The forms Qt's reader has libtiff convert, read by ours a strip or tile
// at a time (8-bit RGB and CMYK by our own rules, the rest with the same
// conversion): the pixels Qt's reader gives the same file, put over white,
// in strips and tiles, interleaved and in planes, compressed and not,
// stored turned.
TEST(PictureFile, ConvertedTiffFormsOpenWithThePixelsQtsReaderGives) {
    QTemporaryDir dir;
    const auto palette = [](TiffShape s) {
        s.map = [bits = s.bits](int c, int i) { return uint16_t(((i * 53 + c * 90) % (1 << bits)) * 65535 / ((1 << bits) - 1)); };
        return s;
    };
    const auto associated = [](TiffShape s) {
        s.extra = EXTRASAMPLE_ASSOCALPHA;
        return s;
    };
    const auto unspecified = [](TiffShape s) {
        s.extra = EXTRASAMPLE_UNSPECIFIED;
        return s;
    };
    // Tiles of Deflate data (libtiff reads tiles stored as they are only at
    // their whole size).
    const auto tiled = [](TiffShape s) { return Compressed(Tiled(s), COMPRESSION_ADOBE_DEFLATE, 16); };
    TiffShape twoExtras = WithAlpha(Shape(8, 1, 5, 2, false));
    twoExtras.extraCount = 2;
    const TiffShape shapes[] = {
        Shape(8, 1, 3, 2, false), Shape(8, 1, 3, 2, true), tiled(Shape(8, 1, 3, 2, false)), tiled(Shape(8, 1, 3, 2, true)),
        Compressed(Shape(8, 1, 3, 2, false), COMPRESSION_LZW, 5), Compressed(Shape(8, 1, 3, 2, true), COMPRESSION_ADOBE_DEFLATE, 7),
        WithAlpha(Shape(8, 1, 4, 2, false)), WithAlpha(Shape(8, 1, 4, 2, true)), associated(Shape(8, 1, 4, 2, false)),
        unspecified(Shape(8, 1, 4, 2, true)), twoExtras, Shape(8, 1, 4, 5, false), Shape(8, 1, 4, 5, true),
        tiled(Shape(8, 1, 4, 5, false)), Shape(8, 1, 3, 6, false), Shape(8, 1, 3, 6, true), Shape(2, 1, 1, 1, false), Shape(4, 1, 1, 0, false), tiled(Shape(4, 1, 1, 1, false)),
        palette(Shape(1, 1, 1, 3, false)), palette(Shape(2, 1, 1, 3, false)), palette(tiled(Shape(4, 1, 1, 3, false))),
    };
    const QSize size(45, 38);
    for (const TiffShape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.bits) + "-bit, photometric " + std::to_string(s.photometric) + ", " + std::to_string(s.samples) +
                     " samples" + (s.planar ? ", planar" : "") + (s.tiled ? ", tiled" : "") + ", compression " + std::to_string(s.compression));
        const QString path = dir.filePath("converted.tif");
        ASSERT_TRUE(WriteSamplesTiff(path, size, s, [&](int c, int x, int y) {
            return double(int(Wave8(c, x, y)) >> (s.bits < 8 ? 8 - s.bits : 0));
        }));
        EXPECT_NE(ChooseTiffReader(*InspectLayout(path).tiff).reader, TiffReaderKind::Refused);
        QImageReader qt(path);
        qt.setAutoTransform(false);
        QImage expected = qt.read();
        ASSERT_FALSE(expected.isNull()) << qt.errorString().toStdString();
        decode::PutOverWhite(expected);
        const PictureLoad load = LoadPictureFile(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->image(), expected.convertToFormat(QImage::Format_RGB32));
    }
}

// A small file declaring 30000 x 30000 pixels whose one strip holds 20
// random bytes, in every form a reader here reads (those libtiff converts
// and ours), under a compression that bounds nothing a byte can fill: it
// is refused as damaged before any picture is set aside, none of its
// readers asking for more than a sixteenth of its picture's memory.
TEST(PictureFile, TiffOfEveryFormWhoseDataDoesNotDecodeCostsNoPicture) {
    if (!TIFFIsCODECConfigured(COMPRESSION_ZSTD)) GTEST_SKIP() << "this libtiff has no ZSTD";
    QTemporaryDir dir;
    struct Form {
        const char* name;
        int bits, samples, photometric, extra;
        int compression = COMPRESSION_ZSTD;
    };
    const Form forms[] = {
        {"RGB", 8, 3, PHOTOMETRIC_RGB, -1},          {"RGB with alpha", 8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_UNASSALPHA},
        {"CMYK", 8, 4, PHOTOMETRIC_SEPARATED, -1},   {"YCbCr", 8, 3, PHOTOMETRIC_YCBCR, -1},
        {"CIELab", 8, 3, PHOTOMETRIC_CIELAB, -1},    {"4-bit grey", 4, 1, PHOTOMETRIC_MINISBLACK, -1},
        {"LogLuv", 16, 3, PHOTOMETRIC_LOGLUV, -1, COMPRESSION_SGILOG},
        {"8-bit grey", 8, 1, PHOTOMETRIC_MINISBLACK, -1}, {"16-bit grey", 16, 1, PHOTOMETRIC_MINISBLACK, -1},
        {"1-bit grey", 1, 1, PHOTOMETRIC_MINISWHITE, -1}, {"16-bit RGB", 16, 3, PHOTOMETRIC_RGB, -1},
        {"16-bit CMYK", 16, 4, PHOTOMETRIC_SEPARATED, -1},
    };
    const qint64 setAside = TiffPicturesSetAside();
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        constexpr quint32 side = 30000;
        const size_t fieldCount = f.extra >= 0 ? 11 : 10;
        const quint32 bitsAt = TailAt(fieldCount), dataAt = bitsAt + 8;
        QByteArray bits(8, '\0');
        for (int k = 0; k < 4; ++k) qToLittleEndian<quint16>(quint16(f.bits), bits.data() + 2 * k);
        std::vector<std::array<quint32, 4>> fields{
            {256, 4, 1, side}, {257, 4, 1, side}, {258, 3, quint32(f.samples), f.samples <= 2 ? quint32(f.bits) : bitsAt},
            {259, 3, 1, quint32(f.compression)}, {262, 3, 1, quint32(f.photometric)}, {273, 4, 1, dataAt},
            {277, 3, 1, quint32(f.samples)}, {278, 4, 1, side}, {279, 4, 1, 20}, {284, 3, 1, 1}};
        if (f.extra >= 0) fields.push_back({338, 3, 1, quint32(f.extra)});
        const QByteArray bytes = HandTiff(fields, bits + RandomBytes(20, 5));
        const QString path = WriteBytes(dir, "crafted.tif", bytes);
        PictureLoad load;
        const size_t largest = test::LargestAllocationWhile([&] { load = LoadPictureFile(path); });
        EXPECT_FALSE(load.picture);
        EXPECT_TRUE(load.error.startsWith(QStringLiteral("The image file could not be read: the file is damaged:"))) << load.error.toStdString();
        EXPECT_LT(qint64(largest), qint64(side) * side * 4 / 16);
    }
    EXPECT_EQ(TiffPicturesSetAside(), setAside);
}

// A TIFF whose rows are far wider than any picture's (found by fuzzing:
// its first strip was tried a row at a time, the row set aside whole) is
// refused without memory set aside for them.
TEST(PictureFile, TiffOfRowsWiderThanAnyPictureIsRefusedWithoutThem) {
    QTemporaryDir dir;
    constexpr size_t kFields = 9;
    const QByteArray bytes = HandTiff({{256, 4, 1, 0xFFFFFFFEu}, {257, 4, 1, 10}, {258, 3, 1, 8}, {259, 3, 1, 1}, {262, 3, 1, 1},
                                       {273, 4, 1, TailAt(kFields)}, {277, 3, 1, 1}, {278, 4, 1, 10}, {279, 4, 1, 240}},
                                      RandomBytes(240, 3));
    const QString path = WriteBytes(dir, "wide-rows.tif", bytes);
    PictureLoad load;
    const size_t largest = test::LargestAllocationWhile([&] { load = LoadPictureFile(path); });
    EXPECT_FALSE(load.picture);
    EXPECT_TRUE(load.error.startsWith(QStringLiteral("The image file could not be read"))) << load.error.toStdString();
    EXPECT_LT(largest, size_t{256} << 20);
}

// A Photometric field stored as a byte, which libtiff reads as the short
// it stands for: a grey picture of 0 as white opens as its twin of a short
// field does, white where its samples are 0. (The walk once passed over
// such a field and took its default, and the reader read libtiff's rows
// of another colour kind by the walk's.)
TEST(PictureFile, TiffWhosePhotometricIsAByteOpensAsItsTwinOfAShort) {
    QTemporaryDir dir;
    constexpr size_t kFields = 8;
    const QByteArray samples = RandomBytes(12, 5);
    QImage images[2];
    for (const quint32 type : {3u, 1u}) {
        const QByteArray bytes = HandTiff({{256, 4, 1, 4}, {257, 4, 1, 3}, {258, 3, 1, 8}, {259, 3, 1, 1}, {262, type, 1, 0},
                                           {273, 4, 1, TailAt(kFields)}, {277, 3, 1, 1}, {279, 4, 1, 12}},
                                          samples);
        const PictureLoad load = LoadPictureFile(WriteBytes(dir, QStringLiteral("grey-%1.tif").arg(type), bytes));
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        images[type == 1] = load.picture->image();
    }
    EXPECT_EQ(images[0], images[1]);
    EXPECT_EQ(qRed(images[1].pixel(0, 0)), 255 - uchar(samples[0]));
}

// A TIFF's fields as libtiff reads them, whatever type they are stored
// in: a picture of no Photometric field is grey for one sample and RGB
// for three; a width stored as a signed short is the width; a Photometric
// stored as a fraction is passed over (as missing); the length of a
// single strip stored as a byte (cut to its low byte) is made anew from
// its rows. Each opens as its twin of the usual fields does.
TEST(PictureFile, TiffFieldsOfOddTypesOrMissingAreReadAsLibtiffReadsThem) {
    QTemporaryDir dir;
    constexpr quint32 kWidth = 30, kHeight = 20;
    struct Odd {
        const char* name;
        int bits, samples, format;
        bool photometric;      // a Photometric field at all
        quint32 photometricType, widthType, countType;
    };
    const Odd odds[] = {
        {"32-bit float grey, no Photometric", 32, 1, SAMPLEFORMAT_IEEEFP, false, 3, 4, 4},
        {"8-bit RGB, no Photometric", 8, 3, SAMPLEFORMAT_UINT, false, 3, 4, 4},
        {"8-bit grey, no Photometric", 8, 1, SAMPLEFORMAT_UINT, false, 3, 4, 4},
        {"16-bit grey, no Photometric", 16, 1, SAMPLEFORMAT_UINT, false, 3, 4, 4},
        {"width as a signed short", 8, 1, SAMPLEFORMAT_UINT, true, 3, 8, 4},
        {"Photometric as a fraction", 8, 1, SAMPLEFORMAT_UINT, true, 5, 4, 4},
        {"strip length as a byte", 8, 1, SAMPLEFORMAT_UINT, true, 3, 4, 1},
    };
    const auto file = [&](const Odd& o, bool twin) {
        const quint32 stripBytes = kWidth * kHeight * quint32(o.samples * o.bits / 8);
        QByteArray samples;
        if (o.format == SAMPLEFORMAT_IEEEFP) {
            for (quint32 i = 0; i < kWidth * kHeight; ++i) {
                const float v = float(i % 97) / 8.0f;
                samples.append(reinterpret_cast<const char*>(&v), 4);
            }
        } else {
            samples = RandomBytes(stripBytes, 11);
        }
        const size_t fields = 10;
        const quint32 bitsAt = TailAt(fields), fractionAt = bitsAt + 8, dataAt = fractionAt + 8;
        QByteArray tail(16, '\0');
        for (int k = 0; k < 4; ++k) qToLittleEndian<quint16>(quint16(o.bits), tail.data() + 2 * k);
        qToLittleEndian<quint32>(1, tail.data() + 8);
        qToLittleEndian<quint32>(1, tail.data() + 12);
        const quint32 colour = o.samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
        std::vector<std::array<quint32, 4>> f{{256, twin ? 4 : o.widthType, 1, kWidth}, {257, 4, 1, kHeight},
                                              {258, 3, quint32(o.samples), o.samples <= 2 ? quint32(o.bits) : bitsAt},
                                              {259, 3, 1, COMPRESSION_NONE}};
        if (twin || (o.photometric && o.photometricType == 3)) f.push_back({262, 3, 1, colour});
        else if (o.photometric) f.push_back({262, 5, 1, fractionAt});
        else f.push_back({270, 2, 4, 0x00747874});  // a description in place of the colour, so the fields stay as many
        f.push_back({273, 4, 1, dataAt});
        f.push_back({277, 3, 1, quint32(o.samples)});
        f.push_back({278, 4, 1, kHeight});
        f.push_back({279, twin ? 4 : o.countType, 1, twin || o.countType != 1 ? stripBytes : stripBytes & 0xFF});
        f.push_back({339, 3, 1, quint32(o.format)});
        return HandTiff(f, tail + samples);
    };
    for (const Odd& o : odds) {
        SCOPED_TRACE(o.name);
        const PictureLoad odd = LoadPictureFile(WriteBytes(dir, QStringLiteral("odd.tif"), file(o, false)));
        const PictureLoad twin = LoadPictureFile(WriteBytes(dir, QStringLiteral("twin.tif"), file(o, true)));
        ASSERT_TRUE(twin.picture) << twin.error.toStdString();
        ASSERT_TRUE(odd.picture) << odd.error.toStdString();
        EXPECT_FALSE(odd.damaged);
        EXPECT_EQ(odd.picture->depth(), twin.picture->depth());
        EXPECT_EQ(odd.picture->image(), twin.picture->image());
        const QRgb p = odd.picture->rgb(7, 5);
        EXPECT_EQ(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p), o.samples == 1) << std::hex << p;
    }
}

// With no Photometric field, the samples beside the extra ones a file names
// name its colour only as one (grey) or three (RGB): two or four samples
// with no extra one named might be grey and opacity or two greys, colour
// and opacity or CMYK's inks, and are refused naming what they hold (as
// PIL and ImageMagick refuse them; libtiff's own reading shows the first
// sample alone). Named as opacity, the extra sample is the alpha of grey or
// RGB: such a file opens as its twin that names its colour.
TEST(PictureFile, TiffOfNoPhotometricOpensOnlyWhereItsSamplesNameTheColour) {
    QTemporaryDir dir;
    constexpr quint32 kWidth = 6, kHeight = 5;
    const auto file = [&](quint32 samples, bool alphaNamed, int photometric) {
        std::vector<std::array<quint32, 4>> f{{256, 4, 1, kWidth}, {257, 4, 1, kHeight}, {258, 3, samples, 0}, {259, 3, 1, 1}};
        if (photometric >= 0) f.push_back({262, 3, 1, quint32(photometric)});
        f.push_back({273, 4, 1, 0});
        f.push_back({277, 3, 1, samples});
        f.push_back({278, 4, 1, kHeight});
        f.push_back({279, 4, 1, kWidth * kHeight * samples});
        if (alphaNamed) f.push_back({338, 3, 1, EXTRASAMPLE_UNASSALPHA});
        // The samples' widths (apart from the entry where they do not fit
        // in it), then the samples.
        QByteArray widths;
        for (quint32 k = 0; samples > 2 && k < samples; ++k) widths.append(char(8)).append(char(0));
        for (auto& field : f) {
            if (field[0] == 258) field[3] = samples > 2 ? TailAt(f.size()) : samples == 2 ? 8u << 16 | 8u : 8u;
            if (field[0] == 273) field[3] = TailAt(f.size()) + quint32(widths.size());
        }
        return HandTiff(f, widths + RandomBytes(kWidth * kHeight * samples, 5 + samples));
    };
    const struct {
        quint32 samples;
        bool alphaNamed;
        int twin;  // the Photometric it opens as; -1: refused
    } cases[] = {{4, false, -1}, {2, false, -1}, {4, true, PHOTOMETRIC_RGB}, {2, true, PHOTOMETRIC_MINISBLACK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.samples) + (c.alphaNamed ? " with alpha named" : ""));
        const PictureLoad load = LoadPictureFile(WriteBytes(dir, QStringLiteral("unnamed.tif"), file(c.samples, c.alphaNamed, -1)));
        if (c.twin < 0) {
            EXPECT_FALSE(load.picture);
            EXPECT_EQ(load.error, QStringLiteral("The image file could not be read: its picture is stored as 8-bit integer samples, %1 a "
                                                 "pixel, of a colour the file does not name (no Photometric field), which this "
                                                 "program does not read.")
                                      .arg(c.samples))
                << load.error.toStdString();
            continue;
        }
        const PictureLoad twin = LoadPictureFile(WriteBytes(dir, QStringLiteral("named.tif"), file(c.samples, c.alphaNamed, c.twin)));
        ASSERT_TRUE(twin.picture) << twin.error.toStdString();
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_FALSE(load.damaged);
        EXPECT_EQ(load.picture->depth(), twin.picture->depth());
        EXPECT_EQ(load.picture->image(), twin.picture->image());
    }
}

// ---- how the picture is cut into pieces ----

// Grey, palettes and 16-bit RGB stored in strips and in tiles of more
// pixels than the picture (wider and taller than it; taller only, two
// tiles across, compressed) open with the same pixels and depth, whole and
// with no message. A palette's levels are not whole multiples of 257, so
// that their narrowing shows.
TEST(PictureFile, TiffInTilesOfMorePixelsThanItsPictureOpensAsInStrips) {
    QTemporaryDir dir;
    TiffShape palette = Shape(8, SAMPLEFORMAT_UINT, 1, PHOTOMETRIC_PALETTE, false);
    palette.map = [](int c, int i) { return uint16_t((i * 7919 + c * 104729 + 13) % 65536); };
    const struct {
        const char* name;
        TiffShape shape;
    } forms[] = {
        {"1-bit grey", Shape(1, SAMPLEFORMAT_UINT, 1, PHOTOMETRIC_MINISBLACK, false)},
        {"1-bit grey, 0 white", Shape(1, SAMPLEFORMAT_UINT, 1, PHOTOMETRIC_MINISWHITE, false)},
        {"8-bit grey", Shape(8, SAMPLEFORMAT_UINT, 1, PHOTOMETRIC_MINISBLACK, false)},
        {"8-bit grey, 0 white", Shape(8, SAMPLEFORMAT_UINT, 1, PHOTOMETRIC_MINISWHITE, false)},
        {"16-bit grey", Shape(16, SAMPLEFORMAT_UINT, 1, PHOTOMETRIC_MINISBLACK, false)},
        {"8-bit palette", palette},
        {"16-bit RGB", Shape(16, SAMPLEFORMAT_UINT, 3, PHOTOMETRIC_RGB, false)},
        {"16-bit RGB with alpha", WithAlpha(Shape(16, SAMPLEFORMAT_UINT, 4, PHOTOMETRIC_RGB, false))},
        {"16-bit RGB with premultiplied alpha", Premultiplied(Shape(16, SAMPLEFORMAT_UINT, 4, PHOTOMETRIC_RGB, false))},
    };
    const struct {
        QSize size, tile;
        int compression;
    } tilings[] = {{QSize(40, 20), QSize(48, 32), COMPRESSION_NONE}, {QSize(100, 20), QSize(64, 64), COMPRESSION_ADOBE_DEFLATE}};
    for (const auto& form : forms)
        for (const auto& tiling : tilings) {
            SCOPED_TRACE(std::string(form.name) + ", " + std::to_string(tiling.size.width()) + " wide");
            const int bits = form.shape.bits;
            const bool premultiplied = form.shape.extra == EXTRASAMPLE_ASSOCALPHA;
            const SampleValues value = [bits, premultiplied](int c, int x, int y) {
                const auto wave = [bits](int k, int x, int y) { return double(qint64(x * 37 + y * 101 + k * 211) * 7919 % (qint64{1} << bits)); };
                // Colours stored times their opacity are no more than it.
                return premultiplied && c < 3 ? std::floor(wave(c, x, y) * wave(3, x, y) / 65535) : wave(c, x, y);
            };
            TiffShape strips = form.shape;
            strips.compression = tiling.compression;
            TiffShape tiles = strips;
            tiles.tiled = true;
            tiles.tile = tiling.tile;
            const QString stripsPath = dir.filePath("strips.tif"), tilesPath = dir.filePath("tiles.tif");
            ASSERT_TRUE(WriteSamplesTiff(stripsPath, tiling.size, strips, value));
            ASSERT_TRUE(WriteSamplesTiff(tilesPath, tiling.size, tiles, value));
            EXPECT_EQ(ChooseTiffReader(*InspectLayout(stripsPath).tiff).reader, ChooseTiffReader(*InspectLayout(tilesPath).tiff).reader);
            const PictureLoad a = LoadPictureFile(stripsPath), b = LoadPictureFile(tilesPath);
            ASSERT_TRUE(a.picture) << a.error.toStdString();
            ASSERT_TRUE(b.picture) << b.error.toStdString();
            EXPECT_TRUE(b.error.isEmpty());
            EXPECT_FALSE(b.damaged);
            int most = 0, count = 0;
            for (int y = 0; y < tiling.size.height(); ++y)
                for (int x = 0; x < tiling.size.width(); ++x) {
                    const QRgb p = a.picture->rgb(x, y), q = b.picture->rgb(x, y);
                    const int off = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
                    most = std::max(most, off), count += off > 0;
                }
            EXPECT_EQ(most, 0) << count << " pixels differ";
            EXPECT_EQ(a.storedDepth, b.storedDepth);
        }
}

// 8-bit grey in tiles of more pixels than the picture, the data of its
// second tile not decoding: it opens with the caution, that tile white,
// the first as stored.
TEST(PictureFile, TiffTileBeyondItsPictureThatDoesNotDecodeIsWhite) {
    QTemporaryDir dir;
    const QSize size(100, 20);
    TiffShape s = Shape(8, SAMPLEFORMAT_UINT, 1, PHOTOMETRIC_MINISBLACK, false);
    s.tiled = true, s.tile = QSize(64, 64), s.compression = COMPRESSION_ADOBE_DEFLATE;
    const QString path = dir.filePath("tiles.tif");
    ASSERT_TRUE(WriteSamplesTiff(path, size, s, Wave8));
    // The second tile's compressed data made no such data from its start.
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r");
    ASSERT_NE(tiff, nullptr);
    const uint64_t second = TIFFGetStrileOffset(tiff, 1);
    TIFFClose(tiff);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(qint64(second)));
    ASSERT_EQ(file.write(QByteArray(4, '\xFF')), 4);
    file.close();
    const PictureLoad load = LoadPictureFile(path);
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    EXPECT_TRUE(load.damaged);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb expected = x >= 64 ? 0xFFFFFFu : uint32_t(Wave8(0, x, y)) * 0x010101u;
            ASSERT_EQ(load.picture->rgb(x, y) & 0xFFFFFFu, expected) << x << "," << y;
        }
}

// The samples of a YCbCr picture whose colour is subsampled: brightness
// (0) of every pixel, and the colour differences (1 and 2) of each block.
double Brightness(int x, int y) { return (x * 7 + y * 3) % 256; }
double ColourDifference(int c, int x, int y) { return c == 1 ? 64 + (x * 5 + y) % 128 : 64 + (x + y * 9) % 128; }

// Writes an 8-bit YCbCr TIFF of `size`, stored as it is, its colour
// subsampled in blocks of `block` pixels (across, down), in strips of 16
// rows or in tiles of 64 x 64 pixels: each block holds its pixels'
// brightness (past the picture's edge, the edge's) and the mean of their
// colour differences, cut to a whole level.
bool WriteSubsampledTiff(const QString& path, QSize size, QSize block, bool tiled) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return false;
    const int w = size.width(), h = size.height(), across = block.width(), down = block.height();
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, across, down);
    constexpr int kTile = 64, kStrip = 16;
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, kStrip);
    }
    // A piece at (x0, y0) of `cols` x `rows` pixels, a row of blocks at a time.
    const auto piece = [&](int x0, int y0, int cols, int rows) {
        std::vector<uchar> data;
        for (int by = 0; by < rows; by += down)
            for (int bx = 0; bx < cols; bx += across) {
                double cb = 0, cr = 0;
                for (int j = 0; j < down; ++j)
                    for (int i = 0; i < across; ++i) {
                        const int x = std::min(x0 + bx + i, w - 1), y = std::min(y0 + by + j, h - 1);
                        data.push_back(uchar(Brightness(x, y)));
                        cb += ColourDifference(1, x, y), cr += ColourDifference(2, x, y);
                    }
                data.push_back(uchar(cb / (across * down)));
                data.push_back(uchar(cr / (across * down)));
            }
        return data;
    };
    bool ok = true;
    for (int y = 0; y < h; y += tiled ? kTile : kStrip)
        for (int x = 0; x < (tiled ? w : 1); x += kTile) {
            std::vector<uchar> data = tiled ? piece(x, y, kTile, kTile) : piece(0, y, w, std::min(kStrip, h - y));
            const tmsize_t written = tiled ? TIFFWriteRawTile(tiff, TIFFComputeTile(tiff, uint32_t(x), uint32_t(y), 0, 0), data.data(),
                                                               tmsize_t(data.size()))
                                           : TIFFWriteRawStrip(tiff, uint32_t(y / kStrip), data.data(), tmsize_t(data.size()));
            ok = ok && written == tmsize_t(data.size());
        }
    TIFFClose(tiff);
    if (ok) fixture::KeepWrittenFile(path);
    return ok;
}

// An uncompressed YCbCr TIFF of colour subsampled in blocks, in strips of
// 16 rows over a width no whole number of blocks (the last block of a row
// reaching past the picture) and in 64 x 64 tiles of every subsampling,
// opens whole, with no message, every pixel its brightness with its
// block's colour, the same whatever new memory holds.
TEST(PictureFile, SubsampledYCbCrTiffOpensWholeWithEachBlocksColour) {
    QTemporaryDir dir;
    const struct {
        QSize size, block;
        bool tiled;
    } cases[] = {
        {QSize(33, 32), QSize(4, 4), false}, {QSize(1001, 37), QSize(4, 4), false}, {QSize(35, 31), QSize(2, 2), false},
        {QSize(101, 99), QSize(2, 2), true}, {QSize(101, 99), QSize(2, 1), true},   {QSize(101, 99), QSize(4, 1), true},
        {QSize(101, 99), QSize(4, 2), true}, {QSize(101, 99), QSize(4, 4), true},   {QSize(101, 99), QSize(1, 2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width()) + " x " + std::to_string(c.size.height()) + ", blocks of " +
                     std::to_string(c.block.width()) + " x " + std::to_string(c.block.height()) + (c.tiled ? ", tiled" : ", strips"));
        const QString path = dir.filePath("ycbcr.tif");
        ASSERT_TRUE(WriteSubsampledTiff(path, c.size, c.block, c.tiled));
        const PictureLoad load = test::LoadedTheSameUnderTwoFills(path);
        ASSERT_TRUE(load.picture) << load.error.toStdString();
        EXPECT_TRUE(load.error.isEmpty());
        EXPECT_FALSE(load.damaged);
        const Picture& picture = *load.picture;
        ASSERT_EQ(QSize(picture.width(), picture.height()), c.size);
        const TiffShape shape = Shape(8, SAMPLEFORMAT_UINT, 3, PHOTOMETRIC_YCBCR, false);
        int wrong = 0;
        for (int y = 0; y < c.size.height(); ++y)
            for (int x = 0; x < c.size.width(); ++x) {
                // The block's colour as the writer stored it.
                const int bx = x / c.block.width() * c.block.width(), by = y / c.block.height() * c.block.height();
                const SampleValues value = [&](int k, int, int) {
                    if (k == 0) return Brightness(x, y);
                    double sum = 0;
                    for (int j = 0; j < c.block.height(); ++j)
                        for (int i = 0; i < c.block.width(); ++i)
                            sum += ColourDifference(k, std::min(bx + i, c.size.width() - 1), std::min(by + j, c.size.height() - 1));
                    return std::floor(sum / (c.block.width() * c.block.height()));
                };
                const QRgb expected = ExpectedPixel(shape, value, x, y, 0, 0), got = picture.rgb(x, y);
                const int off = std::max({std::abs(qRed(got) - qRed(expected)), std::abs(qGreen(got) - qGreen(expected)),
                                          std::abs(qBlue(got) - qBlue(expected))});
                if (off > 1 && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " for " << (expected & 0xFFFFFFu);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// ---- 16-bit rows and CIELab ----

// Every 16-bit value, in each kind of row the vectors narrow (grey, grey
// with alpha, RGB, RGBA; in the machine's byte order or high byte first;
// grey turned over or not), becomes its nearest level, in rows of every
// length up to a few vectors and one of every value: no pixel past the
// row is written.
TEST(PictureRows, Every16BitSampleNarrowsToItsNearestLevel) {
    std::vector<int> lengths;
    for (int cols = 0; cols <= 70; ++cols) lengths.push_back(cols);
    lengths.push_back(65536 + 13);
    for (const int samples : {1, 2, 3, 4})
        for (const bool stored : {false, true})
            for (const bool whiteIsZero : {false, true}) {
                if (whiteIsZero && (stored || samples > 2)) continue;
                SCOPED_TRACE(std::to_string(samples) + " samples" + (stored ? ", high byte first" : "") +
                             (whiteIsZero ? ", white is zero" : ""));
                for (const int cols : lengths) {
                    const auto sample = [samples](int x, int c) { return uint16_t((x * (2 * c + 1) + c * 12345) % 65536); };
                    std::vector<uint16_t> native(size_t(cols) * size_t(samples));
                    std::vector<uint8_t> highFirst(native.size() * 2);
                    for (int x = 0; x < cols; ++x)
                        for (int c = 0; c < samples; ++c) {
                            const uint16_t v = sample(x, c);
                            const size_t i = size_t(x) * size_t(samples) + size_t(c);
                            native[i] = v;
                            highFirst[2 * i] = uint8_t(v >> 8), highFirst[2 * i + 1] = uint8_t(v);
                        }
                    std::vector<uint32_t> pixels(size_t(cols) + 1, 0x12345678u);
                    if (stored) NarrowStored16Row(highFirst.data(), pixels.data(), cols, samples);
                    else Narrow16Row(native.data(), pixels.data(), cols, samples, whiteIsZero);
                    int wrong = 0;
                    for (int x = 0; x < cols; ++x) {
                        const auto level = [&](int c) { return Level16(sample(x, c)); };
                        const uint32_t grey = whiteIsZero ? 255 - level(0) : level(0);
                        const uint32_t colour = samples < 3 ? grey * 0x010101u : level(0) << 16 | level(1) << 8 | level(2);
                        const uint32_t alpha = samples == 2 ? level(1) : samples == 4 ? level(3) : 255;
                        const uint32_t expected = alpha << 24 | colour;
                        if (pixels[size_t(x)] != expected && ++wrong <= 3)
                            ADD_FAILURE() << cols << " pixels, pixel " << x << ": " << std::hex << pixels[size_t(x)] << " for " << expected;
                    }
                    EXPECT_EQ(wrong, 0);
                    EXPECT_EQ(pixels[size_t(cols)], 0x12345678u) << cols << " pixels";
                }
            }
}

// CIELab samples of a test picture: every lightness, in 8 or 16 bits,
// beside a and b that sweep most of their range (as TIFF stores them: L
// over the sample's range, a and b signed, in 16-bit steps of 1/256).
struct LabSamples {
    double lightness, a, b;  // L 0..100
};
LabSamples LabAt(int bits, int x, int y) {
    const int a = (x * 37 + y * 11) % 240 - 120, b = (x * 13 + y * 71) % 240 - 120;
    if (bits == 8) return {(y * 16 + x % 16) * 100.0 / 255, double(a), double(b)};
    const int l = (y * 16 + x % 16) * 257 + x / 16 * 31;
    return {std::min(l, 65535) * 100.0 / 65535, a + (x % 7) / 8.0, b - (y % 5) / 4.0};
}

// Writes a 64 x 16 CIELab TIFF of LabAt's samples, its WhitePoint field
// `white` (x, y) where it has one.
bool WriteLabTiff(const QString& path, int bits, const float* white) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return false;
    const int width = 64, height = 16;
    tools::SetInterleavedPictureFields(tiff, uint32_t(width), uint32_t(height), bits, 3, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CIELAB);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 8u);
    if (white != nullptr) TIFFSetField(tiff, TIFFTAG_WHITEPOINT, white);
    std::vector<uchar> row(size_t(width) * 3 * size_t(bits / 8));
    bool written = true;
    for (int y = 0; y < height && written; ++y) {
        for (int x = 0; x < width; ++x) {
            const LabSamples s = LabAt(bits, x, y);
            if (bits == 8) {
                row[size_t(x) * 3] = uchar(std::lround(s.lightness * 255 / 100));
                row[size_t(x) * 3 + 1] = uchar(int8_t(s.a)), row[size_t(x) * 3 + 2] = uchar(int8_t(s.b));
            } else {
                const uint16_t v[3] = {uint16_t(std::lround(s.lightness * 65535 / 100)), uint16_t(int16_t(std::lround(s.a * 256))),
                                       uint16_t(int16_t(std::lround(s.b * 256)))};
                std::memcpy(row.data() + size_t(x) * 6, v, sizeof v);
            }
        }
        written = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
    }
    TIFFClose(tiff);
    return written;
}

// sRGB's curve for a linear channel, held to 0..1, as an 8-bit level.
double SrgbLevel(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return 255 * (c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055);
}

// A CIELab colour of the white of chromaticity (wx, wy) as sRGB, by the
// textbook: XYZ from L, a and b relative to that white, then IEC 61966-2-1's
// matrix from XYZ to linear sRGB, whose white is D65, then sRGB's curve.
std::array<double, 3> LabAsSrgb(const LabSamples& s, double wx, double wy) {
    const double fy = (s.lightness + 16) / 116, fx = fy + s.a / 500, fz = fy - s.b / 200;
    const double delta = 6.0 / 29;
    const auto finv = [delta](double t) { return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29); };
    const double x = wx / wy * finv(fx), y = finv(fy), z = (1 - wx - wy) / wy * finv(fz);
    return {SrgbLevel(3.2406 * x - 1.5372 * y - 0.4986 * z), SrgbLevel(-0.9689 * x + 1.8758 * y + 0.0415 * z),
            SrgbLevel(0.0557 * x - 0.2040 * y + 1.0570 * z)};
}

// A CIELab TIFF whose WhitePoint field gives D65 (as some writers tag their
// Lab files) opens in the colours of its samples under that white, within
// 3 levels of each channel the textbook gives, in 8 and 16 bits; the same
// samples with no WhitePoint (D50) open in other colours.
TEST(PictureFile, CieLabTiffOpensInTheColoursOfItsWhitePoint) {
    QTemporaryDir dir;
    const float d65[2] = {0.3127f, 0.3290f};
    for (const int bits : {8, 16}) {
        SCOPED_TRACE(std::to_string(bits) + "-bit");
        const QString tagged = dir.filePath("d65.tif"), plain = dir.filePath("d50.tif");
        ASSERT_TRUE(WriteLabTiff(tagged, bits, d65));
        ASSERT_TRUE(WriteLabTiff(plain, bits, nullptr));
        const PictureLoad load = LoadPictureFile(tagged), d50 = LoadPictureFile(plain);
        ASSERT_TRUE(load.picture && d50.picture) << load.error.toStdString();
        const Picture& picture = *load.picture;
        int wrong = 0, apart = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const std::array<double, 3> expected = LabAsSrgb(LabAt(bits, x, y), double(d65[0]), double(d65[1]));
                const QRgb got = picture.rgb(x, y), other = d50.picture->rgb(x, y);
                const int channels[3] = {qRed(got), qGreen(got), qBlue(got)};
                double off = 0;
                for (int c = 0; c < 3; ++c) off = std::max(off, std::abs(channels[c] - expected[size_t(c)]));
                if (off > 3 && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " for " << expected[0] << ", "
                                  << expected[1] << ", " << expected[2];
                apart = std::max({apart, std::abs(qRed(got) - qRed(other)), std::abs(qBlue(got) - qBlue(other))});
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(apart, 20);
    }
}

// With no WhitePoint, every 8-bit lightness beside a sweep of a and b opens
// in exactly the colours of D50's formula: XYZ under D50, Bradford's
// transform to D65 and sRGB's matrix in one, then sRGB's curve, rounded.
TEST(PictureFile, CieLabTiffWithoutWhitePointOpensInD50sColours) {
    QTemporaryDir dir;
    const QString path = dir.filePath("d50.tif");
    ASSERT_TRUE(WriteLabTiff(path, 8, nullptr));
    const PictureLoad load = LoadPictureFile(path);
    ASSERT_TRUE(load.picture) << load.error.toStdString();
    const double toRgb[3][3] = {{3.1338561, -1.6168667, -0.4906146}, {-0.9787684, 1.9161415, 0.0334540}, {0.0719453, -0.2289914, 1.4052427}};
    int wrong = 0;
    for (int y = 0; y < load.picture->height(); ++y)
        for (int x = 0; x < load.picture->width(); ++x) {
            const LabSamples s = LabAt(8, x, y);
            const double fy = (std::lround(s.lightness * 255 / 100) * (100.0 / 255) + 16) / 116, fx = fy + s.a / 500, fz = fy - s.b / 200;
            const double delta = 6.0 / 29;
            const auto finv = [delta](double t) { return t > delta ? t * t * t : 3 * delta * delta * (t - 4.0 / 29); };
            const double xyz[3] = {0.96422 * finv(fx), finv(fy), 0.82521 * finv(fz)};
            uint32_t expected = 0;
            for (const auto& row : toRgb)
                expected = expected << 8 | uint32_t(SrgbLevel(row[0] * xyz[0] + row[1] * xyz[1] + row[2] * xyz[2]) + 0.5);
            const QRgb got = load.picture->rgb(x, y) & 0xFFFFFFu;
            if (got != expected && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " for " << expected;
        }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace pq
