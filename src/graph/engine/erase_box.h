// The erase pass: every point whose plotted pixel lies under a box (all four
// edges included) leaves the data set; the others close up in order.
#pragma once

#include "graph/engine/plot_transform.h"

#include <cstdint>

namespace pq {

struct EraseBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// x, y indexed 1..n; returns the new count. One pass, in place.
int32_t EraseUnderBox(const PlotFrame& frame, const EraseBox& box, float* x, float* y, int32_t n);

}  // namespace pq
