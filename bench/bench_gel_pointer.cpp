// The hover hit test over the most boxes a gel holds (1000 shapes in a
// 40 x 25 grid), with the pointer on no box, so that every shape is tried.
// Its baseline reads the same 1000 rectangles once, summing their fields.
#include "gel/formdig2_pointer_hit.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<pq::ShapeRect> GridOfShapes() {
    std::vector<pq::ShapeRect> shapes;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 40; ++c) shapes.push_back({c * 24, r * 30, 20, 26});
    return shapes;
}

void BM_GelHoverHitTest(benchmark::State& state) {
    const std::vector<pq::ShapeRect> shapes = GridOfShapes();
    for (auto _ : state) {
        auto hit = pq::FirstShapeHit(shapes, 22, 28, false);  // in the gap between the first shapes
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shapes.size()));
}
BENCHMARK(BM_GelHoverHitTest);

void BM_GelHoverHitTest_Baseline(benchmark::State& state) {
    const std::vector<pq::ShapeRect> shapes = GridOfShapes();
    for (auto _ : state) {
        int sum = 0;
        for (const pq::ShapeRect& s : shapes) sum += s.left + s.top + s.width + s.height;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shapes.size()));
}
BENCHMARK(BM_GelHoverHitTest_Baseline);

}  // namespace
