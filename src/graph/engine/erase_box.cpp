#include "graph/engine/erase_box.h"

namespace pq {

int32_t EraseUnderBox(const PlotFrame& frame, const EraseBox& box, float* x, float* y, int32_t n) {
    const AxisMap mapX = XAxisMap(frame), mapY = YAxisMap(frame);
    int32_t kept = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const float xp = mapX(x[i]);
        const float yp = mapY(y[i]);
        // A point with no pixel (a non-positive value on a log axis) is never under the box.
        const bool under = xp >= box.left && xp <= box.right && yp >= box.top && yp <= box.bottom;
        if (under) continue;
        ++kept;
        x[kept] = x[i];
        y[kept] = y[i];
    }
    return kept;
}

}  // namespace pq
