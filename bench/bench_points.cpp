// The way back from 30000 stored points to their window pixels, as every
// redraw, erase and printout of the digitizer takes it: linear axes, and
// tilted logarithmic axes (two logarithms a point and the tilt formulas).
// BM_PointMarkers also draws each marker (3 pixels wide) on a surface the
// size of the image area, as the redraw does. The baselines read the same
// 30000 value pairs once.
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/engine/point_mapping.h"
#include "digitizer/point_markers.h"
#include "platform/canvas.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int32_t kPoints = 30000;

// A 32000 x 20000 image shown in a 1600 x 1000 area; the points run along a
// curve over the whole image.
void SetUp(int32_t ps, float theta) {
    pq::iWidth = 32000, pq::iDepth = 20000, pq::SSX = 1600, pq::SSY = 1000;
    pq::CXF = 0.49999f, pq::CYF = -0.49999f;
    pq::XX0 = pq::XX2 = 100, pq::YY0 = pq::YY2 = 19900;
    pq::XX1 = 31900, pq::YY1 = 19900, pq::XX3 = 100, pq::YY3 = 100;
    const bool logX = ps == 3 || ps == 4, logY = ps == 2 || ps == 4;
    pq::XV0 = logX ? 1 : 0, pq::XV1 = logX ? 1e6f : 100, pq::YV2 = logY ? 1 : 0, pq::YV3 = logY ? 1e4f : 50;
    pq::PS = ps;
    pq::THETA = theta;
    pq::PrepareCalibration();
    pq::MNUM = 30000;
    pq::XTT.Redim(pq::MNUM);
    pq::YTT.Redim(pq::MNUM);
    pq::NUM = kPoints;
    for (int32_t i = 1; i <= kPoints; ++i) {
        pq::PixelToValue(100 + i, 19900 - (i * 7) % 19000);
        pq::XTT(i) = pq::XTTT;
        pq::YTT(i) = pq::YTTT;
    }
}

void MapAll(benchmark::State& state) {
    for (auto _ : state) {
        int64_t onArea = 0;
        for (int32_t i = 1; i <= pq::NUM; ++i) {
            const pq::MappedPoint m = pq::ValueToWindow(pq::XTT(i), pq::YTT(i));
            onArea += pq::OnImageArea(m.x, m.y);
        }
        benchmark::DoNotOptimize(onArea);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kPoints) * 8);
}

void ReadAll(benchmark::State& state) {
    for (auto _ : state) {
        double sum = 0;
        const float* x = pq::XTT.data();
        const float* y = pq::YTT.data();
        for (int32_t i = 1; i <= pq::NUM; ++i) sum += x[i] + y[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kPoints) * 8);
}

void BM_PointsToWindow(benchmark::State& state) {
    SetUp(1, 0);
    MapAll(state);
}
void BM_PointsToWindow_Baseline(benchmark::State& state) {
    SetUp(1, 0);
    ReadAll(state);
}
void BM_PointsToWindowTiltedLog(benchmark::State& state) {
    SetUp(4, 0.01f);
    MapAll(state);
}
void BM_PointsToWindowTiltedLog_Baseline(benchmark::State& state) {
    SetUp(4, 0.01f);
    ReadAll(state);
}

void BM_PointMarkers(benchmark::State& state) {
    SetUp(1, 0);
    QImage surface(pq::SSX + 1, pq::SSY + 1, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    pq::Graphics g([&] { return &surface; }, {});
    pq::QBColor(12) = 0xFF0000;
    pq::D1COL2 = 12, pq::D1COL3 = 3;
    for (auto _ : state) {
        for (int32_t i = 1; i <= pq::NUM; ++i) {
            const pq::MappedPoint m = pq::ValueToWindow(pq::XTT(i), pq::YTT(i));
            if (pq::OnImageArea(m.x, m.y))
                pq::DrawMarker(g, static_cast<int32_t>(m.x), static_cast<int32_t>(m.y), pq::D1COL2);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kPoints) * 8);
}
void BM_PointMarkers_Baseline(benchmark::State& state) {
    SetUp(1, 0);
    ReadAll(state);
}

BENCHMARK(BM_PointsToWindow);
BENCHMARK(BM_PointsToWindow_Baseline);
BENCHMARK(BM_PointsToWindowTiltedLog);
BENCHMARK(BM_PointsToWindowTiltedLog_Baseline);
BENCHMARK(BM_PointMarkers);
BENCHMARK(BM_PointMarkers_Baseline);

}  // namespace
