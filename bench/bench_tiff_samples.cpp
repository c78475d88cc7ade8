// Opening the TIFF samples our own reader reads: an 8000 x 8000 picture of
// 16-bit RGB with its colour planes stored apart (384 MB, strips of 8 KB as
// libtiff writes them by default), and the same size in 32-bit floating-
// point grey (256 MB, read twice: once for the range of its values, once to
// map them). Each runs the whole load (the structure walk, the choice of
// reader, the decode into the 32-bit picture); its baseline reads the same
// file's bytes once (plain_pass.h).
// The forms Qt's reader and libtiff's conversion read, Deflate-coded as
// libtiff writes them: BM_TiffRgb16Opened, 8000 x 8000 pixels of 16-bit RGB
// in one plane (Qt's reader, decoding into the picture it is handed), and
// BM_TiffDeflateRgbOpened, 8-bit RGB (libtiff's conversion, a strip at a
// time). BM_DamagedRgb16TiffRefused opens 16-bit RGB of 4000 x 4000 pixels
// whose second strip does not decode, and is refused; its baseline is the
// plain refusal of the same file in 8-bit RGB. The forms read before by
// Qt's reader, 8000 x 8000 pixels each: BM_TiffLzwGreyOpened (8-bit grey,
// LZW strips), BM_TiffGreyTilesOpened (8-bit grey, Deflate tiles of 256
// pixels a side), BM_TiffMultiPageOpened (the first of two pages of 8-bit
// grey, LZW strips) and BM_TiffPredictorRgb16Opened (16-bit RGB, Deflate
// with the horizontal predictor). BM_TiffNarrowPiecesDecodedTwice opens a
// narrow picture of 500 x 16000 pixels of 8-bit RGB in planes, LZW strips
// of one row (48000 pieces), with every piece decoded a second time on the
// file opened again, as pieces whose decoder warned are; its baseline
// opens the same file with each piece decoded once.
#include "file_loads.h"
#include "plain_pass.h"
#include "tiff_fields.h"
#include "platform/picture/loader.h"
#include "platform/picture/tiff_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kTiffSide = 8000;

// Writes the picture: `planar` 16-bit RGB, or float grey.
QString WriteSamplesFile(const QString& name, bool planar) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(kTiffSide));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(kTiffSide));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, planar ? 16 : 32);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, planar ? 3 : 1);
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, planar ? SAMPLEFORMAT_UINT : SAMPLEFORMAT_IEEEFP);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, planar ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, planar ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<uint16_t> wide(kTiffSide);
    std::vector<float> grey(kTiffSide);
    bool written = true;
    for (int plane = 0; plane < (planar ? 3 : 1) && written; ++plane)
        for (int y = 0; y < kTiffSide && written; ++y) {
            void* row = nullptr;
            if (planar) {
                for (int x = 0; x < kTiffSide; ++x) wide[size_t(x)] = uint16_t(x * 8 + y * 3 + plane * 20000);
                row = wide.data();
            } else {
                for (int x = 0; x < kTiffSide; ++x) grey[size_t(x)] = (x / 40 % 7) * 1000.25f + float(y % 100);
                row = grey.data();
            }
            written = TIFFWriteScanline(tiff, row, uint32_t(y), uint16_t(plane)) == 1;
        }
    TIFFClose(tiff);
    return written ? path : QString();
}

QString PlanarFile() {
    static const QString path = WriteSamplesFile(QStringLiteral("planar16.tif"), true);
    return path;
}
QString FloatGreyFile() {
    static const QString path = WriteSamplesFile(QStringLiteral("float-grey.tif"), false);
    return path;
}

// Writes a picture of `side` x `side` pixels of `bits`-bit RGB in one
// plane, Deflate-coded; with `damaged`, Zstandard-coded in strips of 100
// rows, its first strip black and every other 20 bytes that do not decode.
QString WriteRgbFile(const QString& name, int side, int bits, bool damaged) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(side));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(side));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, damaged ? COMPRESSION_ZSTD : COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, damaged ? 100 : TIFFDefaultStripSize(tiff, 0));
    const size_t rowBytes = size_t(side) * 3 * size_t(bits / 8);
    std::vector<uchar> row(rowBytes);
    bool written = true;
    if (damaged) {
        std::vector<uchar> zeros(rowBytes * 100, 0);
        written = TIFFWriteEncodedStrip(tiff, 0, zeros.data(), tmsize_t(zeros.size())) >= 0;
        uint32_t noise = 12345;
        for (uint32_t strip = 1; strip < TIFFNumberOfStrips(tiff) && written; ++strip) {
            uchar bytes[20];
            for (uchar& b : bytes) b = uchar((noise = noise * 1103515245u + 12345u) >> 24);
            written = TIFFWriteRawStrip(tiff, strip, bytes, sizeof bytes) >= 0;
        }
    }
    for (int y = 0; y < side && written && !damaged; ++y) {
        for (size_t k = 0; k < rowBytes; ++k) row[k] = uchar((k / 5 + size_t(y) / 3 + (k * size_t(y)) % 7) & 0xFF);
        written = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) == 1;
    }
    TIFFClose(tiff);
    return written ? path : QString();
}

QString Rgb16File() {
    static const QString path = WriteRgbFile(QStringLiteral("rgb16.tif"), kTiffSide, 16, false);
    return path;
}
QString DeflateRgbFile() {
    static const QString path = WriteRgbFile(QStringLiteral("rgb8.tif"), kTiffSide, 8, false);
    return path;
}

// What a form's file names beyond its samples: another Photometric than
// grey or RGB, its last sample the alpha, a WhitePoint of D65.
struct FormFields {
    int photometric = -1;
    bool alpha = false;
    bool d65 = false;
};

// Writes `pages` pictures of `side` x `side` pixels of `samples` samples of
// `bits` bits under `compression` (and `predictor`), in strips as libtiff
// writes them or in tiles of 256 pixels a side.
QString WriteFormFile(const QString& name, int bits, int samples, int compression, int predictor, bool tiled, int pages,
                      const FormFields& fields = {}) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) return {};
    const int side = kTiffSide;
    const size_t rowSamples = size_t(side) * size_t(samples);
    std::vector<uint16_t> wide(rowSamples);
    std::vector<uchar> narrow(rowSamples);
    bool written = true;
    for (int page = 0; page < pages && written; ++page) {
        pq::tools::SetInterleavedPictureFields(tiff, uint32_t(side), uint32_t(side), bits, samples, compression);
        if (predictor != PREDICTOR_NONE) TIFFSetField(tiff, TIFFTAG_PREDICTOR, predictor);
        if (fields.photometric >= 0) TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, fields.photometric);
        if (fields.alpha) {
            const uint16_t kinds[1] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, kinds);
        }
        if (fields.d65) {
            const float white[2] = {0.3127f, 0.3290f};
            TIFFSetField(tiff, TIFFTAG_WHITEPOINT, white);
        }
        const auto value = [page](size_t k, int y) { return (k / 5 + size_t(y) / 3 + (k * size_t(y)) % 7 + size_t(page) * 40) & 0xFFFF; };
        if (tiled) {
            constexpr int kTile = 256;
            TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile);
            TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
            std::vector<uchar> tile(size_t(kTile * kTile * samples * bits / 8));
            for (int ty = 0; ty < side && written; ty += kTile)
                for (int tx = 0; tx < side && written; tx += kTile) {
                    for (int y = 0; y < kTile; ++y)
                        for (size_t k = 0; k < size_t(kTile * samples); ++k) tile[size_t(y * kTile * samples) + k] = uchar(value(size_t(tx * samples) + k, ty + y));
                    written = TIFFWriteTile(tiff, tile.data(), uint32_t(tx), uint32_t(ty), 0, 0) >= 0;
                }
        } else {
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
            for (int y = 0; y < side && written; ++y) {
                void* row = nullptr;
                if (bits == 16) {
                    for (size_t k = 0; k < rowSamples; ++k) wide[k] = uint16_t(value(k, y) * 251);
                    row = wide.data();
                } else {
                    for (size_t k = 0; k < rowSamples; ++k) narrow[k] = uchar(value(k, y));
                    row = narrow.data();
                }
                written = TIFFWriteScanline(tiff, row, uint32_t(y), 0) == 1;
            }
        }
        written = written && TIFFWriteDirectory(tiff) != 0;
    }
    TIFFClose(tiff);
    return written ? path : QString();
}

QString LzwGreyFile() {
    static const QString path = WriteFormFile(QStringLiteral("grey-lzw.tif"), 8, 1, COMPRESSION_LZW, PREDICTOR_NONE, false, 1);
    return path;
}
QString GreyTilesFile() {
    static const QString path = WriteFormFile(QStringLiteral("grey-tiles.tif"), 8, 1, COMPRESSION_ADOBE_DEFLATE, PREDICTOR_NONE, true, 1);
    return path;
}
QString MultiPageFile() {
    static const QString path = WriteFormFile(QStringLiteral("pages.tif"), 8, 1, COMPRESSION_LZW, PREDICTOR_NONE, false, 2);
    return path;
}
QString PredictorRgb16File() {
    static const QString path =
        WriteFormFile(QStringLiteral("rgb16-predictor.tif"), 16, 3, COMPRESSION_ADOBE_DEFLATE, PREDICTOR_HORIZONTAL, false, 1);
    return path;
}

void Refused(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) {
        const pq::PictureLoad load = pq::LoadPictureFile(path);
        if (load.picture) return state.SkipWithError("the picture was not refused");
        benchmark::DoNotOptimize(load.error);
    }
}

void BM_TiffRgb16Opened(benchmark::State& state) { OpenWhole(state, Rgb16File()); }
BENCHMARK(BM_TiffRgb16Opened)->Unit(benchmark::kMillisecond);
void BM_TiffRgb16Opened_Baseline(benchmark::State& state) { ReadFilePlainly(state, Rgb16File()); }
BENCHMARK(BM_TiffRgb16Opened_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffDeflateRgbOpened(benchmark::State& state) { OpenWhole(state, DeflateRgbFile()); }
BENCHMARK(BM_TiffDeflateRgbOpened)->Unit(benchmark::kMillisecond);
void BM_TiffDeflateRgbOpened_Baseline(benchmark::State& state) { ReadFilePlainly(state, DeflateRgbFile()); }
BENCHMARK(BM_TiffDeflateRgbOpened_Baseline)->Unit(benchmark::kMillisecond);

void BM_DamagedRgb16TiffRefused(benchmark::State& state) {
    static const QString path = WriteRgbFile(QStringLiteral("damaged16.tif"), 4000, 16, true);
    Refused(state, path);
}
BENCHMARK(BM_DamagedRgb16TiffRefused)->Unit(benchmark::kMillisecond);
void BM_DamagedRgb16TiffRefused_Baseline(benchmark::State& state) {
    static const QString path = WriteRgbFile(QStringLiteral("damaged8.tif"), 4000, 8, true);
    Refused(state, path);
}
BENCHMARK(BM_DamagedRgb16TiffRefused_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffPlanar16Decoded(benchmark::State& state) { OpenWhole(state, PlanarFile()); }
BENCHMARK(BM_TiffPlanar16Decoded)->Unit(benchmark::kMillisecond);
void BM_TiffPlanar16Decoded_Baseline(benchmark::State& state) { ReadFilePlainly(state, PlanarFile()); }
BENCHMARK(BM_TiffPlanar16Decoded_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffFloatGreyDecoded(benchmark::State& state) { OpenWhole(state, FloatGreyFile()); }
BENCHMARK(BM_TiffFloatGreyDecoded)->Unit(benchmark::kMillisecond);
void BM_TiffFloatGreyDecoded_Baseline(benchmark::State& state) { ReadFilePlainly(state, FloatGreyFile()); }
BENCHMARK(BM_TiffFloatGreyDecoded_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace

void BM_TiffLzwGreyOpened(benchmark::State& state) { OpenWhole(state, LzwGreyFile()); }
BENCHMARK(BM_TiffLzwGreyOpened)->Unit(benchmark::kMillisecond);
void BM_TiffLzwGreyOpened_Baseline(benchmark::State& state) { ReadFilePlainly(state, LzwGreyFile()); }
BENCHMARK(BM_TiffLzwGreyOpened_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffGreyTilesOpened(benchmark::State& state) { OpenWhole(state, GreyTilesFile()); }
BENCHMARK(BM_TiffGreyTilesOpened)->Unit(benchmark::kMillisecond);
void BM_TiffGreyTilesOpened_Baseline(benchmark::State& state) { ReadFilePlainly(state, GreyTilesFile()); }
BENCHMARK(BM_TiffGreyTilesOpened_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffMultiPageOpened(benchmark::State& state) { OpenWhole(state, MultiPageFile()); }
BENCHMARK(BM_TiffMultiPageOpened)->Unit(benchmark::kMillisecond);
void BM_TiffMultiPageOpened_Baseline(benchmark::State& state) { ReadFilePlainly(state, MultiPageFile()); }
BENCHMARK(BM_TiffMultiPageOpened_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffPredictorRgb16Opened(benchmark::State& state) { OpenWhole(state, PredictorRgb16File()); }
BENCHMARK(BM_TiffPredictorRgb16Opened)->Unit(benchmark::kMillisecond);
void BM_TiffPredictorRgb16Opened_Baseline(benchmark::State& state) { ReadFilePlainly(state, PredictorRgb16File()); }
BENCHMARK(BM_TiffPredictorRgb16Opened_Baseline)->Unit(benchmark::kMillisecond);

// 16-bit rows of each kind, 8000 x 8000 pixels stored as they are (and
// RGB in PackBits runs), each narrowed on vectors: grey, grey with alpha
// and RGBA. CIELab: 8-bit samples of no WhitePoint (D50), and 16-bit ones
// of D65's. Each beside a plain read of the same file.
namespace {

QString Grey16File() {
    static const QString path = WriteFormFile(QStringLiteral("grey16.tif"), 16, 1, COMPRESSION_NONE, PREDICTOR_NONE, false, 1);
    return path;
}
QString GreyAlpha16File() {
    static const QString path =
        WriteFormFile(QStringLiteral("grey-alpha16.tif"), 16, 2, COMPRESSION_NONE, PREDICTOR_NONE, false, 1, {.alpha = true});
    return path;
}
QString Rgba16File() {
    static const QString path = WriteFormFile(QStringLiteral("rgba16.tif"), 16, 4, COMPRESSION_NONE, PREDICTOR_NONE, false, 1, {.alpha = true});
    return path;
}
QString PackBitsRgb16File() {
    static const QString path = WriteFormFile(QStringLiteral("rgb16-packbits.tif"), 16, 3, COMPRESSION_PACKBITS, PREDICTOR_NONE, false, 1);
    return path;
}
QString Lab8File() {
    static const QString path =
        WriteFormFile(QStringLiteral("lab8.tif"), 8, 3, COMPRESSION_NONE, PREDICTOR_NONE, false, 1, {.photometric = PHOTOMETRIC_CIELAB});
    return path;
}
QString Lab16D65File() {
    static const QString path = WriteFormFile(QStringLiteral("lab16-d65.tif"), 16, 3, COMPRESSION_NONE, PREDICTOR_NONE, false, 1,
                                              {.photometric = PHOTOMETRIC_CIELAB, .d65 = true});
    return path;
}

}  // namespace

void BM_TiffGrey16Opened(benchmark::State& state) { OpenWhole(state, Grey16File()); }
BENCHMARK(BM_TiffGrey16Opened)->Unit(benchmark::kMillisecond);
void BM_TiffGrey16Opened_Baseline(benchmark::State& state) { ReadFilePlainly(state, Grey16File()); }
BENCHMARK(BM_TiffGrey16Opened_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffGreyAlpha16Opened(benchmark::State& state) { OpenWhole(state, GreyAlpha16File()); }
BENCHMARK(BM_TiffGreyAlpha16Opened)->Unit(benchmark::kMillisecond);
void BM_TiffGreyAlpha16Opened_Baseline(benchmark::State& state) { ReadFilePlainly(state, GreyAlpha16File()); }
BENCHMARK(BM_TiffGreyAlpha16Opened_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffRgba16Opened(benchmark::State& state) { OpenWhole(state, Rgba16File()); }
BENCHMARK(BM_TiffRgba16Opened)->Unit(benchmark::kMillisecond);
void BM_TiffRgba16Opened_Baseline(benchmark::State& state) { ReadFilePlainly(state, Rgba16File()); }
BENCHMARK(BM_TiffRgba16Opened_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffPackBitsRgb16Opened(benchmark::State& state) { OpenWhole(state, PackBitsRgb16File()); }
BENCHMARK(BM_TiffPackBitsRgb16Opened)->Unit(benchmark::kMillisecond);
void BM_TiffPackBitsRgb16Opened_Baseline(benchmark::State& state) { ReadFilePlainly(state, PackBitsRgb16File()); }
BENCHMARK(BM_TiffPackBitsRgb16Opened_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffLab8Opened(benchmark::State& state) { OpenWhole(state, Lab8File()); }
BENCHMARK(BM_TiffLab8Opened)->Unit(benchmark::kMillisecond);
void BM_TiffLab8Opened_Baseline(benchmark::State& state) { ReadFilePlainly(state, Lab8File()); }
BENCHMARK(BM_TiffLab8Opened_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffLab16D65Opened(benchmark::State& state) { OpenWhole(state, Lab16D65File()); }
BENCHMARK(BM_TiffLab16D65Opened)->Unit(benchmark::kMillisecond);
void BM_TiffLab16D65Opened_Baseline(benchmark::State& state) { ReadFilePlainly(state, Lab16D65File()); }
BENCHMARK(BM_TiffLab16D65Opened_Baseline)->Unit(benchmark::kMillisecond);

namespace {

// 500 x 16000 pixels of 8-bit RGB in three planes, LZW strips of one row.
QString NarrowPlanarFile() {
    static const QString path = [] {
        static QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("narrow-planar.tif"));
        TIFF* tiff = TIFFOpen(QFile::encodeName(file).constData(), "w");
        if (tiff == nullptr) return QString();
        constexpr int kWidth = 500, kHeight = 16000;
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(kWidth));
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(kHeight));
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_SEPARATE);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
        std::vector<uchar> row(kWidth);
        bool written = true;
        for (int plane = 0; plane < 3 && written; ++plane)
            for (int y = 0; y < kHeight && written; ++y) {
                for (int x = 0; x < kWidth; ++x) row[size_t(x)] = uchar((x / 3 + y / 5 + plane * 70) & 0xFF);
                written = TIFFWriteScanline(tiff, row.data(), uint32_t(y), uint16_t(plane)) == 1;
            }
        TIFFClose(tiff);
        return written ? file : QString();
    }();
    return path;
}

}  // namespace

void BM_TiffNarrowPiecesDecodedTwice(benchmark::State& state) {
    pq::SetTiffPiecesDecodedTwice(true);
    OpenWhole(state, NarrowPlanarFile());
    pq::SetTiffPiecesDecodedTwice(false);
}
BENCHMARK(BM_TiffNarrowPiecesDecodedTwice)->Unit(benchmark::kMillisecond);
void BM_TiffNarrowPiecesDecodedTwice_Baseline(benchmark::State& state) { OpenWhole(state, NarrowPlanarFile()); }
BENCHMARK(BM_TiffNarrowPiecesDecodedTwice_Baseline)->Unit(benchmark::kMillisecond);
