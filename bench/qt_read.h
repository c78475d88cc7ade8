// Qt's image reader alone on a file, beside a benchmark of the program's
// own load of it: what the reading itself costs, with none of the checks.
#pragma once

#include <QImage>
#include <QImageReader>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>

inline void QtReadAlone(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    int64_t bytes = 0;
    for (auto _ : state) {
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) return state.SkipWithError("Qt's reader did not read the picture");
        benchmark::DoNotOptimize(image.constBits());
        bytes = image.sizeInBytes();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
