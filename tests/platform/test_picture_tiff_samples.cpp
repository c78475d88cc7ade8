// TIFF samples Qt's reader reads wrong or refuses, read by our own reader:
// colour planes stored apart, 32-bit integer and floating-point grey and
// colour, signed samples; and the samples no reader here reads right,
// refused naming what they are.
#include "platform/picture/layout.h"
#include "platform/picture/own_readers.h"
#include "platform/picture/finishing.h"
#include "platform/picture/picture.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <qfloat16.h>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <functional>
#include <limits>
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
    int rowsPerStrip = 4;
    int compression = COMPRESSION_NONE;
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
    } else {
        if (s.bits == 8) put(uint8_t(v));
        else if (s.bits == 16) put(uint16_t(v));
        else if (s.bits == 32) put(uint32_t(v));
        else if (s.bits == 64) put(uint64_t(v));  // other widths stay 0
    }
}

// Writes a TIFF of `size` in `shape` with libtiff, in strips or in tiles of
// 16 x 16 pixels (cut by the picture's right and lower edges).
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
        const uint16_t kinds[1] = {uint16_t(s.extra)};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, kinds);
    }
    const int planes = s.planar ? s.samples : 1, perPixel = s.planar ? 1 : s.samples;
    const size_t sampleBytes = 8;  // room for the widest
    bool ok = true;
    if (s.tiled) {
        constexpr int kTile = 16;
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
        std::vector<uchar> tile(size_t(kTile * kTile * perPixel) * sampleBytes);
        for (int p = 0; p < planes; ++p)
            for (int ty = 0; ty < size.height(); ty += kTile)
                for (int tx = 0; tx < size.width(); tx += kTile) {
                    std::fill(tile.begin(), tile.end(), uchar(0));
                    for (int y = ty; y < std::min(ty + kTile, size.height()); ++y)
                        for (int x = tx; x < std::min(tx + kTile, size.width()); ++x)
                            for (int k = 0; k < perPixel; ++k)
                                StoreSample(tile, size_t(((y - ty) * kTile + (x - tx)) * perPixel + k), s,
                                            value(s.planar ? p : k, x, y));
                    ok = ok && TIFFWriteTile(tiff, tile.data(), uint32_t(tx), uint32_t(ty), 0, uint16_t(p)) >= 0;
                }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, s.rowsPerStrip);
        std::vector<uchar> row(size_t(size.width() * perPixel) * sampleBytes);
        for (int p = 0; p < planes; ++p)
            for (int y = 0; y < size.height(); ++y) {
                for (int x = 0; x < size.width(); ++x)
                    for (int k = 0; k < perPixel; ++k) StoreSample(row, size_t(x * perPixel + k), s, value(s.planar ? p : k, x, y));
                ok = ok && TIFFWriteScanline(tiff, row.data(), uint32_t(y), uint16_t(p)) == 1;
            }
    }
    TIFFClose(tiff);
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
        SamplesCase{"int16 grey", Shape(16, 2, 1, 1, false), SmallSigned, Expect::Linear, 16}));

// Every 16-bit value in each channel.
double EveryValue(int c, int x, int y) { return double((y * 256 + x) * (2 * c + 1) % 65536); }

// A picture stored as chunky 16-bit RGB (read by Qt's reader) and the same
// stored in planes (read by ours) open with the same pixels, every 16-bit
// value narrowed alike; so do the same with alpha.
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
        EXPECT_FALSE(OwnTiffHeader(InspectLayout(chunkyPath)));
        const PictureLoad a = LoadPictureFile(chunkyPath), b = LoadPictureFile(planarPath);
        ASSERT_TRUE(a.picture && b.picture);
        EXPECT_EQ(a.picture->image(), b.picture->image()) << (alpha ? "with alpha" : "opaque");
        EXPECT_EQ(a.storedDepth, b.storedDepth);
    }
}

// The forms Qt's reader reads right stay with it.
TEST(PictureFile, TiffFormsQtReadsRightStayWithQt) {
    QTemporaryDir dir;
    const TiffShape shapes[] = {Shape(8, 1, 3, 2, false), Shape(8, 1, 3, 2, true), WithAlpha(Shape(8, 1, 4, 2, true)),
                                Shape(16, 1, 3, 2, false), WithAlpha(Shape(16, 1, 4, 2, false)),
                                Shape(16, 1, 1, 1, false), Shape(8, 1, 1, 1, true)};
    for (const TiffShape& s : shapes) {
        const QString path = dir.filePath("qt.tif");
        ASSERT_TRUE(WriteSamplesTiff(path, kSize, s, Wave8));
        EXPECT_FALSE(OwnTiffHeader(InspectLayout(path))) << s.bits << " bits, " << s.samples << " samples, planar " << s.planar;
        EXPECT_TRUE(LoadPictureFile(path).picture);
    }
}

// Overwrites the value of a one-value SHORT field of a little-endian TIFF's
// first directory.
void PatchShortField(QByteArray& file, int tag, quint16 value) {
    const quint32 directory = qFromLittleEndian<quint32>(file.constData() + 4);
    const quint16 count = qFromLittleEndian<quint16>(file.constData() + directory);
    for (quint16 k = 0; k < count; ++k) {
        char* entry = file.data() + directory + 2 + k * 12;
        if (qFromLittleEndian<quint16>(entry) == tag) qToLittleEndian<quint16>(value, entry + 8);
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
    const Refused cases[] = {
        {Shape(64, 3, 1, 1, false), 0, refusal("64-bit floating-point samples")},
        {Shape(64, 3, 3, 2, true), 0, refusal("64-bit floating-point samples")},
        {Shape(64, 1, 1, 1, false), 0, refusal("64-bit integer samples")},
        {Shape(64, 1, 1, 1, false), SAMPLEFORMAT_COMPLEXIEEEFP, refusal("64-bit complex floating-point samples")},
        {Shape(16, 1, 1, 1, false), 9, refusal("samples of a kind not known (SampleFormat 9)")},
        {Shape(12, 1, 1, 1, false), 0, refusal("12-bit integer samples")},
        {extras, 0, refusal("32-bit floating-point samples, 5 a pixel")},
        {Shape(32, 3, 4, 5, false), 0, refusal("32-bit floating-point samples of a colour kind not read here (Photometric 5)")},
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
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path : QString();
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

}  // namespace
}  // namespace pq
