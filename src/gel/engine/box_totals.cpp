/*
 * Reduces a box read by BoxPass to a segment's or a dot blot's totals. Both measuring functions
 * give BoxPass a callback that stores a RowTally for each row it takes, and the shared Walk then
 * adds the tallies up in scan order, calling the row hook as it goes. A stop during the read
 * therefore leaves the totals at zero, while a stop during the walk leaves the sums of the rows
 * taken so far. WalkPosition and CompletePercent work from the box's geometry alone and read no
 * pixels.
 */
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
    int32_t count = 0;
    uint8_t largest = 0;
    // Separates a row left out of the walk from one that gave nothing: a dot-blot row with an
    // empty chord is measured with a count of 0.
    bool measured = false;
};

// The walk over the rows read, in scan order.
BoxTotals Walk(const GelBox& box, int32_t direction, int32_t imageDepth, const std::vector<RowTally>& rows,
               const BoxPassResult& pass, const RowWalkHook& rowWalked) {
    BoxTotals totals;
    totals.pass = pass;
    if (!pass.complete) return totals;
    int32_t count = 0;
    for (const RowTally& t : rows) count += t.measured ? 1 : 0;
    LargestRow largest;
    WalkedRow row;
    row.rows = count;
    const auto take = [&](int32_t y) {
        const RowTally& t = rows[static_cast<size_t>(y - box.top)];
        if (!t.measured) return true;
        totals.total += static_cast<int64_t>(t.sum);
        totals.area += t.count;
        totals.largest = std::max<int32_t>(totals.largest, t.largest);
        // LargestRow needs positions that grow by one from row to row, so a bottom-up walk counts
        // them from the image's depth: at depth 100, rows 60 and 59 become 40 and 41.
        largest.add(direction == 2 ? imageDepth - y : y, t.sum);
        totals.centre = largest.sofar();
        row.y = y;
        totals.rowsWalked = ++row.walked;
        return !rowWalked || rowWalked(row);
    };
    bool walked = true;
    if (direction == 2)
        for (int32_t y = box.bottom; y >= box.top && walked; --y) walked = take(y);
    else
        for (int32_t y = box.top; y <= box.bottom && walked; ++y) walked = take(y);
    if (!walked) {
        totals.pass.complete = false;
        return totals;
    }
    totals.centre = largest.position(direction == 2 ? imageDepth - box.top : box.bottom);
    return totals;
}

}  // namespace

BoxTotals MeasureSegment(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, int32_t direction,
                         int32_t imageDepth, const BoxPassHooks& hooks, const RowWalkHook& rowWalked) {
    const int32_t width = std::max(0, box.width());
    std::vector<RowTally> rows(static_cast<size_t>(std::max(0, box.height())) + 1);
    // Direction 1 skips the top row, direction 2 the bottom row.
    const int32_t skipped = direction == 2 ? box.bottom : box.top;
    const BoxPassResult pass = BoxPass(picture, kernel, box, hooks, [&](int32_t y, const uint8_t* values) {
        if (y == skipped) return;
        RowTally& t = rows[static_cast<size_t>(y - box.top)];
        // values[0] is column left, which a segment leaves out; width values from there end at
        // column right.
        const SumAndLargest row = SumAndLargestOf(values + 1, width);
        t.sum = row.sum;
        t.count = width;
        t.largest = row.largest;
        t.measured = true;
    });
    return Walk(box, direction, imageDepth, rows, pass, rowWalked);
}

DotBlotEllipse::DotBlotEllipse(const GelBox& box) {
    halfWidth = RoundHalfAway(box.width() / 2.0);
    halfHeight = RoundHalfAway(box.height() / 2.0);
    // An odd width rounds up, so the ellipse can pass the box: left 10 and right 87 give half
    // width 39 and centre 49, which reaches column 88. MeasureDotBlot clips its chords for this
    // reason.
    centreX = box.left + halfWidth;
    centreY = box.top + halfHeight;
}

int32_t DotBlotEllipse::halfChord(int32_t y) const {
    const double distance = std::abs(y - centreY);
    double radicand = 0;
    // A flat ellipse would divide by zero here, so its centre row gets the full half width and
    // other rows get none.
    if (halfHeight != 0) radicand = (1 - distance * distance / (static_cast<double>(halfHeight) * halfHeight));
    else radicand = distance == 0 ? 1 : 0;
    // Rows past the ellipse give a negative value, for which sqrt would return NaN; they get a
    // half chord of 0, the centre column alone.
    radicand = std::max(0.0, radicand) * halfWidth * halfWidth;
    return RoundHalfAway(std::sqrt(radicand));
}

BoxTotals MeasureDotBlot(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, int32_t direction,
                         int32_t imageDepth, const BoxPassHooks& hooks, const RowWalkHook& rowWalked) {
    const DotBlotEllipse ellipse(box);
    std::vector<RowTally> rows(static_cast<size_t>(std::max(0, box.height())) + 1);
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
        t.count = count;
        t.largest = row.largest;
    });
    return Walk(box, direction, imageDepth, rows, pass, rowWalked);
}

ScanPoint WalkPosition(const GelBox& box, bool dotBlot, int32_t direction, int32_t rowsWalked) {
    const int32_t step = direction == 2 ? -1 : 1;
    if (!dotBlot) {
        const int32_t first = direction == 2 ? box.bottom - 1 : box.top + 1;
        return {box.left + 1, first + step * rowsWalked};
    }
    const DotBlotEllipse ellipse(box);
    const int32_t first = direction == 2 ? box.bottom : box.top;
    const int32_t y = first + step * rowsWalked;
    if (rowsWalked == 0 || std::abs(y - ellipse.centreY) <= ellipse.halfHeight)
        return {ellipse.centreX - ellipse.halfChord(y), y};
    // Steps back to the row just done for its chord. For box 10..88 by 15..115 top down, 101 rows
    // walked give y 116, outside the ellipse, so x is 49 + 0 + 1 = 50.
    return {ellipse.centreX + ellipse.halfChord(y - step) + 1, y};
}

int32_t CompletePercent(const GelBox& box, int32_t direction, int32_t y) {
    const int32_t height = std::abs(box.bottom - box.top);
    if (height == 0) return 100;
    const double share = static_cast<double>(direction == 2 ? box.bottom - y : y - box.top) / height;
    // Rounds to twentieths before scaling: 37 rows of 100 give 7.4, then 7, then 35 per cent.
    return static_cast<int32_t>(std::lround(share * 20)) * 5;
}

void LargestRow::add(int32_t y, uint64_t sum) {
    if (best_ < sum) {
        best_ = sum;
        centre_ = y;
        first_ = y;
    }
    // centre_ follows the run, so an equal row after a gap fails this test and the first run
    // stands. Sums 5, 9, 9, 4 at rows 10 to 13 leave first_ 11 and last_ 12, and position() gives
    // 11.5.
    if (sum == best_ && centre_ + 1 == y) {
        last_ = y;
        centre_ += 1;
    }
}

double LargestRow::position(double farEdge) const {
    double centre = centre_;
    // last_ is not reset when a new largest row is found. As positions grow, a value left from an
    // earlier run lies below first_ and is ignored here.
    if (first_ < last_) centre = (static_cast<double>(first_) + last_) / 2;
    if (centre == 0) centre = farEdge;
    return centre;
}

double LargestRowPosition(const std::vector<std::pair<int32_t, uint64_t>>& rows, double farEdge) {
    LargestRow largest;
    for (const auto& [y, sum] : rows) largest.add(y, sum);
    return largest.position(farEdge);
}

// Rounds through Format and SVAR, not by arithmetic. ComputeBand and LanePercentages use it too,
// so a change here moves their results.
float TwoDecimals(double value) { return SVAR(Format(value, NFIXED)); }

}  // namespace pq
