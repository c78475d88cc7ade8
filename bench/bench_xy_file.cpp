// Reading a 60 MB data file of each shape from disk, as File > Open (x,y)
// Data reads it: the lines, then the numbers. The baseline reads the same
// file's bytes once and counts its line ends (plain_pass.h), so the ratio is
// what the whole reader costs beside one pass over the bytes.
#include "dataset/xy_reader.h"
#include "plain_pass.h"
#include "platform/text_file.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

constexpr qsizetype kFileBytes = 60 * 1000 * 1000;

enum Shape { OneLongNumber, LongPair, ShortPairs, EmptyLines, kShapes };

QByteArray Contents(Shape shape) {
    QByteArray bytes;
    bytes.reserve(kFileBytes + 16);
    switch (shape) {
    case OneLongNumber:  // refused: no pair
        bytes = "1.";
        bytes.append(kFileBytes - 2, '7');
        break;
    case LongPair:  // refused: beyond the single's range
        bytes.append(kFileBytes / 2, '3');
        bytes.append('\t');
        bytes.append(kFileBytes / 2, '4');
        break;
    case ShortPairs:  // refused: more points than the limit
        while (bytes.size() < kFileBytes) bytes.append("12.5\t-0.25\r\n");
        break;
    case EmptyLines:  // refused: no points
        bytes.append(kFileBytes, '\n');
        break;
    case kShapes: break;
    }
    bytes.truncate(kFileBytes);
    return bytes;
}

// The file of a shape, written once per run.
QString FileOf(Shape shape) {
    static QTemporaryDir dir;
    static QString paths[kShapes];
    if (paths[shape].isEmpty()) {
        paths[shape] = dir.filePath(QStringLiteral("shape%1.txt").arg(int(shape)));
        QFile file(paths[shape]);
        if (!file.open(QIODevice::WriteOnly) || file.write(Contents(shape)) != kFileBytes) paths[shape].clear();
    }
    return paths[shape];
}

void BM_ReadXyFile(benchmark::State& state) {
    const QString path = FileOf(Shape(state.range(0)));
    if (path.isEmpty()) return state.SkipWithError("the data file could not be written");
    for (auto _ : state) {
        const pq::NumberedTextRead text = pq::ReadNonEmptyTextLines(path);
        const pq::XyReadResult read = pq::ParseXyLines(text.text, 0, 30000);
        benchmark::DoNotOptimize(read.status);
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_ReadXyFile)->DenseRange(0, kShapes - 1)->Unit(benchmark::kMillisecond);

void BM_ReadXyFile_Baseline(benchmark::State& state) {
    const QString path = FileOf(Shape(state.range(0)));
    if (path.isEmpty()) return state.SkipWithError("the data file could not be written");
    for (auto _ : state) benchmark::DoNotOptimize(PlainLineEnds(path));
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(BM_ReadXyFile_Baseline)->DenseRange(0, kShapes - 1)->Unit(benchmark::kMillisecond);

}  // namespace
