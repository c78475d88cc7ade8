// Smoothing 30000 points with the 25-point window, result by result as the
// graph window's passes take them. The baseline is a plain 25-tap
// convolution over the same arrays.
#include "graph/engine/convolution.h"
#include "graph/engine/smoothing_table.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kSmoothingPoints = 30000;

struct Series {
    std::vector<float> x, y, out;
    // Indices 1 to kSmoothingPoints carry the data; the elements at 0 and past the last point stay
    // zero.
    Series() : x(kSmoothingPoints + 2), y(kSmoothingPoints + 2), out(kSmoothingPoints + 2) {
        for (int j = 1; j <= kSmoothingPoints; ++j) {
            x[j] = j * 0.01f;
            // A sine plus a repeatable ripple from 0 to just under 0.05: at j = 1, 7919 % 101 is
            // 41, which adds about 0.02.
            y[j] = std::sin(x[j]) + 0.05f * float((j * 7919) % 101) / 101.0f;
        }
    }
};

pq::SmoothingTable TwentyFivePointTable() {
    // The shipped weights of the 25-point window (distance 0..12) and normaliser.
    const float w[13] = {467, 462, 447, 422, 387, 342, 287, 222, 147, 62, -33, -138, -253};
    pq::SmoothingTable t;
    // Rows run from the window's edge to its centre: distance 12 goes to row 1 and distance 0 to
    // row 13.
    for (int d = 0; d <= 12; ++d) t.SMM[13 - d][11] = w[d];
    // The centre weight counts once and the others twice, for both sides: 467 + 2 * 2354 = 5175.
    t.SMSUM[11] = 5175;
    return t;
}

void BM_Smooth(benchmark::State& state) {
    Series s;
    const pq::ConvolutionWindow win = pq::WindowOf(TwentyFivePointTable(), 11, pq::ConvolutionKind::Smooth);
    for (auto _ : state) {
        // Starts and stops npd points short of the ends, so that many neighbours exist on both
        // sides of j.
        for (int j = win.npd + 1; j <= kSmoothingPoints - win.npd; ++j)
            s.out[j] = pq::ConvolutionResult(win, s.x.data(), s.y.data(), j);
        benchmark::DoNotOptimize(s.out.data());
    }
    state.SetItemsProcessed(state.iterations() * kSmoothingPoints);
}
BENCHMARK(BM_Smooth)->Unit(benchmark::kMicrosecond);

void BM_Smooth_Baseline(benchmark::State& state) {
    Series s;
    const pq::SmoothingTable t = TwentyFivePointTable();
    float taps[25];
    // Dividing by the normaliser here leaves only multiplications and additions in the timed loop.
    // The window is symmetric, so k = -12 and k = 12 take the same weight.
    for (int k = -12; k <= 12; ++k) taps[k + 12] = t.Weight(k < 0 ? -k : k, 11) / t.SMSUM[11];
    for (auto _ : state) {
        // At j = 13 the taps read y[1] to y[25]; at the last j, 29988, they end at y[30000].
        for (int j = 13; j <= kSmoothingPoints - 12; ++j) {
            float sum = 0;
            for (int k = 0; k < 25; ++k) sum += taps[k] * s.y[j - 12 + k];
            s.out[j] = sum;
        }
        benchmark::DoNotOptimize(s.out.data());
    }
    state.SetItemsProcessed(state.iterations() * kSmoothingPoints);
}
BENCHMARK(BM_Smooth_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
