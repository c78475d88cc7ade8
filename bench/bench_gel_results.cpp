// Benchmarks of the gel results engines on the largest result (1000 bands):
// both standard curves and the sequence reading, each beside a plain pass
// over the same arrays.
#include "gel/engine/results_sequence.h"
#include "gel/engine/standard_curve.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Band count of each input and the item count each pass reports, so engine and baseline rates
// compare directly.
constexpr int kBands = 1000;

// Parallel arrays indexed by band number from 1; entry 0 is only filler, so each holds kBands + 1
// values.
struct Result {
    std::vector<float> total, y, conc, mw;
    std::vector<int32_t> entered;
};

// Built on the first call and shared read-only afterwards, so the filling stays outside the timed
// loops.
const Result& Bands() {
    static const Result r = [] {
        Result b;
        for (int i = 0; i <= kBands; ++i) {
            b.total.push_back(100.0f + float(i) * 3.5f);
            b.y.push_back(float(i % 997) + 0.25f);
            // Bands 1, 51, ... 951 are the 20 entered standards; the others hold 0 in conc, mw and
            // entered.
            b.conc.push_back(i % 50 == 1 ? float(i) * 0.01f : 0.0f);
            b.mw.push_back(i % 50 == 1 ? 50000.0f / float(i) : 0.0f);
            b.entered.push_back(i % 50 == 1 ? 1 : 0);
        }
        return b;
    }();
    return r;
}

void BM_GelCurves(benchmark::State& state) {
    const Result& b = Bands();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pq::ConcentrationCurve(b.total, b.conc, b.entered));
        benchmark::DoNotOptimize(pq::MolWeightCurve(1, b.y, b.mw, b.entered));
    }
    // One pass fits both curves yet counts 1000 items, as the baseline does.
    state.SetItemsProcessed(state.iterations() * kBands);
}
BENCHMARK(BM_GelCurves);

void BM_GelCurves_Baseline(benchmark::State& state) {
    const Result& b = Bands();
    for (auto _ : state) {
        float sum = 0.0f;
        // Starts at 1 to skip the filler entry.
        for (int i = 1; i <= kBands; ++i) sum += b.total[size_t(i)] * b.conc[size_t(i)] + b.y[size_t(i)] * b.mw[size_t(i)];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBands);
}
BENCHMARK(BM_GelCurves_Baseline);

std::vector<pq::SequenceBand> SequenceBands() {
    std::vector<pq::SequenceBand> v;
    const char letters[] = "ACGT";
    // 4001 is prime, so all 1000 positions differ, and they come out of order: 0, 3918, 3835 and
    // so on.
    for (int i = 0; i < kBands; ++i)
        v.push_back({QString(QLatin1Char(letters[i % 4])) + QStringLiteral("·1"), (i * 7919) % 4001});
    return v;
}

void BM_GelSequence(benchmark::State& state) {
    const std::vector<pq::SequenceBand> bands = SequenceBands();
    for (auto _ : state) benchmark::DoNotOptimize(pq::ReadSequence(bands));
    state.SetItemsProcessed(state.iterations() * kBands);
}
BENCHMARK(BM_GelSequence);

void BM_GelSequence_Baseline(benchmark::State& state) {
    const std::vector<pq::SequenceBand> bands = SequenceBands();
    for (auto _ : state) {
        // The copy is timed on purpose; QString shares its text, so each label costs a reference
        // count, not a new string.
        std::vector<pq::SequenceBand> copy = bands;
        int64_t sum = 0;
        for (const pq::SequenceBand& band : copy) sum += band.position + band.label.size();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBands);
}
BENCHMARK(BM_GelSequence_Baseline);

}  // namespace
