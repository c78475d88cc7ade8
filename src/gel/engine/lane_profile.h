// Lane density profiles: one point per image row of a lane box, the sum of
// the measured values across the row (or their mean for a single-pixel
// lane), in the lane's scan direction.
#pragma once

#include "gel/engine/box_pass.h"

#include <vector>

namespace pq {

struct LaneProfile {
    std::vector<float> position;  // XLANE: image row (top down), or depth - row (bottom up)
    std::vector<float> value;     // YLANE
    std::vector<uint64_t> rowSum; // the exact row sums behind `value`
    BoxPassResult pass;           // incomplete: no points
};

// Rows top + 1 .. bottom (direction 1, top to bottom) or bottom - 1 .. top
// (direction 2), each the columns left + 1 .. right. `perPixel` (GLW = 2)
// divides each sum by the box width.
LaneProfile MeasureLane(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, int32_t direction,
                        bool perPixel, int32_t imageDepth, const BoxPassHooks& hooks);

// Size of the lane profile arrays: the tallest box's height + 2.
int32_t LaneArrayLength(const std::vector<GelBox>& boxes);

}  // namespace pq
