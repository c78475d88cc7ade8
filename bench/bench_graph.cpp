// The graph view's redraw of 30000 points on a 1000 x 700 canvas, as points
// (arg 1) and as lines (arg 2): every point through the plot transform and
// the inside test, drawn through the canvas's plot surface. Its baseline
// draws the same marks with one bare QPainter drawPoints or drawLines (a
// line a segment) on the same image.
#include "graph/engine/plot_drawing.h"
#include "graph/engine/plot_transform.h"
#include "graph/graphics_plot_surface.h"
#include "platform/canvas.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kGraphPoints = 30000;
constexpr int kWidth = 1000, kHeight = 700;

struct GraphData {
    std::vector<float> x, y;  // 1-based
    pq::PlotFrame frame;
    std::vector<QPoint> pixels;
    std::vector<QPoint> segments;  // each segment's two ends
};

const GraphData& Data() {
    static const GraphData data = [] {
        GraphData d;
        d.x.assign(kGraphPoints + 1, 0.0f);
        d.y.assign(kGraphPoints + 1, 0.0f);
        for (int i = 1; i <= kGraphPoints; ++i) {
            d.x[i] = float(i) * 0.01f;
            d.y[i] = float(std::sin(i * 0.002) * 50.0 + std::sin(i * 0.37) * 5.0);
        }
        d.frame.slog = 1;
        d.frame.xmin = 0.01f, d.frame.xmax = kGraphPoints * 0.01f;
        d.frame.ymin = -56, d.frame.ymax = 56;
        d.frame.gx1 = 5, d.frame.gx2 = kWidth - 5, d.frame.gy1 = 5, d.frame.gy2 = kHeight - 5;
        for (int i = 1; i <= kGraphPoints; ++i)
            d.pixels.emplace_back(int(pq::PlotX(d.frame, d.x[i])), int(pq::PlotY(d.frame, d.y[i])));
        for (size_t i = 1; i < d.pixels.size(); ++i) {
            d.segments.push_back(d.pixels[i - 1]);
            d.segments.push_back(d.pixels[i]);
        }
        return d;
    }();
    return data;
}

QImage Canvas() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void BM_GraphRedraw(benchmark::State& state) {
    const GraphData& d = Data();
    QImage image = Canvas();
    pq::Graphics graphics([&] { return &image; }, [](const QRect&) {});
    pq::GraphicsPlotSurface surface(graphics);
    pq::PlotStyle style;
    style.drawType = int(state.range(0));
    style.pointSize = 1;
    style.rgb = 0xFFFFFF;
    for (auto _ : state) {
        const pq::PlotRegisters r = pq::DrawDataSet(d.frame, d.x.data(), d.y.data(), kGraphPoints, style, surface);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kGraphPoints);
}
BENCHMARK(BM_GraphRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_GraphRedraw_Baseline(benchmark::State& state) {
    const GraphData& d = Data();
    QImage image = Canvas();
    for (auto _ : state) {
        QPainter p(&image);
        p.setPen(QPen(Qt::white, 0));
        if (state.range(0) == 1) p.drawPoints(d.pixels.data(), int(d.pixels.size()));
        else p.drawLines(d.segments.data(), int(d.segments.size() / 2));
    }
    state.SetItemsProcessed(state.iterations() * kGraphPoints);
}
BENCHMARK(BM_GraphRedraw_Baseline)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
