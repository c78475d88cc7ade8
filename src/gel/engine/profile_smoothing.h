// The working copy of a lane's density profile that the peak search reads:
// smoothed with the 7-point window (levels 0..10) or the 5-point window
// (levels 11..20) of the coefficient file, or the profile as measured when
// the lane is short or no coefficients could be read.
#pragma once

#include "graph/engine/smoothing_table.h"

#include <cstdint>
#include <vector>

namespace pq {

// Lanes of this many points or fewer are not smoothed.
inline constexpr int32_t kShortestSmoothedLane = 35;

struct WorkingProfile {
    std::vector<float> x, y;  // point i (1-based) at index i - 1
    int32_t halfWidth = 0;    // points dropped at each end: working point i is lane point i + halfWidth
};

// The window code (2w + 3 points) and half-width of an Auto Find level.
int32_t SmoothingWindowCode(int32_t level);
int32_t SmoothingHalfWidth(int32_t level);

// `table` null: the coefficients could not be read; the copy is unsmoothed.
WorkingProfile SmoothLaneProfile(const std::vector<float>& x, const std::vector<float>& y, int32_t level,
                                 const SmoothingTable* table);

}  // namespace pq
