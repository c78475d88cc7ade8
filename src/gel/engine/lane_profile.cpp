/*
 * Sums each row of a lane box during the BoxPass read, then lays the sums out in scan direction as
 * a profile whose positions grow either way.
 */
#include "gel/engine/lane_profile.h"

#include <algorithm>

namespace pq {

LaneProfile MeasureLane(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, int32_t direction,
                        bool perPixel, int32_t imageDepth, const BoxPassHooks& hooks) {
    LaneProfile lane;
    const int32_t height = std::max(0, box.height()), width = std::max(0, box.width());
    std::vector<uint64_t> sums(static_cast<size_t>(height) + 1, 0);  // by y - top
    lane.pass = BoxPass(picture, kernel, box, hooks, [&](int32_t y, const uint8_t* values) {
        // Kept by row offset, since the read order need not be the scan order; values[0], column
        // left, is left out.
        sums[static_cast<size_t>(y - box.top)] = SumOf(values + 1, width);
    });
    if (!lane.pass.complete) return lane;
    lane.position.reserve(static_cast<size_t>(height));
    lane.value.reserve(static_cast<size_t>(height));
    lane.rowSum.reserve(static_cast<size_t>(height));
    for (int32_t n = 0; n < height; ++n) {
        const int32_t y = direction == 2 ? box.bottom - 1 - n : box.top + 1 + n;
        const uint64_t sum = sums[static_cast<size_t>(y - box.top)];
        // Bottom up with depth 100 and bottom 90, the first row is 89 at position 11, the next 88
        // at 12.
        lane.position.push_back(static_cast<float>(direction == 2 ? imageDepth - y : y));
        const double v = perPixel ? (width == 0 ? 0.0 : static_cast<double>(sum) / width) : static_cast<double>(sum);
        lane.value.push_back(static_cast<float>(v));
        lane.rowSum.push_back(sum);
    }
    return lane;
}

int32_t LaneArrayLength(const std::vector<GelBox>& boxes) {
    int32_t tallest = 0;
    for (const GelBox& b : boxes) tallest = std::max(tallest, b.height());
    // With no boxes, or only flat ones, the length is still 2.
    return tallest + 2;
}

}  // namespace pq
