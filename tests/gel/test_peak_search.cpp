// The profile's working copy, the automatic peak search and the band values
// on profiles worked out by hand.
#include "gel/engine/peak_bands.h"
#include "gel/engine/peak_search.h"
#include "gel/engine/profile_smoothing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace pq {
namespace {

// Least-squares quadratic weights: 5 points (-3 12 17 12 -3)/35 and
// 7 points (-2 3 6 7 6 3 -2)/21.
SmoothingTable QuadraticTable() {
    // Index 13 of each column holds the centre weight and the lower indexes hold one side only,
    // because the weights are symmetric. Each divisor is the sum over the full window: 17 + 2 x 12
    // - 2 x 3 = 35, and 7 + 2 x 6 + 2 x 3 - 2 x 2 = 21.
    SmoothingTable t;
    const float five[3] = {17, 12, -3}, seven[4] = {7, 6, 3, -2};
    for (int d = 0; d <= 2; ++d) t.SMM[13 - d][1] = five[d];
    for (int d = 0; d <= 3; ++d) t.SMM[13 - d][2] = seven[d];
    t.SMSUM[1] = 35;
    t.SMSUM[2] = 21;
    return t;
}

// Evenly spaced rows: Positions(10, 101) runs from 101 to 110, so point n, counted from 1, lies at
// row 100 + n.
std::vector<float> Positions(int n, float first = 1, float step = 1) {
    std::vector<float> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) x[static_cast<size_t>(i)] = first + step * static_cast<float>(i);
    return x;
}

// Smoothing drops half a window at each end, so the length is points - 2 x halfWidth: 35 points
// leave 29 with the 7-point window and 31 with the 5-point one. A lane of 34 points comes back
// whole with a half-width of 0.
TEST(GelSmoothing, WindowLengthsAndShortLanes) {
    const SmoothingTable t = QuadraticTable();
    struct Case {
        int points, level, expected, halfWidth;
    };
    for (const Case c : {Case{34, 5, 34, 0}, Case{35, 5, 29, 3}, Case{35, 15, 31, 2}, Case{100, 12, 96, 2}}) {
        std::vector<float> y(static_cast<size_t>(c.points));
        for (int i = 0; i < c.points; ++i) y[static_cast<size_t>(i)] = static_cast<float>((i * 37) % 11);
        const std::vector<float> x = Positions(c.points, 50);
        const WorkingProfile w = SmoothLaneProfile(x, y, c.level, &t);
        ASSERT_EQ(static_cast<int>(w.y.size()), c.expected) << c.points << " points, level " << c.level;
        EXPECT_EQ(w.halfWidth, c.halfWidth);
        // Positions are cut together with the values, so on rows starting at 50 a half-width of 3
        // makes 53 the first row.
        EXPECT_EQ(w.x.front(), x[static_cast<size_t>(c.halfWidth)]);
        if (c.points == 100) {
            // The lane starts 0, 4, 8, 1, 5, so this is (136 + 60 - 15) / 35, about 5.17.
            const float expected = (17 * y[2] + 12 * (y[1] + y[3]) - 3 * (y[0] + y[4])) / 35;
            EXPECT_FLOAT_EQ(w.y.front(), expected) << "the first point is the smoothed lane point 3";
        }
    }
    // Weights that add up to their divisor leave a constant lane unchanged; a sum and divisor that
    // disagree would move it off 42.
    const std::vector<float> flat(60, 42.0f);
    for (const float v : SmoothLaneProfile(Positions(60), flat, 5, &t).y) EXPECT_FLOAT_EQ(v, 42.0f);
    EXPECT_EQ(SmoothLaneProfile(Positions(60), flat, 5, nullptr).y.size(), 60u) << "no coefficients: unsmoothed";
}

// Without a table all points are kept, so the level has no effect and the point numbers found are
// those of the raw lane.
WorkingProfile Unsmoothed(const std::vector<float>& x, const std::vector<float>& y) {
    return SmoothLaneProfile(x, y, 5, nullptr);
}

TEST(GelPeakSearch, OneBandIsFoundAndTrimmedToItsEdges) {
    std::vector<float> y(100, 10.0f);
    for (int i = 40; i <= 60; ++i) y[static_cast<size_t>(i - 1)] = 100;
    y[49] = 100;  // raw point 50 shares the highest value with its neighbours
    const std::vector<float> x = Positions(100, 200);
    // Point n lies at row 199 + n. The edges are the low points next to the band, 39 and 61, hence
    // rows 238 and 260, and the last high point, 60, gives the label row 259. The argument 90
    // equals the lane's highest value less its lowest, 100 - 10.
    const PeakSearchResult r = FindPeaks(x, y, Unsmoothed(x, y), 90, PeakThreshold(5));
    ASSERT_EQ(r.peaks.size(), 1u);
    const FoundPeak& p = r.peaks[0];
    EXPECT_EQ(p.first, 39);
    EXPECT_EQ(p.last, 61);
    EXPECT_EQ(p.x1, 238);
    EXPECT_EQ(p.x2, 260);
    EXPECT_EQ(p.y1, 10);
    EXPECT_EQ(p.labelX, 259) << "of equal highest points the later one takes the label";
    EXPECT_EQ(r.stop, PeakSearchStop::None);
}

TEST(GelPeakSearch, ShortFlatAndSpanLimits) {
    struct Case {
        std::vector<float> y;
        size_t peaks;
    };
    const std::vector<Case> cases = {
        {{1, 9, 1, 9, 1}, 0},                     // five points: no search
        {std::vector<float>(40, 3.0f), 0},        // flat: every point a valley
        {{0, 5, 9, 10, 9, 5, 0}, 1},              // seven points: one stretch of 6 steps
        {{0, 5, 9, 10, 5, 0}, 0},                 // six points: 5 steps are never a peak
    };
    for (const Case& c : cases) {
        const std::vector<float> x = Positions(static_cast<int>(c.y.size()));
        EXPECT_EQ(FindPeaks(x, c.y, Unsmoothed(x, c.y), 10, PeakThreshold(5)).peaks.size(), c.peaks)
            << c.y.size() << " points";
    }
}

TEST(GelPeakSearch, LongLanesAreSearchedToTheirEnd) {
    // Flat lanes, where every point is a valley candidate, with a band near
    // each end: the far band is found however long the lane.
    for (const int length : {3000, 32000}) {
        std::vector<float> y(static_cast<size_t>(length), 5.0f);
        for (int i = 100; i < 120; ++i) y[static_cast<size_t>(i)] = 200;
        // The far band's last index is length - 41 and rows start at 1, so its last row is length
        // - 40, or 2960 in the shorter lane.
        for (int i = length - 60; i < length - 40; ++i) y[static_cast<size_t>(i)] = 150;
        const std::vector<float> x = Positions(length);
        const PeakSearchResult r = FindPeaks(x, y, Unsmoothed(x, y), 195, PeakThreshold(5));
        EXPECT_EQ(r.stop, PeakSearchStop::None) << length;
        ASSERT_EQ(r.peaks.size(), 2u) << length;
        EXPECT_EQ(r.peaks[1].labelX, float(length - 40)) << "the far band's highest row (the later of equals)";
        EXPECT_EQ(r.peaks[1].labelY, 150.0f);
    }
}

TEST(GelPeakSearch, AFullPeakListStopsTheSearchWithinItsBound) {
    // Many bands, room for two peaks.
    std::vector<float> bands(400, 0.0f);
    // Blocks of 20 points alternate between 0 and 100, starting low. That makes ten bands, the
    // last of them running up to the end of the lane.
    for (int i = 0; i < 400; ++i) bands[static_cast<size_t>(i)] = (i / 20) % 2 ? 100.0f : 0.0f;
    const std::vector<float> bx = Positions(400);
    // Reaching the limit keeps the two peaks already found and gives the reason in stop; the same
    // lane without the limit yields all ten.
    const PeakSearchResult few = FindPeaks(bx, bands, Unsmoothed(bx, bands), 100, PeakThreshold(5), {2});
    EXPECT_EQ(few.stop, PeakSearchStop::Peaks);
    EXPECT_EQ(few.peaks.size(), 2u);
    EXPECT_EQ(FindPeaks(bx, bands, Unsmoothed(bx, bands), 100, PeakThreshold(5)).peaks.size(), 10u);
    EXPECT_EQ(PeakThreshold(15), PeakThreshold(5));
    EXPECT_EQ(PeakThreshold(21), 0.0f);
}

TEST(GelBandValues, TrapezoidSumsAndRows) {
    // Points 1..10 at rows 101..110; a baseline at 2 from point 2 to 8.
    const std::vector<float> y = {2, 2, 4, 6, 8, 6, 4, 2, 2, 2};
    const std::vector<float> x = Positions(10, 101);
    // The lane holds pointers to x and y, so both vectors must outlive it.
    BandLane lane{&x, &y, 4, false, 1, 300};
    // Points 2 to 8 give trapezoids of 3 + 5 + 7 + 7 + 5 + 3 = 30 gross; the baseline takes 2 x 6
    // = 12 and leaves 18. Six rows by a lane width of 4 make the area 24, so the average is 18 /
    // 24 and the background per pixel 12 / 24. The largest value is (8 - 2) / 4 = 1.5.
    const BandValue b = ComputeBand(lane, 102, 2, 108, 2);
    EXPECT_EQ(b.lcp, 2);
    EXPECT_EQ(b.rcp, 8);
    EXPECT_EQ(b.total, 18);
    EXPECT_EQ(b.background, 12);
    EXPECT_EQ(b.gross, 30);
    EXPECT_EQ(b.area, 24);
    EXPECT_EQ(b.backgroundPerPixel, 0.5f);
    EXPECT_EQ(b.largest, 1.5f);
    EXPECT_EQ(b.average, 0.75f);
    EXPECT_EQ(b.centre, 105);
    EXPECT_EQ(b.lowerRow, 108);
    EXPECT_EQ(b.upperRow, 102);
    EXPECT_EQ(ComputeBand(lane, 102.5f, 2, 200, 2).lcp, 3) << "halfway: the later point";
    // An end far past the lane settles on its last point, 10.
    EXPECT_EQ(ComputeBand(lane, 102.5f, 2, 200, 2).rcp, 10);
    lane.perPixel = true;
    // Here the total is divided by the six rows alone: 18 / 6 = 3.
    EXPECT_EQ(ComputeBand(lane, 102, 2, 108, 2).average, 3.0f);
    // Bottom-up positions count from the image bottom; a step of 2 rows.
    const std::vector<float> up = Positions(10, 300 - 180, 2);
    BandLane bottomUp{&up, &y, 4, false, 2, 300};
    // The positions run 120, 122 and so on, so the band goes from 122 to 134, which is rows 178
    // and 166 counted from the top. Each interval spans two rows, which doubles the earlier total
    // of 18.
    const BandValue u = ComputeBand(bottomUp, up[1], 2, up[7], 2);
    EXPECT_EQ(u.lowerRow, 300 - 122);
    EXPECT_EQ(u.upperRow, 300 - 134);
    EXPECT_EQ(u.total, 36) << "intervals of two rows";
}

TEST(GelBandValues, DegenerateBandsGiveFiniteValues) {
    const std::vector<float> y = {0, 0, 0, 0, 0, 0};
    const std::vector<float> x = Positions(6, 11);
    std::vector<BandValue> bands;
    // Ends sharing one x; a lane of width 0; a band with no value above 0.
    bands.push_back(ComputeBand({&x, &y, 4, false, 1, 50}, 13, 5, 13, 9));
    bands.push_back(ComputeBand({&x, &y, 0, false, 1, 50}, 12, 0, 15, 0));
    bands.push_back(ComputeBand({&x, &y, 4, false, 1, 50}, 12, 0, 15, 0));
    // This has to run before the checks, as it sets the two percent fields from all bands
    // together. Only the third band has an area, 3 rows x 4, so it takes the full 100 percent,
    // while totals that add up to 0 must give 0 percent and not a division by zero.
    LanePercentages(bands);
    for (const BandValue& b : bands)
        for (const float v : {b.total, b.background, b.gross, b.largest, b.average, b.backgroundPerPixel,
                              b.percentTotal, b.percentArea})
            EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(bands[0].area, 0);
    EXPECT_EQ(bands[0].average, 0);
    EXPECT_EQ(bands[2].centre, 12) << "the band's own first point";
    EXPECT_EQ(bands[2].percentTotal, 0);
    EXPECT_EQ(bands[2].percentArea, 100);
}

}  // namespace
}  // namespace pq
