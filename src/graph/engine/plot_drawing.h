// Drawing an xy data set (points 1..n of 1-based arrays) through the plot
// transform: as points of a size, or as one-pixel segments from each point
// to the next. Only pixels inside the plot rectangle are drawn; a segment
// needs both ends inside and is never cut.
#pragma once

#include "graph/engine/plot_surface.h"
#include "graph/engine/plot_transform.h"

#include <cstdint>

namespace pq {

struct PlotStyle {
    int32_t drawType = 1;   // 1 points, 2 lines, other values nothing
    int32_t pointSize = 1;  // 1 a pixel, 2..n a disc of 2 n - 1, below 1 nothing
    uint32_t rgb = 0xFFFFFF;
};

// The registers the drawing leaves behind: the pixel of the last point (the
// first end of the last segment) and the second end of the last segment.
struct PlotRegisters {
    float xp = 0, yp = 0, xp2 = 0, yp2 = 0;
    bool any = false;  // false when no point was transformed
};

PlotRegisters DrawDataSet(const PlotFrame& frame, const float* x, const float* y, int32_t n, const PlotStyle& style,
                          PlotSurface& surface);

// One point at the pixel (xp, yp), unchecked, in the style's size.
void DrawPlotPoint(float xp, float yp, int32_t pointSize, uint32_t rgb, PlotSurface& surface);

}  // namespace pq
