// The data point nearest a click in x: the click's canvas x taken back
// through the x half of the plot transform (without its rounding), then the
// nearest x among an index range.
#pragma once

#include "graph/engine/plot_transform.h"

#include <cstdint>

namespace pq {

// The click's x in data terms: a value on a linear x axis, its natural
// logarithm on a logarithmic one. Held in single precision.
float ClickTarget(const PlotFrame& frame, int32_t m1);

// The index in lo..hi (ascending) whose x lies nearest `target`, the higher
// index winning a tie; 0 when the range is empty or no distance is finite
// (an x at or below 0 on a log axis has none).
// On a log axis the distance is taken between logarithms.
int32_t NearestPointIndex(const float* x, int32_t lo, int32_t hi, float target, bool logX);

}  // namespace pq
