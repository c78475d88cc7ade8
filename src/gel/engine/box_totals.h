// Segment and dot-blot totals: the sum, size, largest value and Y position
// of the measured area of a box, accumulated exactly in 64-bit integers over
// one pass of its rows.
#pragma once

#include "gel/engine/box_pass.h"

#include <utility>
#include <vector>

namespace pq {

struct BoxTotals {
    int64_t total = 0;    // SEGTOT
    int64_t area = 0;     // SEGAREA, pixels
    int32_t largest = 0;  // largest measured value (SEGMAX before the background)
    double centre = 0;    // SEGCENT
    BoxPassResult pass;   // incomplete: nothing but `pass` is meaningful
    double average() const { return area == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(area); }
};

// A segment: columns left + 1 .. right of rows top + 1 .. bottom
// (direction 1) or bottom - 1 .. top (direction 2).
BoxTotals MeasureSegment(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, int32_t direction,
                         int32_t imageDepth, const BoxPassHooks& hooks);

// A dot blot: in every row top .. bottom the chord of the ellipse inscribed
// in the box, kept inside the box.
BoxTotals MeasureDotBlot(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, int32_t direction,
                         int32_t imageDepth, const BoxPassHooks& hooks);

// The dot blot's ellipse and the columns of its row y.
struct DotBlotEllipse {
    int32_t centreX = 0, centreY = 0;          // DBV1, DBV2
    int32_t halfWidth = 0, halfHeight = 0;     // DBV3, DBV4
    explicit DotBlotEllipse(const GelBox& box);
    int32_t halfChord(int32_t y) const;        // DBV6, never from a negative radicand
};

// The Y position of the largest row: rows in scan order as (Y, sum); the
// middle of a run of adjacent rows sharing the largest sum, else the first
// largest; `farEdge` when that leaves 0.
double LargestRowPosition(const std::vector<std::pair<int32_t, uint64_t>>& rows, double farEdge);

// A value rounded to two decimals as the results show it.
float TwoDecimals(double value);

}  // namespace pq
