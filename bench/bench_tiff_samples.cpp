// Opening the TIFF samples our own reader reads: an 8000 x 8000 picture of
// 16-bit RGB with its colour planes stored apart (384 MB, strips of 8 KB as
// libtiff writes them by default), and the same size in 32-bit floating-
// point grey (256 MB, read twice: once for the range of its values, once to
// map them). Each runs the whole load (the structure walk, the choice of
// reader, the decode into the 32-bit picture); its baseline reads the same
// file's bytes once (plain_pass.h).
#include "plain_pass.h"
#include "platform/picture/loader.h"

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

void OpenWhole(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) {
        const pq::PictureLoad load = pq::LoadPictureFile(path);
        if (!load.picture || load.damaged) return state.SkipWithError("the picture did not open whole");
        benchmark::DoNotOptimize(load.picture->rgb(4000, 7));
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void ReadFilePlainly(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) benchmark::DoNotOptimize(PlainFileSum(path));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_TiffPlanar16Decoded(benchmark::State& state) { OpenWhole(state, PlanarFile()); }
BENCHMARK(BM_TiffPlanar16Decoded)->Unit(benchmark::kMillisecond);
void BM_TiffPlanar16Decoded_Baseline(benchmark::State& state) { ReadFilePlainly(state, PlanarFile()); }
BENCHMARK(BM_TiffPlanar16Decoded_Baseline)->Unit(benchmark::kMillisecond);

void BM_TiffFloatGreyDecoded(benchmark::State& state) { OpenWhole(state, FloatGreyFile()); }
BENCHMARK(BM_TiffFloatGreyDecoded)->Unit(benchmark::kMillisecond);
void BM_TiffFloatGreyDecoded_Baseline(benchmark::State& state) { ReadFilePlainly(state, FloatGreyFile()); }
BENCHMARK(BM_TiffFloatGreyDecoded_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
