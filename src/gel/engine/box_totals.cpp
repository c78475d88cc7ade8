#include "gel/engine/box_totals.h"

#include "common/globals.h"
#include "common/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pq {

namespace {

int32_t RoundHalfAway(double v) { return static_cast<int32_t>(std::lround(v)); }

// Per-row results of a box, indexed by y - top.
struct RowTally {
    uint64_t sum = 0;
    uint8_t largest = 0;
    bool measured = false;
};

BoxTotals Finish(const GelBox& box, int32_t direction, int32_t imageDepth, const std::vector<RowTally>& rows,
                 int64_t area, const BoxPassResult& pass) {
    BoxTotals totals;
    totals.pass = pass;
    if (!pass.complete) return totals;
    std::vector<std::pair<int32_t, uint64_t>> walk;
    walk.reserve(rows.size());
    const auto take = [&](int32_t y) {
        const RowTally& t = rows[static_cast<size_t>(y - box.top)];
        if (!t.measured) return;
        totals.total += static_cast<int64_t>(t.sum);
        totals.largest = std::max<int32_t>(totals.largest, t.largest);
        walk.emplace_back(direction == 2 ? imageDepth - y : y, t.sum);
    };
    if (direction == 2) for (int32_t y = box.bottom; y >= box.top; --y) take(y);
    else for (int32_t y = box.top; y <= box.bottom; ++y) take(y);
    totals.area = area;
    totals.centre = LargestRowPosition(walk, direction == 2 ? imageDepth - box.top : box.bottom);
    return totals;
}

}  // namespace

BoxTotals MeasureSegment(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, int32_t direction,
                         int32_t imageDepth, const BoxPassHooks& hooks) {
    const int32_t width = std::max(0, box.width());
    std::vector<RowTally> rows(static_cast<size_t>(std::max(0, box.height())) + 1);
    // Direction 1 skips the top row, direction 2 the bottom row.
    const int32_t skipped = direction == 2 ? box.bottom : box.top;
    int64_t area = 0;
    const BoxPassResult pass = BoxPass(picture, kernel, box, hooks, [&](int32_t y, const uint8_t* values) {
        if (y == skipped) return;
        RowTally& t = rows[static_cast<size_t>(y - box.top)];
        const SumAndLargest row = SumAndLargestOf(values + 1, width);
        t.sum = row.sum;
        t.largest = row.largest;
        t.measured = true;
        area += width;
    });
    return Finish(box, direction, imageDepth, rows, area, pass);
}

DotBlotEllipse::DotBlotEllipse(const GelBox& box) {
    halfWidth = RoundHalfAway(box.width() / 2.0);
    halfHeight = RoundHalfAway(box.height() / 2.0);
    centreX = box.left + halfWidth;
    centreY = box.top + halfHeight;
}

int32_t DotBlotEllipse::halfChord(int32_t y) const {
    const double distance = std::abs(y - centreY);
    double radicand = 0;
    if (halfHeight != 0) radicand = (1 - distance * distance / (static_cast<double>(halfHeight) * halfHeight));
    else radicand = distance == 0 ? 1 : 0;
    radicand = std::max(0.0, radicand) * halfWidth * halfWidth;
    return RoundHalfAway(std::sqrt(radicand));
}

BoxTotals MeasureDotBlot(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, int32_t direction,
                         int32_t imageDepth, const BoxPassHooks& hooks) {
    const DotBlotEllipse ellipse(box);
    std::vector<RowTally> rows(static_cast<size_t>(std::max(0, box.height())) + 1);
    int64_t area = 0;
    const BoxPassResult pass = BoxPass(picture, kernel, box, hooks, [&](int32_t y, const uint8_t* values) {
        const int32_t half = ellipse.halfChord(y);
        const int32_t first = std::max(box.left, ellipse.centreX - half);
        const int32_t last = std::min(box.right, ellipse.centreX + half);
        RowTally& t = rows[static_cast<size_t>(y - box.top)];
        t.measured = true;
        if (last < first) return;
        const int32_t count = last - first + 1;
        const SumAndLargest row = SumAndLargestOf(values + (first - box.left), count);
        t.sum = row.sum;
        t.largest = row.largest;
        area += count;
    });
    return Finish(box, direction, imageDepth, rows, area, pass);
}

double LargestRowPosition(const std::vector<std::pair<int32_t, uint64_t>>& rows, double farEdge) {
    uint64_t best = 0;
    double centre = 0;
    int32_t first = 0, last = 0;
    for (const auto& [y, sum] : rows) {
        if (best < sum) {
            best = sum;
            centre = y;
            first = y;
        }
        if (sum == best && centre + 1 == y) {
            last = y;
            centre += 1;
        }
    }
    if (first < last) centre = (static_cast<double>(first) + last) / 2;
    if (centre == 0) centre = farEdge;
    return centre;
}

float TwoDecimals(double value) { return SVAR(Format(value, NFIXED)); }

}  // namespace pq
