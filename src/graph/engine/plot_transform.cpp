/*
 * Takes a snapshot of the graph view's globals as a frame and turns computed coordinates into
 * 32-bit whole numbers.
 */
#include "graph/engine/plot_transform.h"

#include "common/globals_graph.h"

#include <limits>

namespace pq {

PlotFrame CurrentPlotFrame() {
    PlotFrame f;
    f.slog = SLOG;
    f.xmin = XMIN;
    f.xmax = XMAX;
    f.ymin = YMIN;
    f.ymax = YMAX;
    f.gx1 = GX1;
    f.gx2 = GX2;
    f.gy1 = GY1;
    f.gy2 = GY2;
    return f;
}

int32_t DrawCoord(double v) {
    if (!std::isfinite(v)) return 0;
    const double r = std::round(v);
    // Tested before the cast, which is undefined beyond 32 bits.
    if (r < double(std::numeric_limits<int32_t>::min()) || r > double(std::numeric_limits<int32_t>::max())) return 0;
    return static_cast<int32_t>(r);
}

}  // namespace pq
