/*
 * Measures bands on a lane's profile. ComputeBand snaps the baseline's ends to profile points,
 * integrates between them, and derives averages and image rows from the result. LanePercentages
 * runs after all of a lane's bands are computed, because it needs their sums.
 */
#include "gel/engine/peak_bands.h"

#include "gel/engine/box_totals.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

// The image row of a profile position.
int32_t ImageRow(const BandLane& lane, float position) {
    // Undoes the bottom-up positions MeasureLane gives: at depth 100, position 11 is row 89.
    const int32_t p = static_cast<int32_t>(std::lround(position));
    return lane.direction == 2 ? lane.imageDepth - p : p;
}

// The point (1-based) whose position is nearest to `at`; of two equally
// near points the later one. Positions grow along the lane.
int32_t NearestPoint(const std::vector<float>& X, int32_t n, float at) {
    const auto first = X.begin(), last = X.begin() + n;
    const int32_t above = static_cast<int32_t>(std::lower_bound(first, last, at) - first);  // 0-based
    if (above >= n) return n;
    if (above == 0) return 1;
    const float below = std::fabs(at - X[static_cast<size_t>(above - 1)]);
    const float over = std::fabs(at - X[static_cast<size_t>(above)]);
    // With points at 10 and 11, an end at 10.5 is equally near both and takes the second.
    return over <= below ? above + 1 : above;
}

}  // namespace

BandValue ComputeBand(const BandLane& lane, float x1, float y1, float x2, float y2) {
    BandValue v;
    const std::vector<float>& X = *lane.x;
    const std::vector<float>& Y = *lane.y;
    const int32_t n = static_cast<int32_t>(std::min(X.size(), Y.size()));
    if (n == 0) return v;
    const float w = x2 - x1, h = y2 - y1;
    const int32_t lcp = NearestPoint(X, n, x1), rcp = NearestPoint(X, n, x2);
    v.lcp = lcp;
    v.rcp = rcp;
    // Shifts the base by one so that the 1-based lcp and rcp index directly.
    const float* x = X.data() - 1;
    const float* y = Y.data() - 1;
    float area = 0, back = 0;
    for (int32_t i = lcp; i < rcp; ++i) {
        const float xm = (x[i] + x[i + 1]) / 2;
        const float ym = (y[i] + y[i + 1]) / 2;
        const float dx = x[i + 1] - x[i];
        // The baseline's height at the interval's middle, measured from the snapped point, not
        // from x1. With w 10, h 20, y1 5 and a middle 2.5 along, it is 10.
        float bm = w == 0 ? y1 : (xm - x[lcp]) / w * h + y1;
        if (bm < 1) bm = 0;
        // Signed, so stretches where the profile dips under the baseline reduce the total.
        area = area + dx * (ym - bm);
        back = back + dx * bm;
    }
    // Highest point, from the band's own start in the scan direction.
    float highest = y[lcp];
    v.centre = x[lcp];
    for (int32_t i = lcp; i <= rcp; ++i)
        if (y[i] > highest) highest = y[i], v.centre = x[i];
    const float wd = static_cast<float>(lane.width);
    v.gross = TwoDecimals(back + area);
    v.background = TwoDecimals(back);
    v.total = TwoDecimals(area);
    v.area = wd * static_cast<float>(rcp - lcp);
    if (v.area != 0 && wd != 0) {
        v.backgroundPerPixel = back / v.area;
        v.largest = TwoDecimals(highest / wd - v.backgroundPerPixel);
        v.average = TwoDecimals((v.gross - v.background) / v.area);
    }
    if (lane.perPixel) {
        // A per-pixel profile already holds row means, so the division by the width above is
        // undone.
        v.largest = v.largest * wd;
        v.average = v.average * wd;
    }
    const int32_t a = ImageRow(lane, x[lcp]), b = ImageRow(lane, x[rcp]);
    v.lowerRow = std::max(a, b);
    v.upperRow = std::min(a, b);
    return v;
}

void LanePercentages(std::vector<BandValue>& bands) {
    float total = 0, area = 0;
    for (const BandValue& b : bands) {
        // Adds the totals already rounded to two decimals, so the shares match the displayed
        // values.
        total = total + b.total;
        area = area + b.area;
    }
    for (BandValue& b : bands) {
        b.percentTotal = total != 0 ? TwoDecimals(b.total / total * 100) : 0.0f;
        b.percentArea = area != 0 ? TwoDecimals(b.area / area * 100) : 0.0f;
    }
}

}  // namespace pq
