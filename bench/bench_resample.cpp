// Sorting 30000 shuffled points by x and resampling 30000 points by cubic
// spline onto a grid of 30000, each beside a plain pass over the same arrays.
#include "graph/engine/order_by_x.h"
#include "graph/engine/resample.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int32_t kResamplePoints = 30000;

// Both vectors hold one element more than there are points, so index 0 is a zero filler and the
// last point sits at kResamplePoints.
struct ResampleColumns {
    std::vector<float> x, y;  // 1-based
};

// Built on the first call and then shared by BM_Sort and its baseline, so the cost of drawing the
// values stays out of later calls. The fixed seed gives both the same data.
const ResampleColumns& Shuffled() {
    static const ResampleColumns data = [] {
        ResampleColumns c;
        c.x.assign(kResamplePoints + 1, 0.0f);
        c.y.assign(kResamplePoints + 1, 0.0f);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> value(0.0f, 1000.0f);
        for (int32_t i = 1; i <= kResamplePoints; ++i) {
            c.x[size_t(i)] = value(random);
            // y keeps the point's place before sorting, which makes each pair identifiable
            // afterwards.
            c.y[size_t(i)] = float(i);
        }
        return c;
    }();
    return data;
}

const ResampleColumns& Curve() {
    static const ResampleColumns data = [] {
        ResampleColumns c;
        c.x.assign(kResamplePoints + 1, 0.0f);
        c.y.assign(kResamplePoints + 1, 0.0f);
        for (int32_t i = 1; i <= kResamplePoints; ++i) {
            // x rises steadily from 0.01 to about 300, so the spline gets its points already in
            // order; y swings between -50 and 50 over 60 radians, roughly nine and a half waves.
            c.x[size_t(i)] = float(i) * 0.01f;
            c.y[size_t(i)] = float(std::sin(i * 0.002) * 50.0);
        }
        return c;
    }();
    return data;
}

// The plain pass: copy both columns and read every value once.
void ResamplePlainPass(benchmark::State& state, const ResampleColumns& c) {
    std::vector<float> x(c.x.size()), y(c.y.size());
    for (auto _ : state) {
        x = c.x;
        y = c.y;
        float sum = 0.0f;
        for (int32_t i = 1; i <= kResamplePoints; ++i) sum += x[size_t(i)] + y[size_t(i)];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kResamplePoints);
}

void BM_Sort(benchmark::State& state) {
    const ResampleColumns& c = Shuffled();
    std::vector<float> x(c.x.size()), y(c.y.size());
    for (auto _ : state) {
        // The sort works in place, so the shuffled order must be restored on every pass; otherwise
        // later passes would time input that is already sorted. The baseline makes the same two
        // copies, so their cost shows on both sides.
        x = c.x;
        y = c.y;
        pq::OrderByX(x.data(), y.data(), kResamplePoints, 1);
        benchmark::DoNotOptimize(x.data());
    }
    state.SetItemsProcessed(state.iterations() * kResamplePoints);
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMicrosecond);

void BM_Sort_Baseline(benchmark::State& state) { ResamplePlainPass(state, Shuffled()); }
BENCHMARK(BM_Sort_Baseline)->Unit(benchmark::kMicrosecond);

void BM_SplineResample(benchmark::State& state) {
    const ResampleColumns& c = Curve();
    std::vector<float> gx(kResamplePoints + 1), gy(kResamplePoints + 1);
    // 30000 grid points span 29999 gaps: (300 - 0.01) / 29999 is about 0.01, so the grid runs from
    // the first x to the last, up to float rounding.
    const float lo = c.x[1], step = (c.x[kResamplePoints] - c.x[1]) / float(kResamplePoints - 1);
    for (auto _ : state) {
        pq::Resample(c.x.data(), c.y.data(), kResamplePoints, lo, step, kResamplePoints, 1, gx.data(), gy.data());
        benchmark::DoNotOptimize(gy.data());
    }
    state.SetItemsProcessed(state.iterations() * kResamplePoints);
}
BENCHMARK(BM_SplineResample)->Unit(benchmark::kMicrosecond);

void BM_SplineResample_Baseline(benchmark::State& state) { ResamplePlainPass(state, Curve()); }
BENCHMARK(BM_SplineResample_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
