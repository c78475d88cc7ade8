// The plot transform on all four scale types, the inside test, the plot
// range with its mends, the cursor points nearest the limits and the
// nearest point to a click.
#include "graph/engine/cursor_step.h"
#include "graph/engine/nearest_point.h"
#include "graph/engine/plot_range.h"
#include "graph/engine/plot_transform.h"
#include "graph/engine/view_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace pq {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

PlotFrame Frame(float slog, float xmin, float xmax, float ymin, float ymax) {
    PlotFrame f;
    f.slog = slog;
    f.xmin = xmin, f.xmax = xmax, f.ymin = ymin, f.ymax = ymax;
    f.gx1 = 5, f.gx2 = 419, f.gy1 = 5, f.gy2 = 246;
    return f;
}

TEST(PlotTransform, MapsValuesToPixels) {
    struct Case {
        float slog, xmin, xmax, ymin, ymax, x, y, xp, yp;
    } cases[] = {
        {1, 0, 100, 0, 10, 50, 5, 212, 126},     // linear
        {1, 0, 100, 0, 10, 0, 0, 5, 246},
        {1, 0, 100, 0, 10, 100, 10, 419, 5},
        {1, 100, 0, 0, 10, 100, 0, 5, 246},      // x high to low
        {1, 100, 0, 0, 10, 0, 0, 419, 246},
        {1, 0, 100, 10, 0, 0, 10, 5, 246},       // y high to low
        {3, 1, 100, 0, 10, 10, 0, 212, 246},     // log x
        {3, 1, 100, 0, 10, 1, 10, 5, 5},
        {3, 1, 100, 0, 10, 100, 5, 419, 126},
        {2, 0, 100, 1, 100, 50, 100, 212, 5},    // log y
        {2, 0, 100, 1, 100, 50, 1, 212, 246},
        {4, 1, 100, 1, 100, 10, 100, 212, 5},    // log-log
        {1, -10, 10, -1, 1, -2.5f, 0, 160, 126}, // negative values
    };
    for (const Case& c : cases) {
        const PlotFrame f = Frame(c.slog, c.xmin, c.xmax, c.ymin, c.ymax);
        EXPECT_EQ(PlotX(f, c.x), c.xp) << c.slog << " x " << c.x;
        EXPECT_EQ(PlotY(f, c.y), c.yp) << c.slog << " y " << c.y;
    }
}

TEST(PlotTransform, ValuesWithoutPixelAreOutside) {
    struct Case {
        float slog, xmin, xmax, ymin, ymax, x, y;
    } cases[] = {
        {2, 0, 100, 1, 100, 50, 0},     // log of 0
        {2, 0, 100, 1, 100, 50, -3},    // log of a negative value
        {2, 0, 100, 0, 100, 50, 10},    // a log limit at 0
        {1, 5, 5, 0, 10, 5, 5},         // equal x limits
        {1, 0, 10, 3, 3, 5, 3},         // equal y limits
        {1, 0, 10, 0, 10, kNaN, 5},
        {1, 0, 10, 0, 10, 5, kInf},
        {1, 0, 10, 0, 10, -kInf, 5},
    };
    for (const Case& c : cases) {
        const PlotFrame f = Frame(c.slog, c.xmin, c.xmax, c.ymin, c.ymax);
        EXPECT_FALSE(InsidePlot(f, PlotX(f, c.x), PlotY(f, c.y))) << c.slog << " " << c.x << " " << c.y;
    }
    const PlotFrame f = Frame(1, 0, 100, 0, 10);
    EXPECT_TRUE(InsidePlot(f, 5, 5));
    EXPECT_TRUE(InsidePlot(f, 419, 246));
    EXPECT_FALSE(InsidePlot(f, 4, 100));
    EXPECT_FALSE(InsidePlot(f, 100, 247));
    EXPECT_FALSE(InsidePlot(f, kNaN, 100));
    EXPECT_FALSE(InsidePlot(f, 100, kInf));
}

TEST(PlotTransform, DrawCoordRoundsAndRefusesNonNumbers) {
    EXPECT_EQ(DrawCoord(166.63), 167);
    EXPECT_EQ(DrawCoord(-2.4), -2);
    EXPECT_EQ(DrawCoord(std::nan("")), 0);
    EXPECT_EQ(DrawCoord(1e300), 0);
}

// 1-based arrays: slot 0 is never read.
std::vector<float> Values(std::initializer_list<float> v) {
    std::vector<float> a{-777.0f};
    a.insert(a.end(), v);
    return a;
}

TEST(PlotRange, FitsLimitsWidensEqualOnesAndSwapsDirections) {
    struct Case {
        std::vector<float> x, y;
        int gxd, gyd;
        bool logY;
        PlotLimits want;
    } cases[] = {
        {Values({1, 2, 3}), Values({5, 5, 5}), 1, 1, false, {1, 3, 4, 6}},
        {Values({1, 2, 3}), Values({5, 5, 5}), 1, 2, false, {1, 3, 6, 4}},
        {Values({3, 2, 1}), Values({1, 2, 3}), 2, 1, false, {3, 1, 1, 3}},
        {Values({2}), Values({4}), 1, 1, false, {1, 3, 3, 5}},              // one point
        {Values({1, 2}), Values({0, 0}), 1, 1, false, {1, 2, -1, 1}},       // all zero
        {Values({1, 2}), Values({-5, -5}), 1, 1, false, {1, 2, -6, -4}},    // constant negative
        {Values({1, 2}), Values({-40, -40}), 1, 2, false, {1, 2, -38, -42}},
        {Values({1, 2}), Values({10, 10}), 1, 1, true, {1, 2, float(10 / 1.1), 11}},  // log axis
        {Values({}), Values({}), 1, 1, false, {0, 1, 0, 1}},                 // no points
        {Values({kNaN, 2, kInf, 4}), Values({1, -kInf, 3, kNaN}), 1, 1, false, {2, 4, 1, 3}},
    };
    for (const Case& c : cases) {
        const int n = int(c.x.size()) - 1;
        const PlotLimits r = FitPlotLimits(c.x.data(), c.y.data(), n, c.gxd, c.gyd, false, c.logY);
        EXPECT_EQ(r.xmin, c.want.xmin) << n;
        EXPECT_EQ(r.xmax, c.want.xmax) << n;
        EXPECT_EQ(r.ymin, c.want.ymin) << n;
        EXPECT_EQ(r.ymax, c.want.ymax) << n;
    }
}

TEST(PlotRange, OrderChecksAndDirectionGuess) {
    const auto rising = Values({1, 2, 2, 3}), falling = Values({3, 2, 1}), middle = Values({1, 2, 4, 3, 5, 6});
    EXPECT_EQ(UnsortedFlag(rising.data(), 4, 1), 0);
    EXPECT_EQ(UnsortedFlag(rising.data(), 4, 2), 1);
    EXPECT_EQ(UnsortedFlag(falling.data(), 3, 1), 1);
    EXPECT_EQ(UnsortedFlag(falling.data(), 3, 2), 0);
    EXPECT_EQ(UnsortedFlag(falling.data(), 3, 0), 0);
    EXPECT_EQ(NextIdenticalPair(rising.data(), 4, 1), 2);
    EXPECT_EQ(NextIdenticalPair(rising.data(), 4, 3), 0);
    EXPECT_EQ(GuessXDirection(middle.data(), 6), 2);  // compares points 4 and 3
    EXPECT_EQ(GuessXDirection(falling.data(), 2), 2);
    EXPECT_EQ(GuessXDirection(rising.data(), 4), 1);  // equal middle pair
    const auto one = Values({5});
    EXPECT_EQ(GuessXDirection(one.data(), 1), 1);
    EXPECT_EQ(GuessXDirection(one.data(), 0), 1);
}

TEST(PlotRange, CursorsGoToThePointsNearestTheLimits) {
    const auto x = Values({0, 1, 9, 0, 10, 10});
    CursorPair c = CursorsNearLimits(x.data(), 6, 0, 10);
    EXPECT_EQ(c.lcp, 1);  // lowest of the ties
    EXPECT_EQ(c.rcp, 6);  // the last point is among the nearest
    const auto y = Values({0, 10, 10, 5});
    c = CursorsNearLimits(y.data(), 4, 0, 10);
    EXPECT_EQ(c.rcp, 2);  // else the lowest index
    c = CursorsNearLimits(y.data(), 0, 0, 10);
    EXPECT_EQ(c.lcp, 1);
    EXPECT_EQ(c.rcp, 0);
    const auto falling = Values({5, 4, 3});
    c = CursorsNearLimits(falling.data(), 3, 3, 5);
    EXPECT_EQ(c.lcp, 3);
    EXPECT_EQ(c.rcp, 1);
    const auto nan = Values({kNaN, 2, 8});
    c = CursorsNearLimits(nan.data(), 3, 0, 10);
    EXPECT_EQ(c.lcp, 2);
}

TEST(PlotRange, ExpandTakesTheStretchBetweenTheCursors) {
    const auto x = Values({1, 2, 3, 4, 5}), y = Values({5, 9, -1, 4, 7});
    PlotLimits r = ExpandedLimits(x.data(), y.data(), 2, 4, 1, 1, false, false);
    EXPECT_EQ(r.xmin, 2);
    EXPECT_EQ(r.xmax, 4);
    EXPECT_EQ(r.ymin, -1);
    EXPECT_EQ(r.ymax, 9);
    r = ExpandedLimits(x.data(), y.data(), 2, 4, 1, 2, false, false);
    EXPECT_EQ(r.ymin, 9);
    EXPECT_EQ(r.ymax, -1);
    // One point under both cursors: both ranges widened (larger at the left for x high to low).
    r = ExpandedLimits(x.data(), y.data(), 3, 3, 2, 1, false, false);
    EXPECT_EQ(r.xmin, 4);
    EXPECT_EQ(r.xmax, 2);
    EXPECT_EQ(r.ymin, -2);
    EXPECT_EQ(r.ymax, 0);
    // Cursors out of order: the loop does not run.
    r = ExpandedLimits(x.data(), y.data(), 4, 2, 1, 1, false, false);
    EXPECT_EQ(r.ymin, 4);
    EXPECT_EQ(r.ymax, 9);
}

TEST(CursorStep, StepsAndRefusals) {
    using O = StepOutcome;
    struct Case {
        int curs, code;
        float lcp, rcp, lcpp, rcpp;
        O outcome;
        float lcpAfter, rcpAfter;
    } cases[] = {
        {1, 1, 6, 50, 1, 60, O::Ignored, 6, 50},       // "<<" below LCPP
        {1, 2, 6, 50, 1, 60, O::Moved, 5, 50},
        {1, 3, 49, 50, 1, 60, O::RefusedLeft, 49, 50},
        {1, 4, 40, 50, 1, 60, O::RefusedLeft, 40, 50},
        {1, 3, 40, 50, 1, 60, O::Moved, 41, 50},
        {2, 2, 40, 41, 1, 60, O::RefusedRight, 40, 41},
        {2, 1, 40, 50, 1, 60, O::RefusedRight, 40, 50},
        {2, 1, 40, 51, 1, 60, O::Moved, 40, 41},
        {2, 4, 1, 57, 1, 60, O::Ignored, 1, 57},       // ">>" past RCPP
        {2, 3, 1, 57, 1, 60, O::Moved, 1, 58},
        {1, 3, 1, 0, 1, 0, O::RefusedLeft, 1, 0},      // no data
        {2, 2, 1, 0, 1, 0, O::RefusedRight, 1, 0},
        {1, 1, 1, 0, 1, 0, O::Ignored, 1, 0},
    };
    for (const Case& c : cases) {
        const StepResult r = StepCursor(c.curs, c.code, c.lcp, c.rcp, c.lcpp, c.rcpp);
        EXPECT_EQ(r.outcome, c.outcome) << c.curs << " " << c.code << " " << c.lcp << " " << c.rcp;
        EXPECT_EQ(r.lcp, c.lcpAfter);
        EXPECT_EQ(r.rcp, c.rcpAfter);
    }
}

TEST(NearestPoint, LinearAndLogAxes) {
    const auto x = Values({4, 20});
    // Middle of the plot width: t = 0.5 at M1 = 212 on (5, 419).
    PlotFrame lin = Frame(1, 0, 20, 0, 1);
    EXPECT_EQ(ClickTarget(lin, 212), 10);
    EXPECT_EQ(NearestPointIndex(x.data(), 1, 2, ClickTarget(lin, 212), false), 1);
    PlotFrame log = Frame(3, 1, 100, 0, 1);
    EXPECT_FLOAT_EQ(ClickTarget(log, 212), float(std::log(10.0)));
    EXPECT_EQ(NearestPointIndex(x.data(), 1, 2, ClickTarget(log, 212), true), 2);
    // Halfway between two points: the higher index.
    const auto pair = Values({2, 4});
    EXPECT_EQ(NearestPointIndex(pair.data(), 1, 2, 3, false), 2);
    // An empty range, and a log axis with no positive x.
    EXPECT_EQ(NearestPointIndex(pair.data(), 2, 1, 3, false), 0);
    const auto neg = Values({-1, 0});
    EXPECT_EQ(NearestPointIndex(neg.data(), 1, 2, 0, true), 0);
}

TEST(ViewMarks, TickClickWaitAndPagePositions) {
    const TickLine t = CursorTick(212, 100, 103, 75, 251);
    EXPECT_EQ(t.x1, 315);
    EXPECT_EQ(t.x2, 315);
    EXPECT_EQ(t.y1, 175);
    EXPECT_EQ(t.y2, 167);  // 166.63 to the nearest pixel
    EXPECT_EQ(ClickWaitPosition(215, 130, 424, 251, 5, 5), QPoint(214, 129));
    EXPECT_EQ(ClickWaitPosition(6, 6, 424, 251, 5, 5), QPoint(0, 0));
    const PageScale s = PageScale::Of(1090, 712, 545, 356);
    EXPECT_EQ(s.sx, 2);
    EXPECT_EQ(s.X(5 + 103), 216);
    EXPECT_EQ(s.DiscBox(5 + 103, 5 + 75, 3), QRect(212, 156, 10, 10));
}

// The canvas from window x 100 to 500 at sx = 2 (page 200 to 1000), its left
// edge moved to page x 300: every place left of its right edge keeps its
// share of the narrower 700, and the right of it stays.
TEST(ViewMarks, PressingTheLeftEdgeKeepsEachPlacesShare) {
    PageScale s = PageScale::Of(1090, 712, 545, 356);
    s.PressLeftEdge(100, 500, 300);
    EXPECT_EQ(s.X(100), 300);
    EXPECT_EQ(s.X(300), 650);  // halfway: 300 + 700 / 2
    EXPECT_EQ(s.X(500), 1000);
    EXPECT_EQ(s.X(520), 1040);
    EXPECT_EQ(s.Width(400), 700);
    EXPECT_EQ(s.Y(100), 200);
    EXPECT_EQ(s.DiscBox(300, 100, 3), QRect(647, 196, 9, 10));  // 646.5 across, 5 window pixels 8.75 wide
    // No press where the edge would not move right, or would pass the right edge.
    for (const int pageLeft : {200, 150, 1000, 1200}) {
        PageScale t = PageScale::Of(1090, 712, 545, 356);
        t.PressLeftEdge(100, 500, pageLeft);
        EXPECT_EQ(t.X(100), 200) << pageLeft;
        EXPECT_EQ(t.Width(400), 800) << pageLeft;
    }
}

}  // namespace
}  // namespace pq
