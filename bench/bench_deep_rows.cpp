// Opening 16-bit PNG and PNM pictures, 8000 x 8000 pixels, whose rows our
// own readers narrow on vectors: a PNG of RGBA and one of grey with alpha
// (Deflate at its fastest level, as the decoding of any PNG costs), a PPM
// and a PGM of samples up to 65535. Each runs the whole load; its baseline
// reads the same file's bytes once (file_loads.h).
#include "file_loads.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kDeepSide = 8000;

QTemporaryDir& RowsDir() {
    static QTemporaryDir dir;
    return dir;
}

// A sample of channel c at (x, y): bands with a texture, every row apart.
uint16_t SampleAt(int x, int y, int c) { return uint16_t((x / 97 * 37 + y / 3 + c * 71) % 256 * 257 + (x * 7 + y * 3 + c) % 512); }

// The bytes of a row of `channels` samples, high byte first.
std::vector<uint8_t> StoredRow(int y, int channels) {
    std::vector<uint8_t> row(size_t(kDeepSide) * size_t(channels) * 2);
    for (int x = 0; x < kDeepSide; ++x)
        for (int c = 0; c < channels; ++c) {
            const uint16_t v = SampleAt(x, y, c);
            const size_t i = (size_t(x) * size_t(channels) + size_t(c)) * 2;
            row[i] = uint8_t(v >> 8), row[i + 1] = uint8_t(v);
        }
    return row;
}

QString WritePng(const QString& name, int colourType) {
    const QString path = RowsDir().filePath(name);
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (file == nullptr) return {};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return {};
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, kDeepSide, kDeepSide, 16, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 2;
    for (int y = 0; y < kDeepSide; ++y) png_write_row(png, StoredRow(y, channels).data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return path;
}

QString WritePnm(const QString& name, int channels) {
    const QString path = RowsDir().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QByteArray(channels == 3 ? "P6\n" : "P5\n") + QByteArray::number(kDeepSide) + ' ' + QByteArray::number(kDeepSide) + "\n65535\n");
    for (int y = 0; y < kDeepSide; ++y) {
        const std::vector<uint8_t> row = StoredRow(y, channels);
        if (file.write(reinterpret_cast<const char*>(row.data()), qint64(row.size())) != qint64(row.size())) return {};
    }
    return path;
}

QString RgbaPngFile() {
    static const QString path = WritePng(QStringLiteral("rgba16.png"), PNG_COLOR_TYPE_RGB_ALPHA);
    return path;
}
QString GreyAlphaPngFile() {
    static const QString path = WritePng(QStringLiteral("grey-alpha16.png"), PNG_COLOR_TYPE_GRAY_ALPHA);
    return path;
}
QString PpmFile() {
    static const QString path = WritePnm(QStringLiteral("rgb16.ppm"), 3);
    return path;
}
QString PgmFile() {
    static const QString path = WritePnm(QStringLiteral("grey16.pgm"), 1);
    return path;
}

}  // namespace

void BM_Rgba16PngOpened(benchmark::State& state) { OpenWhole(state, RgbaPngFile()); }
BENCHMARK(BM_Rgba16PngOpened)->Unit(benchmark::kMillisecond);
void BM_Rgba16PngOpened_Baseline(benchmark::State& state) { ReadFilePlainly(state, RgbaPngFile()); }
BENCHMARK(BM_Rgba16PngOpened_Baseline)->Unit(benchmark::kMillisecond);

void BM_GreyAlpha16PngOpened(benchmark::State& state) { OpenWhole(state, GreyAlphaPngFile()); }
BENCHMARK(BM_GreyAlpha16PngOpened)->Unit(benchmark::kMillisecond);
void BM_GreyAlpha16PngOpened_Baseline(benchmark::State& state) { ReadFilePlainly(state, GreyAlphaPngFile()); }
BENCHMARK(BM_GreyAlpha16PngOpened_Baseline)->Unit(benchmark::kMillisecond);

void BM_Rgb16PpmOpened(benchmark::State& state) { OpenWhole(state, PpmFile()); }
BENCHMARK(BM_Rgb16PpmOpened)->Unit(benchmark::kMillisecond);
void BM_Rgb16PpmOpened_Baseline(benchmark::State& state) { ReadFilePlainly(state, PpmFile()); }
BENCHMARK(BM_Rgb16PpmOpened_Baseline)->Unit(benchmark::kMillisecond);

void BM_Grey16PgmOpened(benchmark::State& state) { OpenWhole(state, PgmFile()); }
BENCHMARK(BM_Grey16PgmOpened)->Unit(benchmark::kMillisecond);
void BM_Grey16PgmOpened_Baseline(benchmark::State& state) { ReadFilePlainly(state, PgmFile()); }
BENCHMARK(BM_Grey16PgmOpened_Baseline)->Unit(benchmark::kMillisecond);
