// Benchmarks of the gel measurement engines over a large grey gel: lane
// profiles and segment totals over boxes that cover the whole image, each
// beside a plain read of the same rows; and the peak memory of measuring
// one box the size of the whole image.
#include "gel/engine/box_totals.h"
#include "gel/engine/lane_profile.h"
#include "plain_pass.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSide = 8000;
constexpr int kBoxes = 20;  // boxes across, each kSide / kBoxes wide

// A grey gel: light background, darker bands in every lane, noise-free.
QImage GelImage(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        const bool band = (y / 97) % 3 == 0;
        for (int x = 0; x < side; ++x) {
            const uint32_t v = band && (x % (side / kBoxes)) > 20 ? 60u + uint32_t(y % 97) : 235u - uint32_t(x % 7);
            line[x] = 0xFF000000u | v << 16 | v << 8 | v;
        }
    }
    return image;
}

const pq::Picture& Gel() {
    static const pq::Picture p(GelImage(kSide));
    return p;
}


// Boxes side by side over the whole picture (edges inside it).
std::vector<pq::GelBox> Columns(int rows) {
    std::vector<pq::GelBox> boxes;
    const int width = kSide / kBoxes;
    for (int i = 0; i < kBoxes; ++i) {
        for (int r = 0; r < rows; ++r) {
            const int top = r * (kSide / rows), bottom = std::min(kSide - 1, top + kSide / rows);
            boxes.push_back({i * width, top, std::min(kSide - 1, (i + 1) * width), bottom});
        }
    }
    return boxes;
}

// The limit: a plain read of the rows of the same boxes, in the same order.
void PlainBoxPass(benchmark::State& state, const std::vector<pq::GelBox>& boxes) {
    Gel();
    for (auto _ : state) benchmark::DoNotOptimize(PlainBoxesSum(Gel(), boxes));
    state.SetBytesProcessed(state.iterations() * PictureBytes(Gel()));
}

void BM_GelLaneProfile(benchmark::State& state) {
    const pq::GelKernel kernel(pq::GelKernelSettings{});
    const auto lanes = Columns(1);
    Gel();
    for (auto _ : state) {
        pq::BoxPassHooks hooks;
        hooks.yield = [](int, int) { return true; };
        for (const pq::GelBox& lane : lanes)
            benchmark::DoNotOptimize(pq::MeasureLane(Gel(), kernel, lane, 1, false, kSide, hooks).value.data());
    }
    state.SetBytesProcessed(state.iterations() * PictureBytes(Gel()));
}
BENCHMARK(BM_GelLaneProfile)->Unit(benchmark::kMillisecond);
void BM_GelLaneProfile_Baseline(benchmark::State& state) { PlainBoxPass(state, Columns(1)); }
BENCHMARK(BM_GelLaneProfile_Baseline)->Unit(benchmark::kMillisecond);

// Segments with single-region background and the saturation check on.
void BM_GelSegmentTotals(benchmark::State& state) {
    pq::GelKernelSettings settings;
    settings.background = pq::BackgroundRegion;
    settings.regionValue = 12;
    const pq::GelKernel kernel(settings);
    const auto segments = Columns(8);
    Gel();
    for (auto _ : state) {
        pq::SaturationRun run;
        pq::BoxPassHooks hooks;
        hooks.yield = [](int, int) { return true; };
        hooks.saturation = &run;
        int64_t total = 0;
        for (const pq::GelBox& box : segments) {
            hooks.saturationThreshold = pq::SaturationRun::Threshold(box);
            total += pq::MeasureSegment(Gel(), kernel, box, 1, kSide, hooks).total;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * PictureBytes(Gel()));
}
BENCHMARK(BM_GelSegmentTotals)->Unit(benchmark::kMillisecond);
void BM_GelSegmentTotals_Baseline(benchmark::State& state) { PlainBoxPass(state, Columns(8)); }

// For scale: the whole picture read row after row.
void BM_GelPicture_PlainPass(benchmark::State& state) {
    Gel();
    PlainPass(state, Gel());
}
BENCHMARK(BM_GelPicture_PlainPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GelSegmentTotals_Baseline)->Unit(benchmark::kMillisecond);

// Resident memory now, in bytes.
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// One box over the whole picture, lane and segment; the peak resident
// memory of the process while measuring, against the decoded picture.
// Run it alone (--benchmark_filter=BM_GelFullImageBoxMemory) so no other
// benchmark's pictures are resident.
void BM_GelFullImageBoxMemory(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const pq::Picture picture(GelImage(side));
    const double imageBytes = double(side) * side * 4;
    const pq::GelKernel kernel(pq::GelKernelSettings{});
    const pq::GelBox box{0, 0, side - 1, side - 1};
    int64_t peak = ResidentBytes();
    for (auto _ : state) {
        pq::BoxPassHooks hooks;
        hooks.yieldMs = 5;
        hooks.yield = [&](int, int) {
            peak = std::max(peak, ResidentBytes());
            return true;
        };
        const pq::LaneProfile lane = pq::MeasureLane(picture, kernel, box, 2, false, side, hooks);
        peak = std::max(peak, ResidentBytes());
        const pq::BoxTotals totals = pq::MeasureDotBlot(picture, kernel, box, 1, side, hooks);
        peak = std::max(peak, ResidentBytes());
        benchmark::DoNotOptimize(lane.value.data());
        benchmark::DoNotOptimize(totals.total);
    }
    state.counters["image_MB"] = imageBytes / 1e6;
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["peak_over_image"] = double(peak) / imageBytes;
}
BENCHMARK(BM_GelFullImageBoxMemory)->Arg(16000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
