// The limit every pixel benchmark is measured against: one plain read of
// every pixel of the same picture, in the same run.
#pragma once

#include "platform/picture.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

inline int64_t PictureBytes(const pq::Picture& picture) { return int64_t(picture.width()) * picture.height() * 4; }

inline void PlainPass(benchmark::State& state, const pq::Picture& picture) {
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int y = 0; y < picture.height(); ++y) {
            const uint32_t* line = picture.scanLine(y);
            for (int x = 0; x < picture.width(); ++x) sum += line[x];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * PictureBytes(picture));
}

// One plain read of the pixels of boxes (edges included), box after box,
// row after row: the limit of a pass over the same boxes.
template <class Box>
uint64_t PlainBoxesSum(const pq::Picture& picture, const std::vector<Box>& boxes) {
    uint64_t sum = 0;
    for (const Box& b : boxes)
        for (int y = b.top; y <= b.bottom; ++y) {
            const uint32_t* line = picture.scanLine(y);
            for (int x = b.left; x <= b.right; ++x) sum += line[x];
        }
    return sum;
}
