/*
 * Slides a symmetric weighted window along the lane and divides by the table's sum for that
 * window, or copies the points unchanged.
 */
#include "gel/engine/profile_smoothing.h"

#include <algorithm>

namespace pq {

int32_t SmoothingWindowCode(int32_t level) { return level > 10 ? 1 : 2; }
int32_t SmoothingHalfWidth(int32_t level) { return level > 10 ? 2 : 3; }

WorkingProfile SmoothLaneProfile(const std::vector<float>& x, const std::vector<float>& y, int32_t level,
                                 const SmoothingTable* table) {
    WorkingProfile out;
    const int32_t n = static_cast<int32_t>(std::min(x.size(), y.size()));
    // On this path `halfWidth` stays 0, so working and lane points keep the same numbers.
    if (n < kShortestSmoothedLane || table == nullptr) {
        out.x.assign(x.begin(), x.begin() + n);
        out.y.assign(y.begin(), y.begin() + n);
        return out;
    }
    const int32_t k = SmoothingWindowCode(level), h = SmoothingHalfWidth(level);
    float weight[4] = {};
    for (int32_t d = 0; d <= h; ++d) weight[d] = table->Weight(d, k);
    const float norm = table->SMSUM[k];
    out.halfWidth = h;
    // Points without a full window are dropped: 100 points at level 5 leave 94, and working point
    // 1 is lane point 4.
    out.x.resize(static_cast<size_t>(n - 2 * h));
    out.y.resize(static_cast<size_t>(n - 2 * h));
    const float* Y = y.data();
    for (int32_t j = h; j < n - h; ++j) {  // lane point j + 1
        float s = weight[0] * Y[j];
        for (int32_t d = 1; d <= h; ++d) s = s + weight[d] * (Y[j - d] + Y[j + d]);
        out.y[static_cast<size_t>(j - h)] = s / norm;
        out.x[static_cast<size_t>(j - h)] = x[static_cast<size_t>(j)];
    }
    return out;
}

}  // namespace pq
