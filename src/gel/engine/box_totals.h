// Segment and dot-blot totals: the sum, size, largest value and Y position
// of the measured area of a box, accumulated exactly in 64-bit integers.
// The box is read once (every pixel through the kernel), then its rows are
// walked in scan order, with a hook at the end of every row that may show
// the progress, wait, and stop the walk.
#pragma once

#include "gel/engine/box_pass.h"

#include <functional>
#include <utility>
#include <vector>

namespace pq {

struct BoxTotals {
    int64_t total = 0;    // SEGTOT
    int64_t area = 0;     // SEGAREA, pixels
    int32_t largest = 0;  // largest measured value (SEGMAX before the background)
    double centre = 0;    // SEGCENT
    BoxPassResult pass;   // incomplete: stopped while reading or walking
    // Rows walked before a stop; `largest` and `centre` then hold what those
    // rows gave (as the walk leaves them, 0 before the first row), and the
    // other values are not the box's.
    int32_t rowsWalked = 0;
    double average() const { return area == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(area); }
};

// The end of a walked row, in scan order.
struct WalkedRow {
    int32_t y = 0;       // image row
    int32_t walked = 0;  // rows walked, this one included
    int32_t rows = 0;    // rows the walk takes in all
};
// Called at the end of every walked row; false stops the walk there.
using RowWalkHook = std::function<bool(const WalkedRow&)>;

// A segment: columns left + 1 .. right of rows top + 1 .. bottom
// (direction 1) or bottom - 1 .. top (direction 2).
BoxTotals MeasureSegment(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, int32_t direction,
                         int32_t imageDepth, const BoxPassHooks& hooks, const RowWalkHook& rowWalked = {});

// A dot blot: in every row top .. bottom the chord of the ellipse inscribed
// in the box, kept inside the box.
BoxTotals MeasureDotBlot(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, int32_t direction,
                         int32_t imageDepth, const BoxPassHooks& hooks, const RowWalkHook& rowWalked = {});

// The share of the box walked once row y is done, in steps of 5 per cent:
// (y - top) / height top down, (bottom - y) / height bottom up.
int32_t CompletePercent(const GelBox& box, int32_t direction, int32_t y);

// The dot blot's ellipse and the columns of its row y.
struct DotBlotEllipse {
    int32_t centreX = 0, centreY = 0;          // DBV1, DBV2
    int32_t halfWidth = 0, halfHeight = 0;     // DBV3, DBV4
    explicit DotBlotEllipse(const GelBox& box);
    int32_t halfChord(int32_t y) const;        // DBV6, never from a negative radicand
};

// Where the walk's scan position stands once `rowsWalked` rows are done,
// each row ending with a step to the next row's first column: a segment's
// left + 1, a dot blot's first column of the row's chord. A dot blot's row
// beyond the ellipse's height keeps the column one past the last chord.
// With none walked, the first row's first column.
struct ScanPoint {
    int32_t x = 0, y = 0;
    bool operator==(const ScanPoint&) const = default;
};
ScanPoint WalkPosition(const GelBox& box, bool dotBlot, int32_t direction, int32_t rowsWalked);

// The Y position of the largest row, row after row in scan order.
class LargestRow {
public:
    void add(int32_t y, uint64_t sum);
    // The position as the walk has left it so far: the first largest row,
    // moved on along a run of adjacent rows sharing its sum.
    double sofar() const { return centre_; }
    // The position once every row is in: the middle of a run of adjacent
    // rows sharing the largest sum, else the first largest; `farEdge` when
    // that leaves 0.
    double position(double farEdge) const;

private:
    uint64_t best_ = 0;
    double centre_ = 0;
    int32_t first_ = 0, last_ = 0;
};

// The same over rows in scan order as (Y, sum).
double LargestRowPosition(const std::vector<std::pair<int32_t, uint64_t>>& rows, double farEdge);

// A value rounded to two decimals as the results show it.
float TwoDecimals(double value);

}  // namespace pq
