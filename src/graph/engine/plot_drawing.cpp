#include "graph/engine/plot_drawing.h"

#include <algorithm>
#include <vector>

namespace pq {

namespace {

// Collects marks and hands them to the surface in batches.
constexpr size_t kBatch = 4096;

}  // namespace

void DrawPlotPoint(float xp, float yp, int32_t pointSize, uint32_t rgb, PlotSurface& surface) {
    const QPoint p(DrawCoord(xp), DrawCoord(yp));
    if (pointSize == 1) surface.Pixels(&p, 1, rgb);
    else if (pointSize > 1) surface.Discs(&p, 1, pointSize, rgb);
}

PlotRegisters DrawDataSet(const PlotFrame& frame, const float* x, const float* y, int32_t n, const PlotStyle& style,
                          PlotSurface& surface) {
    PlotRegisters reg;
    const AxisMap mx = XAxisMap(frame), my = YAxisMap(frame);
    std::vector<QPoint> batch;
    if (style.drawType == 1) {
        batch.reserve(kBatch);
        auto flush = [&] {
            if (batch.empty()) return;
            if (style.pointSize == 1) surface.Pixels(batch.data(), int(batch.size()), style.rgb);
            else if (style.pointSize > 1) surface.Discs(batch.data(), int(batch.size()), style.pointSize, style.rgb);
            batch.clear();
        };
        for (int32_t i = 1; i <= n; ++i) {
            reg.xp = mx(x[i]);
            reg.yp = my(y[i]);
            reg.any = true;
            if (!InsidePlot(frame, reg.xp, reg.yp)) continue;
            batch.emplace_back(int(reg.xp), int(reg.yp));
            if (batch.size() == kBatch) flush();
        }
        flush();
    } else if (style.drawType == 2) {
        // A line a segment, as each pair of points asks: a polyline through
        // a run of them leaves a point's own pixel out at a sharp turn. The
        // segments go to the surface in batches.
        batch.reserve(2 * kBatch);
        auto flush = [&] {
            if (!batch.empty()) surface.Lines(batch.data(), int(batch.size() / 2), style.rgb);
            batch.clear();
        };
        if (n >= 2) {
            float px = mx(x[1]), py = my(y[1]);
            bool pin = InsidePlot(frame, px, py);
            for (int32_t i = 1; i < n; ++i) {
                const float qx = mx(x[i + 1]), qy = my(y[i + 1]);
                const bool qin = InsidePlot(frame, qx, qy);
                reg.xp = px, reg.yp = py, reg.xp2 = qx, reg.yp2 = qy;
                reg.any = true;
                if (pin && qin) {
                    batch.emplace_back(int(px), int(py));
                    batch.emplace_back(int(qx), int(qy));
                    if (batch.size() == 2 * kBatch) flush();
                }
                px = qx, py = qy, pin = qin;
            }
            flush();
        }
    }
    return reg;
}

}  // namespace pq
