// Opening a run-length coded TGA of 32000 x 32000 pixels (24-bit colour,
// rows from the bottom, as common tools write it): a white graph sheet with
// grid lines, diagonal strokes and a band of varied colour (raw packets),
// about 140 MB on disk and 4 GB as a picture. BM_TgaRunsDecoded runs the
// whole load (the structure walk, then the decode into the 32-bit
// picture); its baseline reads every pixel of the same picture once
// (plain_pass.h).
#include "plain_pass.h"
#include "platform/picture/loader.h"
#include "tga_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTgaSide = 32000;

// One row of the sheet as its file stores it: blue, green, red a pixel.
QByteArray SheetRow(int y) {
    QByteArray row(kTgaSide * 3, '\xFF');
    char* p = row.data();
    for (int x = 0; x < kTgaSide; ++x, p += 3) {
        if (x % 1000 < 2 || y % 1000 < 2) {
            p[0] = p[1] = p[2] = char(0xC0);
        } else if ((x + y) % 8000 < 4) {
            p[0] = p[1] = p[2] = 0;
        } else if (x >= 20000 && x < 21000) {
            p[0] = char(x * 7 + y * 3);
            p[1] = char(x ^ y);
            p[2] = char(x * 13);
        }
    }
    return row;
}

// The file, written once per run.
QString SheetFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("sheet.tga"));
        QFile file(p);
        if (!file.open(QIODevice::WriteOnly)) return QString();
        pq::tga::Form form;
        form.runs = true;
        bool written = file.write(pq::tga::Header(kTgaSide, kTgaSide, form, {})) > 0;
        for (int r = 0; r < kTgaSide && written; ++r) {
            const QByteArray packets = pq::tga::Packets(SheetRow(kTgaSide - 1 - r), 3);
            written = file.write(packets) == packets.size();
        }
        return written ? p : QString();
    }();
    return path;
}

void BM_TgaRunsDecoded(benchmark::State& state) {
    const QString path = SheetFile();
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    int64_t bytes = 0;
    for (auto _ : state) {
        const pq::PictureLoad load = pq::LoadPictureFile(path);
        if (!load.picture || load.damaged) return state.SkipWithError("the picture did not open whole");
        benchmark::DoNotOptimize(load.picture->rgb(20500, 7));
        bytes = PictureBytes(*load.picture);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_TgaRunsDecoded)->Unit(benchmark::kMillisecond);

void BM_TgaRunsDecoded_Baseline(benchmark::State& state) {
    const QString path = SheetFile();
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    const pq::PictureHandle picture = pq::LoadPictureFile(path).picture;
    if (!picture) return state.SkipWithError("the picture did not open");
    PlainPass(state, *picture);
}
BENCHMARK(BM_TgaRunsDecoded_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
