// Opening a BMP of 8000 x 8000 RGB565 pixels (bit fields after a 40-byte
// header, as common tools write 16-bit BMPs), 128 MB on disk and 256 MB as
// a picture, whose 5- and 6-bit levels are spread over the whole range after
// Qt's reader decodes them. BM_Rgb565BmpDecoded runs the whole load (the
// structure walk, the decode and the spreading pass); its baseline reads
// every pixel of the same picture once (plain_pass.h). BM_Rgb565LevelsSpread
// runs the spreading pass alone over the picture as Qt's reader decodes it,
// against the same baseline. BM_A2Rgb10BmpDecoded opens a BMP of 8000 x
// 8000 10-10-10-2 fields (a 124-byte header with its alpha mask, 256 MB on
// disk), which our reader narrows to 8-bit levels, against the same
// baseline on its picture.
#include "plain_pass.h"
#include "platform/picture/channel_levels.h"
#include "platform/picture/loader.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFieldsSide = 8000;

QByteArray FieldsLe32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A file written once per run: a grey grid on white with bands of varied
// colour, in RGB565 pixels (`wide` false) or 10-10-10-2 ones.
QString WriteFieldsFile(const QString& p, bool wide) {
    QFile file(p);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    const int pixelBytes = wide ? 4 : 2;
    const quint32 rowBytes = kFieldsSide * pixelBytes;
    QByteArray dib = FieldsLe32(wide ? 124 : 40) + FieldsLe32(kFieldsSide) + FieldsLe32(kFieldsSide) +
                     QByteArray(wide ? "\x01\x00\x20\x00" : "\x01\x00\x10\x00", 4) + FieldsLe32(3) +
                     FieldsLe32(rowBytes * kFieldsSide) + FieldsLe32(2835) + FieldsLe32(2835) + FieldsLe32(0) + FieldsLe32(0);
    if (wide)
        dib += FieldsLe32(0x3FF00000) + FieldsLe32(0xFFC00) + FieldsLe32(0x3FF) + FieldsLe32(0xC0000000) +
               QByteArray(124 - 56, '\0');
    else
        dib += FieldsLe32(0xF800) + FieldsLe32(0x07E0) + FieldsLe32(0x001F);
    const quint32 offset = quint32(14 + dib.size());
    bool written = file.write("BM" + FieldsLe32(offset + rowBytes * kFieldsSide) + FieldsLe32(0) + FieldsLe32(offset) + dib) > 0;
    QByteArray row(int(rowBytes), '\0');
    for (int y = 0; y < kFieldsSide && written; ++y) {
        auto* p = reinterpret_cast<uchar*>(row.data());
        for (int x = 0; x < kFieldsSide; ++x, p += pixelBytes) {
            const bool grid = x % 500 < 2 || y % 500 < 2, band = x >= 3000 && x < 4000;
            if (wide) {
                quint32 v = 0xFFFFFFFFu;
                if (grid) v = 0xC0000000u | 0x300u << 20 | 0x300u << 10 | 0x300u;
                else if (band) v = 0xC0000000u | quint32(x * 7 + y * 3) % (1u << 30);
                qToLittleEndian(v, p);
            } else {
                quint16 v = 0xFFFF;
                if (grid) v = 0xC618;
                else if (band) v = quint16(x * 7 + y * 3);
                qToLittleEndian(v, p);
            }
        }
        written = file.write(row) == row.size();
    }
    return written ? p : QString();
}

QTemporaryDir& FieldsDir() {
    static QTemporaryDir dir;
    return dir;
}

QString FieldsFile() {
    static const QString path = WriteFieldsFile(FieldsDir().filePath(QStringLiteral("fields.bmp")), false);
    return path;
}

QString WideFieldsFile() {
    static const QString path = WriteFieldsFile(FieldsDir().filePath(QStringLiteral("wide-fields.bmp")), true);
    return path;
}

void Decoded(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    int64_t bytes = 0;
    for (auto _ : state) {
        const pq::PictureLoad load = pq::LoadPictureFile(path);
        if (!load.picture || load.damaged) return state.SkipWithError("the picture did not open whole");
        benchmark::DoNotOptimize(load.picture->rgb(3500, 7));
        bytes = PictureBytes(*load.picture);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void DecodedBaseline(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    const pq::PictureHandle picture = pq::LoadPictureFile(path).picture;
    if (!picture) return state.SkipWithError("the picture did not open");
    PlainPass(state, *picture);
}

void BM_Rgb565BmpDecoded(benchmark::State& state) { Decoded(state, FieldsFile()); }
BENCHMARK(BM_Rgb565BmpDecoded)->Unit(benchmark::kMillisecond);

void BM_Rgb565BmpDecoded_Baseline(benchmark::State& state) { DecodedBaseline(state, FieldsFile()); }
BENCHMARK(BM_Rgb565BmpDecoded_Baseline)->Unit(benchmark::kMillisecond);

void BM_A2Rgb10BmpDecoded(benchmark::State& state) { Decoded(state, WideFieldsFile()); }
BENCHMARK(BM_A2Rgb10BmpDecoded)->Unit(benchmark::kMillisecond);

void BM_A2Rgb10BmpDecoded_Baseline(benchmark::State& state) { DecodedBaseline(state, WideFieldsFile()); }
BENCHMARK(BM_A2Rgb10BmpDecoded_Baseline)->Unit(benchmark::kMillisecond);

void BM_Rgb565LevelsSpread(benchmark::State& state) {
    const QString path = FieldsFile();
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    QImageReader::setAllocationLimit(0);  // as the loader does
    QImage image = QImageReader(path).read();
    if (image.isNull()) return state.SkipWithError("the picture did not open");
    for (auto _ : state) {
        pq::decode::SpreadChannelLevels(image, {5, 6, 5, 0});
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(image.sizeInBytes()));
}
BENCHMARK(BM_Rgb565LevelsSpread)->Unit(benchmark::kMillisecond);

void BM_Rgb565LevelsSpread_Baseline(benchmark::State& state) {
    const QString path = FieldsFile();
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    const pq::PictureHandle picture = pq::LoadPictureFile(path).picture;
    if (!picture) return state.SkipWithError("the picture did not open");
    PlainPass(state, *picture);
}
BENCHMARK(BM_Rgb565LevelsSpread_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
