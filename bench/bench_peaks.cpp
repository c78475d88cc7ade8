// The profile stage's engines on a lane 30000 rows long with a band every
// 300 rows: the working copy with the 7-point window and the peak search,
// then the band values of every peak found. The baseline is one plain pass
// over the same profile.
#include "gel/engine/peak_bands.h"
#include "gel/engine/peak_search.h"
#include "gel/engine/profile_smoothing.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRows = 30000;

// A synthetic lane: x counts rows from 1, and y is a floor of 2000 with one bell-shaped band in
// each 300 rows, 100 bands in all.
struct Lane {
    std::vector<float> x, y;
    Lane() : x(kRows), y(kRows) {
        for (int i = 0; i < kRows; ++i) {
            x[i] = float(i + 1);
            // Distance from the band's centre: row 150 gives 0 and the full 9000 above the floor,
            // row 160 gives 10 and about 5459.
            const float d = float(i % 300) - 150.0f;
            // The last term is a repeatable ripple of 0 to 96, the same in every run. The int
            // product stays in range up to about 271000 rows.
            y[i] = 2000.0f + 9000.0f * std::exp(-d * d / 200.0f) + float((i * 7919) % 97);
        }
    }
};

pq::SmoothingTable Quadratic() {
    pq::SmoothingTable t;
    const float seven[4] = {7, 6, 3, -2};
    // Only the centre (row 13) and one side (down to row 10) are filled.
    for (int d = 0; d <= 3; ++d) t.SMM[13 - d][2] = seven[d];
    // The divisor counts both sides: 7 + 2 * (6 + 3 - 2) = 21.
    t.SMSUM[2] = 21;
    return t;
}

void BM_PeakSearch(benchmark::State& state) {
    const Lane lane;
    const pq::SmoothingTable table = Quadratic();
    // Far above the 30000 rows, so the limit cannot cut the search short.
    const pq::PeakSearchLimits unbounded{1 << 30};
    size_t found = 0;
    for (auto _ : state) {
        const pq::WorkingProfile work = pq::SmoothLaneProfile(lane.x, lane.y, 5, &table);
        const pq::PeakSearchResult r = pq::FindPeaks(lane.x, lane.y, work, 9100, pq::PeakThreshold(5), unbounded);
        found = r.peaks.size();
        benchmark::DoNotOptimize(r.peaks.data());
    }
    state.counters["peaks"] = double(found);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PeakSearch)->Unit(benchmark::kMicrosecond);

void BM_PeakSearch_Baseline(benchmark::State& state) {
    const Lane lane;
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kRows; ++i) sum += lane.y[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PeakSearch_Baseline)->Unit(benchmark::kMicrosecond);

void BM_BandValues(benchmark::State& state) {
    const Lane lane;
    // Holds pointers into the lane, which must outlive it.
    const pq::BandLane band{&lane.x, &lane.y, 40, false, 1, kRows + 10};
    for (auto _ : state) {
        std::vector<pq::BandValue> values;
        // Windows follow the lane's known spacing, not a search: the first spans x 2 to 299 around
        // the centre at 151, the last starts at 29702.
        for (int start = 0; start + 300 <= kRows; start += 300)
            values.push_back(pq::ComputeBand(band, float(start + 2), 2000, float(start + 299), 2000));
        pq::LanePercentages(values);
        benchmark::DoNotOptimize(values.data());
    }
    // Counted in rows, not bands, to compare with the baseline's rate.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BandValues)->Unit(benchmark::kMicrosecond);

void BM_BandValues_Baseline(benchmark::State& state) { BM_PeakSearch_Baseline(state); }
BENCHMARK(BM_BandValues_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
