// The bar conversion at its largest: 20000 traced points in scrambled order
// to 10000 goals, no rounding. The baseline reads the same 20000 value
// pairs once.
#include "common/globals_digitizer.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "digitizer/engine/bar_values.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int32_t kTraced = 20000;
constexpr int32_t kGoals = 10000;

// The arrays at the program's size, then the traced points.
void Trace() {
    pq::MNUM = 30000;
    pq::XTT.Redim(pq::MNUM);
    pq::YTT.Redim(pq::MNUM);
    pq::NUM = kTraced;
    for (int32_t i = 1; i <= kTraced; ++i) {
        pq::XTT(i) = static_cast<float>((i * 7919) % kTraced) * 0.05f;
        pq::YTT(i) = static_cast<float>(i % 97);
    }
    pq::BarTraceRange();
}

void BM_BarConversion(benchmark::State& state) {
    pq::BarStaging staging;
    pq::BarOptions options{0, 0.1f, kGoals};
    for (auto _ : state) {
        state.PauseTiming();
        Trace();
        state.ResumeTiming();
        staging.Convert(options);
        benchmark::DoNotOptimize(pq::XTT(1));
    }
}
BENCHMARK(BM_BarConversion)->Unit(benchmark::kMillisecond);

void BM_BarConversion_Baseline(benchmark::State& state) {
    Trace();
    for (auto _ : state) {
        float sum = 0;
        for (int32_t i = 1; i <= kTraced; ++i) sum += pq::XTT(i) + pq::YTT(i);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BarConversion_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
