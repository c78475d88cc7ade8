// Opening an RLE8 BMP of 8000 x 8000 pixels (256 MB as a picture): a grey
// grid on white in long runs, with a band of varied indices in absolute
// runs, as a drawing with a photograph pasted in codes. BM_Rle8BmpDecoded
// runs the whole load (the structure walk counting the codes, our reader
// writing them); its baseline reads every pixel of the same picture once
// (plain_pass.h). BM_Rle8BmpQtRead is Qt's reader alone on the same file,
// the reader that read it before ours.
#include "file_loads.h"
#include "plain_pass.h"
#include "qt_read.h"
#include "platform/picture/loader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRunsSide = 8000;

QByteArray RunsLe32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The codes of one row, bottom row first: white (index 255) and the grid's
// grey (index 128) in runs of up to 255, the band from 3000 to 4000 in
// absolute runs of 250 indices.
QByteArray RowCodes(int y) {
    QByteArray codes;
    const auto run = [&](int n, int index) {
        for (; n > 0; n -= 255) codes += QByteArray(1, char(std::min(n, 255))) + char(index);
    };
    const bool gridRow = y % 500 < 2;
    int x = 0;
    while (x < kRunsSide) {
        if (x >= 3000 && x < 4000 && !gridRow) {
            codes += QByteArray(1, '\0') + char(250);
            for (int k = 0; k < 250; ++k) codes += char((x + k) * 7 + y * 3);
            x += 250;
            continue;
        }
        const int limit = x < 3000 ? 3000 : kRunsSide;
        const bool grey = gridRow || x % 500 < 2;
        const int end = gridRow ? limit : grey ? x - x % 500 + 2 : std::min(x - x % 500 + 500, limit);
        run(end - x, grey ? 128 : 255);
        x = end;
    }
    return codes + QByteArray(2, '\0');
}

QString WriteRunsFile(const QString& p) {
    QFile file(p);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    QByteArray codes;
    for (int y = 0; y < kRunsSide; ++y) codes += RowCodes(y);
    codes.chop(2);
    codes += QByteArray("\0\1", 2);
    QByteArray palette;
    for (int i = 0; i < 256; ++i) palette += RunsLe32(i == 255 ? 0xFFFFFFu : quint32(i * 0x010101u) ^ quint32(i << 16 & 0xFF0000));
    const QByteArray dib = RunsLe32(40) + RunsLe32(kRunsSide) + RunsLe32(kRunsSide) + QByteArray("\x01\x00\x08\x00", 4) +
                           RunsLe32(1) + RunsLe32(quint32(codes.size())) + RunsLe32(2835) + RunsLe32(2835) + RunsLe32(256) +
                           RunsLe32(0);
    const quint32 offset = quint32(14 + dib.size() + palette.size());
    const QByteArray head = "BM" + RunsLe32(offset + quint32(codes.size())) + RunsLe32(0) + RunsLe32(offset) + dib + palette;
    return file.write(head + codes) == head.size() + codes.size() ? p : QString();
}

QString RunsFile() {
    static QTemporaryDir dir;
    static const QString path = WriteRunsFile(dir.filePath(QStringLiteral("runs.bmp")));
    return path;
}

void BM_Rle8BmpDecoded(benchmark::State& state) { OpenWhole(state, RunsFile()); }
BENCHMARK(BM_Rle8BmpDecoded)->Unit(benchmark::kMillisecond);

void BM_Rle8BmpDecoded_Baseline(benchmark::State& state) {
    const QString path = RunsFile();
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    const pq::PictureHandle picture = pq::LoadPictureFile(path).picture;
    if (!picture) return state.SkipWithError("the picture did not open");
    PlainPass(state, *picture);
}
BENCHMARK(BM_Rle8BmpDecoded_Baseline)->Unit(benchmark::kMillisecond);

void BM_Rle8BmpQtRead(benchmark::State& state) {
    QImageReader::setAllocationLimit(0);  // as the loader does
    QtReadAlone(state, RunsFile());
}
BENCHMARK(BM_Rle8BmpQtRead)->Unit(benchmark::kMillisecond);

}  // namespace
