// Lane profiles, segment and dot-blot totals on pictures of known values,
// exact to the last pixel, the pass's yield, its reading tile by tile and
// where the walk stops.
#include "gel/engine/box_totals.h"
#include "gel/engine/lane_profile.h"
#include "platform/picture/picture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <utility>
#include <vector>

namespace pq {
namespace {

// A picture whose red channel is 255 - v: a positive grey image measures v.
Picture Values(int width, int height, const std::function<int(int, int)>& v) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, so a scan line can be written directly;
        // that matters for the picture of 4101 x 4101 pixels below.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // v has to stay within 0 to 255, or the channel wraps and the measured value is no
            // longer v.
            const int r = 255 - v(x, y);
            line[x] = qRgb(r, r, r);
        }
    }
    return Picture(image);
}

// The kernel is a function-local static, built on first use and shared by the tests, so the
// returned reference stays valid after the call.
const GelKernel& Positive() {
    static const GelKernel kernel{GelKernelSettings{}};
    return kernel;
}

TEST(GelLane, RowSumsInBothDirections) {
    // Value 10 y + x: row y of columns 2..4 (box 1..4) sums 30 y + 9.
    const Picture picture = Values(8, 10, [](int x, int y) { return 10 * y + x; });
    const GelBox box{1, 2, 4, 6};
    BoxPassHooks hooks;
    const LaneProfile down = MeasureLane(picture, Positive(), box, 1, false, 10, hooks);
    ASSERT_TRUE(down.pass.complete);
    // Going down, the left and top edges are not measured: columns 2 to 4 of rows 3 to 6, with row
    // 3 giving 30 * 3 + 9 = 99.
    EXPECT_EQ(down.position, (std::vector<float>{3, 4, 5, 6}));
    EXPECT_EQ(down.value, (std::vector<float>{99, 129, 159, 189}));
    const LaneProfile up = MeasureLane(picture, Positive(), box, 2, false, 10, hooks);
    // Going up, the rows shift by one: the bottom edge is left out and the top edge included, so
    // rows 5 to 2 are read. Positions are counted from the picture's height, 10 - y, and therefore
    // still increase.
    EXPECT_EQ(up.position, (std::vector<float>{10 - 5, 10 - 4, 10 - 3, 10 - 2}));
    EXPECT_EQ(up.value, (std::vector<float>{159, 129, 99, 69}));
    const LaneProfile single = MeasureLane(picture, Positive(), {3, 2, 4, 4}, 1, true, 10, hooks);
    EXPECT_EQ(single.value, (std::vector<float>{34, 44})) << "a one-pixel lane keeps the pixel values";
    // The tallest box sets the length: 90 - 10 = 80 rows, plus two entries.
    EXPECT_EQ(LaneArrayLength({{0, 0, 5, 50}, {0, 10, 5, 90}, {0, 0, 5, 65}}), 82);
}

TEST(GelSegment, MeasuredPixelsInBothDirections) {
    // Value 1 everywhere but row 20 (value 100) and row 23 (value 10).
    const Picture picture = Values(30, 30, [](int, int y) { return y == 20 ? 100 : y == 23 ? 10 : 1; });
    const GelBox box{10, 20, 13, 23};
    BoxPassHooks hooks;
    const BoxTotals down = MeasureSegment(picture, Positive(), box, 1, 30, hooks);
    EXPECT_EQ(down.area, 9);
    // Rows 21 and 22 give 3 each and row 23 gives 30; the 100s of row 20 stay out because the top
    // edge is not measured in this direction.
    EXPECT_EQ(down.total, 3 + 3 + 30);
    EXPECT_EQ(down.largest, 10);
    EXPECT_EQ(down.centre, 23);
    const BoxTotals up = MeasureSegment(picture, Positive(), box, 2, 30, hooks);
    EXPECT_EQ(up.area, 9);
    // Going up, rows 22, 21 and 20 are measured, so the bright top edge now counts and row 23 does
    // not.
    EXPECT_EQ(up.total, 300 + 3 + 3);
    EXPECT_EQ(up.centre, 30 - 20);
    EXPECT_DOUBLE_EQ(up.average(), 34);
}

TEST(GelSegment, AllZeroBoxLiesAtItsFarEdge) {
    const Picture picture = Values(30, 30, [](int, int) { return 0; });
    BoxPassHooks hooks;
    const BoxTotals down = MeasureSegment(picture, Positive(), {5, 5, 9, 12}, 1, 30, hooks);
    EXPECT_EQ(down.total, 0);
    // With no row above zero there is no peak, and the centre falls back to the edge where the
    // walk ends: the bottom, 12, going down and the top, 30 - 5, going up.
    EXPECT_EQ(down.centre, 12);
    EXPECT_EQ(MeasureSegment(picture, Positive(), {5, 5, 9, 12}, 2, 30, hooks).centre, 30 - 5);
}

TEST(GelSegment, LargestRowPosition) {
    const auto at = [](std::vector<uint64_t> sums, int first) {
        std::vector<std::pair<int32_t, uint64_t>> rows;
        // Sums get consecutive row numbers starting at first, so {5, 9, 9, 9, 4} from 21 has its
        // largest sums in rows 22 to 24.
        for (uint64_t s : sums) rows.emplace_back(first++, s);
        return LargestRowPosition(rows, -1);
    };
    // A run of equal largest rows is placed at its middle. Equal peaks that are not adjacent are
    // not merged: the first one wins, and in the next line that is row 21, not 22.
    EXPECT_EQ(at({5, 9, 9, 9, 4}, 21), 23);
    EXPECT_EQ(at({9, 5, 9}, 21), 21);
    // An even run has its middle between two rows: 22 and 23 give 22.5, so the position cannot be
    // a whole number type.
    EXPECT_EQ(at({5, 9, 9, 4}, 21), 22.5);
    // Sums that are all zero return the fallback passed in, here -1.
    EXPECT_EQ(at({0, 0, 0}, 21), -1);
}

TEST(GelDotBlot, EvenAndOddWidths) {
    // Value 10 inside columns 0..5, 255 in column 6 just outside the odd box.
    const Picture picture = Values(12, 12, [](int x, int) { return x == 6 ? 255 : 10; });
    BoxPassHooks hooks;
    const BoxTotals even = MeasureDotBlot(picture, Positive(), {0, 0, 4, 4}, 1, 12, hooks);
    // A dot blot includes its top and left edges, unlike a segment. Around column 2 the half
    // chords are 0, 2, 2, 2, 0, which gives 17 pixels of 10 each.
    EXPECT_EQ(even.area, 1 + 5 + 5 + 5 + 1);
    EXPECT_EQ(even.total, 170);
    // Width 5: half width Round(2.5) = 3 and centre column 3 would reach
    // column 6; the chords stop at the box's right edge.
    const BoxTotals odd = MeasureDotBlot(picture, Positive(), {0, 0, 5, 4}, 1, 12, hooks);
    // Around column 3 a half chord of 3 spans columns 0 to 6; cut off at 5 it keeps six pixels, so
    // the area is 20.
    EXPECT_EQ(odd.area, 1 + 6 + 6 + 6 + 1);
    EXPECT_EQ(odd.total, 200);
    // A largest value of 10 proves that the 255 in column 6 was never read.
    EXPECT_EQ(odd.largest, 10);
    // The widest rows, 1 to 3, have equal sums, so the centre is their middle row, 2.
    EXPECT_EQ(odd.centre, 2);
    const BoxTotals oddUp = MeasureDotBlot(picture, Positive(), {0, 0, 5, 4}, 2, 12, hooks);
    EXPECT_EQ(oddUp.area, 20);
    EXPECT_EQ(oddUp.centre, 12 - 2);
}

TEST(GelDotBlot, HalfChordNeverFromANegativeRadicand) {
    const DotBlotEllipse e(GelBox{0, 0, 6, 5});  // half height Round(2.5) = 3
    EXPECT_EQ(e.centreY, 3);
    EXPECT_EQ(e.halfChord(3), 3);
    EXPECT_EQ(e.halfChord(0), 0);
    // Row -2 is 5 from the centre with a half height of 3, so 1 - 25 / 9 is negative and its
    // square root would be NaN.
    EXPECT_EQ(e.halfChord(-2), 0) << "a row beyond the ellipse";
    const DotBlotEllipse flat(GelBox{0, 7, 4, 7});
    // A box without height has a half height of 0, which cannot be divided by; its single row gets
    // the full half width, 4 / 2 = 2.
    EXPECT_EQ(flat.halfChord(7), 2);
}

TEST(GelSegment, LargeBoxTotalsAreExact) {
    // 4100 x 4100 measured pixels of 100: single-precision sums came out
    // 8.5 % high and stalled the count at 16,777,216.
    const Picture picture = Values(4101, 4101, [](int, int) { return 100; });
    BoxPassHooks hooks;
    // The picture is one pixel larger than the measured area each way because row 0 and column 0
    // are edges that a segment leaves out.
    const BoxTotals totals = MeasureSegment(picture, Positive(), {0, 0, 4100, 4100}, 1, 4101, hooks);
    ASSERT_TRUE(totals.pass.complete);
    EXPECT_EQ(totals.total, 1'681'000'000);
    EXPECT_EQ(totals.area, 16'810'000);
    EXPECT_EQ(totals.average(), 100);
    EXPECT_EQ(TwoDecimals(totals.average()), 100.0f);
}

TEST(GelBoxPass, YieldsOnTheClockAndStops) {
    const Picture picture = Values(50, 50, [](int, int) { return 7; });
    BoxPassHooks hooks;
    // An interval of 0 makes the yield due after each row, so the calls do not depend on how fast
    // the machine is.
    hooks.yieldMs = 0;
    std::vector<int> rowsDone;
    hooks.yield = [&](int done, int total) {
        // The pass reads the box with both its edges, rows 0 to 20, so the total is 21 although
        // the lane profile would hold only 20 rows.
        EXPECT_EQ(total, 21);
        rowsDone.push_back(done);
        return done < 5;
    };
    const LaneProfile lane = MeasureLane(picture, Positive(), {0, 0, 20, 20}, 1, false, 50, hooks);
    EXPECT_FALSE(lane.pass.complete);
    // A stopped lane returns no values at all, not the rows read so far; a caller has to check
    // complete first.
    EXPECT_TRUE(lane.value.empty());
    EXPECT_EQ(rowsDone, (std::vector<int>{1, 2, 3, 4, 5}));
    // A minute is far longer than this small box takes, so no yield comes due.
    hooks.yieldMs = 60'000;
    rowsDone.clear();
    EXPECT_TRUE(MeasureSegment(picture, Positive(), {0, 0, 20, 20}, 1, 50, hooks).pass.complete);
    EXPECT_TRUE(rowsDone.empty());
}

TEST(GelBoxPass, ReadsTileByTileInTheZoomBoxOrder) {
    // Every pixel's own value: (x + 3 y) % 251.
    const Picture picture = Values(40, 30, [](int x, int y) { return (x + 3 * y) % 251; });
    // 8 x 8 tiles cover 7 columns and 7 rows each: columns 2..19 in three
    // tiles (2, 9, 16), rows 1..15 in three bands (1, 8, 15).
    const GelBox box{2, 1, 19, 15};
    BoxPassHooks hooks;
    hooks.tileWidth = hooks.tileHeight = 8;
    std::vector<std::pair<int, int>> tiles;
    int read = 0;
    hooks.tileBegins = [&](int32_t left, int32_t top) {
        tiles.emplace_back(left, top);
        return true;
    };
    hooks.boxRead = [&] { ++read; };
    std::vector<int> rows;
    bool exact = true;
    // The row callback gets whole rows already joined from their tiles, with values[0] belonging
    // to box.left.
    const BoxPassResult pass = BoxPass(picture, Positive(), box, hooks, [&](int32_t y, const uint8_t* values) {
        rows.push_back(y);
        for (int x = box.left; x <= box.right; ++x) exact = exact && values[x - box.left] == (x + 3 * y) % 251;
    });
    EXPECT_TRUE(pass.complete);
    EXPECT_EQ(tiles, (std::vector<std::pair<int, int>>{
                         {2, 1}, {9, 1}, {16, 1}, {2, 8}, {9, 8}, {16, 8}, {2, 15}, {9, 15}, {16, 15}}));
    EXPECT_EQ(read, 1);
    std::vector<int> all(15);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(rows, all) << "each row once, top to bottom";
    EXPECT_TRUE(exact);

    // A stop before the fifth tile: the first band's rows only, not read whole.
    tiles.clear(), rows.clear(), read = 0;
    // The refused tile is recorded before the answer is given, so the list holds five entries
    // although only four tiles are read.
    hooks.tileBegins = [&](int32_t left, int32_t top) {
        tiles.emplace_back(left, top);
        return tiles.size() < 5;
    };
    EXPECT_FALSE(BoxPass(picture, Positive(), box, hooks, [&](int32_t y, const uint8_t*) { rows.push_back(y); }).complete);
    EXPECT_EQ(tiles.size(), 5u);
    // The fourth tile belongs to the second band, which is never finished, so rows 8 and on are
    // not delivered. Rows are handed over only once their band is complete.
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // boxRead reports a box read to its end, so a stopped pass must not call it.
    EXPECT_EQ(read, 0);
}

TEST(GelSegment, TheWalkStopsOnTheNextRowsFirstColumn) {
    // Going down, the segment starts at row 21, so two walked rows leave it on 23 and three on 24,
    // just past the box. Going up it walks 22, 21 and 20 and ends on 19. A dot blot row starts at
    // its chord's left end, so the column changes from row to row.
    const struct Case {
        GelBox box;
        bool dotBlot;
        int direction, rowsWalked;
        ScanPoint at;
    } cases[] = {
        // A segment walks columns left + 1 .. right of rows top + 1 .. bottom.
        {{10, 20, 13, 23}, false, 1, 0, {11, 21}},
        {{10, 20, 13, 23}, false, 1, 2, {11, 23}},
        {{10, 20, 13, 23}, false, 1, 3, {11, 24}},
        {{10, 20, 13, 23}, false, 2, 3, {11, 19}},
        // The dot blot 0..4 x 0..4: half chords 0, 2, 2, 2, 0 about column 2.
        {{0, 0, 4, 4}, true, 1, 0, {2, 0}},
        {{0, 0, 4, 4}, true, 1, 1, {0, 1}},
        {{0, 0, 4, 4}, true, 1, 4, {2, 4}},
        {{0, 0, 4, 4}, true, 1, 5, {3, 5}},  // past the rim: one past the last chord
        {{0, 0, 4, 4}, true, 2, 5, {3, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dotBlot << " " << c.direction << " " << c.rowsWalked);
        const ScanPoint at = WalkPosition(c.box, c.dotBlot, c.direction, c.rowsWalked);
        EXPECT_EQ(at.x, c.at.x);
        EXPECT_EQ(at.y, c.at.y);
    }
}

TEST(GelSegment, RowsAreWalkedInScanOrderAndAStopKeepsTheLargestSoFar) {
    // Row sums over columns 11..13: 3 (y + 1) but row 23, which sums 0.
    const Picture picture = Values(30, 30, [](int, int y) { return y == 23 ? 0 : y + 1; });
    // Going down, rows 21 to 25 are walked; going up, 24 to 20. The zero in row 23 lets a walk
    // stopped there show that the earlier peak in row 22, with value 23, is kept.
    const GelBox box{10, 20, 13, 25};
    const struct Case {
        int direction, stopAfter;
        std::vector<int> rows;  // walked, in order
        int largest;
        double centre;
    } cases[] = {
        {1, 0, {21, 22, 23, 24, 25}, 26, 25},
        {1, 3, {21, 22, 23}, 23, 22},
        {2, 0, {24, 23, 22, 21, 20}, 25, 30 - 24},
        {2, 1, {24}, 25, 30 - 24},
    };
    for (const Case& c : cases) {
        std::vector<int> walked;
        const RowWalkHook hook = [&](const WalkedRow& row) {
            EXPECT_EQ(row.rows, 5);
            walked.push_back(row.y);
            EXPECT_EQ(row.walked, static_cast<int>(walked.size()));
            // walked already includes the current row, so returning false at 3 stops the walk
            // after the third row has been added to the totals.
            return c.stopAfter == 0 || row.walked < c.stopAfter;
        };
        const BoxTotals t = MeasureSegment(picture, Positive(), box, c.direction, 30, {}, hook);
        EXPECT_EQ(walked, c.rows) << c.direction << " " << c.stopAfter;
        // complete is true only when the hook never asked for a stop; the totals of a stopped walk
        // still cover the rows walked.
        EXPECT_EQ(t.pass.complete, c.stopAfter == 0);
        EXPECT_EQ(t.rowsWalked, static_cast<int>(c.rows.size()));
        EXPECT_EQ(t.largest, c.largest);
        EXPECT_EQ(t.centre, c.centre);
    }
    // A dot blot walks every row of its box, top and bottom included.
    int rows = 0;
    MeasureDotBlot(picture, Positive(), {0, 0, 4, 4}, 1, 30, {}, [&](const WalkedRow& row) {
        EXPECT_EQ(row.rows, 5);
        ++rows;
        return true;
    });
    EXPECT_EQ(rows, 5);
}

TEST(GelSegment, PercentCompleteInStepsOfFive) {
    // A box 100 rows high, top down: rows 101 .. 200.
    const GelBox box{0, 100, 10, 200};
    const struct {
        // The share is rounded to the nearest 5: row 102 is 2 % and shows 0, row 103 is 3 % and
        // shows 5. Row 198 therefore shows 100 while two rows remain.
        int y, percent;
    } down[] = {{101, 0}, {102, 0}, {103, 5}, {107, 5}, {108, 10}, {197, 95}, {198, 100}, {200, 100}};
    for (const auto& c : down) EXPECT_EQ(CompletePercent(box, 1, c.y), c.percent) << c.y;
    EXPECT_EQ(CompletePercent(box, 2, 199), 0);
    // Going up, the share is counted from the bottom edge: 200 - 192 = 8 rows of 100, rounded to
    // 10.
    EXPECT_EQ(CompletePercent(box, 2, 192), 10);
    EXPECT_EQ(CompletePercent(box, 2, 100), 100);
    EXPECT_EQ(CompletePercent({0, 7, 4, 7}, 1, 7), 100) << "a box without height is done";
}

TEST(GelBoxPass, TwoDecimals) {
    EXPECT_EQ(TwoDecimals(10.0 / 3), 3.33f);
    EXPECT_EQ(TwoDecimals(2.0 / 3), 0.67f);
}

}  // namespace
}  // namespace pq
