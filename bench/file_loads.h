// A picture file opened whole as the program opens it (the structure walk,
// the choice of reader, the decode into the 32-bit picture), and its
// baseline: one plain read of the same file's bytes (plain_pass.h).
#pragma once

#include "plain_pass.h"
#include "platform/picture/loader.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

inline void OpenWhole(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) {
        const pq::PictureLoad load = pq::LoadPictureFile(path);
        if (!load.picture || load.damaged) return state.SkipWithError("the picture did not open whole");
        benchmark::DoNotOptimize(load.picture->rgb(load.picture->width() / 2, 7));
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

inline void ReadFilePlainly(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) return state.SkipWithError("the picture file could not be written");
    for (auto _ : state) benchmark::DoNotOptimize(PlainFileSum(path));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
