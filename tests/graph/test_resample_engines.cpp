// The engines behind Sort, Transform, Least Squares and Area: ordering,
// grid, interpolation, rounding, fit and chord area.
#include "graph/engine/chord_area.h"
#include "graph/engine/least_squares.h"
#include "graph/engine/order_by_x.h"
#include "graph/engine/resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace pq {
namespace {

// 1-based copies of a table's columns.
struct Points {
    // The vectors hold n + 1 elements, because the engine functions address points from 1 to n.
    // Element 0 is padding.
    std::vector<float> x, y;
    Points(std::vector<float> xs, std::vector<float> ys) : x(std::move(xs)), y(std::move(ys)) {
        // A zero goes in front of each column so that the first point lands on index 1: {5, 7}
        // becomes {0, 5, 7} and n() gives 2. Without it the engine would skip the first point and
        // read past the end.
        x.insert(x.begin(), 0.0f);
        y.insert(y.begin(), 0.0f);
    }
    // The count comes from x alone, so both columns must be given with equal lengths.
    int32_t n() const { return int32_t(x.size()) - 1; }
};

// ---- Ordering ----

struct OrderCase {
    std::vector<float> x, y;
    // 1 sorts x ascending, 2 descending.
    int32_t direction;
    std::vector<float> wantX, wantY;
};

// Each y is the point's original position, so wantY spells out the permutation. Points with equal
// x need not keep their input order: ascending {5, 7, 3, 5} puts point 4 before point 1, while {5,
// 1, 5} leaves 1 before 3. A stable sort would therefore fail here.
TEST(OrderByX, HandWorkedCasesWithTies) {
    const OrderCase cases[] = {
        {{5, 7, 3, 5}, {1, 2, 3, 4}, 1, {3, 5, 5, 7}, {3, 4, 1, 2}},
        {{5, 7, 3, 5}, {1, 2, 3, 4}, 2, {7, 5, 5, 3}, {2, 1, 4, 3}},
        {{5, 1, 5}, {1, 2, 3}, 1, {1, 5, 5}, {2, 1, 3}},
        {{4, 2, 9, 2, 1}, {1, 2, 3, 4, 5}, 1, {1, 2, 2, 4, 9}, {5, 2, 4, 1, 3}},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {{3}, {1}, 1, {3}, {1}},
    };
    for (const OrderCase& c : cases) {
        Points p(c.x, c.y);
        OrderByX(p.x.data(), p.y.data(), p.n(), c.direction);
        // The expected columns pass through Points to get the same leading zero. The comparison
        // thus covers element 0 too, which the ordering must leave alone.
        EXPECT_EQ(Points(c.wantX, c.wantY).x, p.x);
        EXPECT_EQ(Points(c.wantX, c.wantY).y, p.y);
    }
}

// The fast ordering gives the scheme's own arrangement, ties included, on
// large random data with many repeated x, both directions, even and odd counts.
TEST(OrderByX, SamePermutationAsTheSchemeOnLargeRandomData) {
    // The fixed seed makes a failing run repeatable.
    std::mt19937 random(25);
    for (const auto& [n, direction] : {std::pair{30000, 1}, std::pair{29999, 2}}) {
        {
            // 2001 possible values for about 30000 points give some 15 points per x. Halving them
            // is exact in a float, so equal draws stay exactly equal.
            std::uniform_int_distribution<int> value(0, 2000);
            std::vector<float> x(size_t(n) + 1), y(size_t(n) + 1);
            for (int32_t i = 1; i <= n; ++i) {
                x[size_t(i)] = float(value(random)) * 0.5f;
                y[size_t(i)] = float(i);  // y names the point
            }
            // Both functions sort in place, so the copies must be taken before the first call.
            std::vector<float> sx = x, sy = y;
            OrderByX(x.data(), y.data(), n, direction);
            OrderByXSteps(sx.data(), sy.data(), n, direction);
            EXPECT_EQ(sx, x) << n << " " << direction;
            // Equal x columns would hold for any correct sort. The y column, unique for each
            // point, is what shows that ties were arranged identically.
            EXPECT_EQ(sy, y) << n << " " << direction;
        }
    }
}

// ---- Grid ----

TEST(Resample, GridCountAndLastGridX) {
    struct Case {
        float lo, hi, step;
        int32_t count;
        float last;
    };
    // The count is rounded to nearest: 2.95 / 1 + 1 = 3.95 gives 4 points, and the last one, 3,
    // lies beyond hi. Grid x shows the rounding of repeated single additions. Near 10000 floats
    // are 0.0009765625 apart, so 1000 steps of 0.001 add 0.977 and not 1; near 100000 the step is
    // below half the spacing and x never moves.
    const Case cases[] = {
        {0, 10, 0.1f, 101, 10.000002f},       {0, 1, 0.3f, 4, 0.90000004f},
        {0, 2.95f, 1, 4, 3},                  {10000, 10001, 0.001f, 1001, 10000.977f},
        {100000, 100001, 0.001f, 1001, 100000},
    };
    for (const Case& c : cases) {
        const int32_t count = int32_t(GridCount(c.lo, c.hi, c.step));
        ASSERT_EQ(c.count, count) << c.lo << ".." << c.hi;
        // One data point and linear interpolation are enough here, since the test looks at the
        // grid x and not at the y values.
        std::vector<float> x{0, 1}, y{0, 0}, gx(size_t(count) + 1), gy(size_t(count) + 1);
        Resample(x.data(), y.data(), 1, c.lo, c.step, count, 2, gx.data(), gy.data());
        EXPECT_FLOAT_EQ(c.last, gx[size_t(count)]);
    }
}

TEST(Resample, GridRefusals) {
    struct Case {
        float lo, hi, step;
        int32_t room;
        GridVerdict verdict;
    };
    // 0..10 by 1 needs 11 points, so room for 11 passes and room for 10 does not. A high limit
    // below the low one is refused even with a negative step, whose quotient would be positive.
    // 1e30 / 1e-30 is 1e60, beyond both a float and an int32_t, and must still yield TooMany; a
    // NaN step must yield TooFew.
    const Case cases[] = {
        {0, 10, 1, 11, GridVerdict::Ok},        {0, 10, 1, 10, GridVerdict::TooMany},
        {0, 10, 20, 100, GridVerdict::TooFew},  {10, 0, 1, 100, GridVerdict::TooFew},
        {10, 0, -1, 100, GridVerdict::TooFew},  {0, 1e30f, 1e-30f, 30000, GridVerdict::TooMany},
        {0, 1, NAN, 100, GridVerdict::TooFew},
    };
    for (const Case& c : cases) EXPECT_EQ(c.verdict, CheckGrid(c.lo, c.hi, c.step, c.room)) << c.lo << " " << c.hi;
}

// ---- Interpolation ----

TEST(Resample, SplineHandWorkedAndLinearCases) {
    struct Case {
        std::vector<float> x, y;
        // 1 is the cubic spline, 2 straight lines between points.
        int32_t method;
        float lo, step;
        int32_t count;
        std::vector<float> want;
    };
    // The first spline has zero second derivative at its ends and -3 at the middle point, so at x
    // = 0.5 it gives 0.5 + (0.125 - 0.5) * -3 / 6 = 0.6875. With two points the spline is the
    // straight line, and with one point its y is repeated.
    const Case cases[] = {
        {{0, 1, 2}, {0, 1, 0}, 1, 0, 0.5f, 5, {0, 0.6875f, 1, 0.6875f, 0}},
        {{1, 3}, {2, 5}, 1, 2, 1, 1, {3.5f}},
        {{4}, {7}, 1, 0, 1, 3, {7, 7, 7}},
        {{0, 1, 2}, {0, 1, 0}, 2, 0, 0.5f, 5, {0, 0.5f, 1, 0.5f, 0}},
        {{0, 0, 1}, {3, 5, 6}, 2, 0, 0.5f, 2, {3, 5.5f}},  // zero-width interval: the point's y
        {{0, 1}, {0, 2}, 2, 1, 1, 2, {2, 4}},             // beyond the data: extrapolated
    };
    for (const Case& c : cases) {
        Points p(c.x, c.y);
        std::vector<float> gx(size_t(c.count) + 1), gy(size_t(c.count) + 1);
        Resample(p.x.data(), p.y.data(), p.n(), c.lo, c.step, c.count, c.method, gx.data(), gy.data());
        // want counts from 0 and the grid from 1, hence j - 1.
        for (int32_t j = 1; j <= c.count; ++j) EXPECT_FLOAT_EQ(c.want[size_t(j - 1)], gy[size_t(j)]) << j;
    }
    // Past the end, the last interval's cubic continues.
    Points p({0, 1, 2}, {0, 1, 0});
    std::vector<float> gx(3), gy(3);
    // The second grid x is 2.04. The cubic gives -0.04 - 0.5 * (0.04 - 0.000064) = -0.059968,
    // while a straight line with the end slope of -1.5 would give -0.06. The tolerance of 1e-5 is
    // tight enough to tell them apart.
    Resample(p.x.data(), p.y.data(), 3, 2, 0.04f, 2, 1, gx.data(), gy.data());
    EXPECT_NEAR(-0.05997f, gy[2], 1e-5f);
}

TEST(Resample, KnownFunctionsToSinglePrecision) {
    struct Case {
        double (*f)(double);
        int32_t method;
        double tolerance;
    };
    // Data spacing is 0.05, so straight lines miss sin by up to about 0.05^2 / 8 = 0.0003, within
    // the wider 2e-3.
    const Case cases[] = {
        {[](double v) { return std::sin(v); }, 1, 2e-6},
        {[](double v) { return 2.0 * v + 1.0; }, 2, 2e-6},
        {[](double v) { return std::sin(v); }, 2, 2e-3},
        {[](double v) { return 0.001 * v * v * v; }, 1, 2e-3},
    };
    for (const Case& c : cases) {
        const int32_t n = 201;
        std::vector<float> x(n + 1), y(n + 1);
        for (int32_t i = 1; i <= n; ++i) {
            x[size_t(i)] = float((i - 1) * 0.05);
            y[size_t(i)] = float(c.f(x[size_t(i)]));
        }
        std::vector<float> gx(1001), gy(1001);
        // The data cover 0 to 10 and the grid 1 to about 7.99, so nothing is extrapolated and the
        // spline's end conditions have little influence.
        Resample(x.data(), y.data(), n, 1.0f, 0.007f, 1000, c.method, gx.data(), gy.data());
        // The function is evaluated at the stored grid x, which keeps the grid's own rounding out
        // of the error. The tolerance is absolute for values up to 1 and relative above.
        for (int32_t j = 1; j <= 1000; ++j)
            ASSERT_NEAR(c.f(gx[size_t(j)]), gy[size_t(j)], c.tolerance * std::max(1.0, std::fabs(c.f(gx[size_t(j)]))))
                << j;
    }
}

TEST(Resample, RoundingKeepsTheDecimalsTheIncrementNeeds) {
    struct Case {
        float step;
        int32_t decimals;
        float x, rounded;
    };
    // Zero decimals means that x is left as it is, not rounded to a whole number: 1.25 stays 1.25
    // for step 1, and 1.5 stays 1.5 for step 0.000001.
    const Case cases[] = {
        {0.25f, 2, 0.7499999f, 0.75f}, {0.25f, 2, -1.25f, -1.25f}, {0.5f, 1, 1.5f, 1.5f},
        {0.1f, 1, 0.29999998f, 0.3f},  {0.01f, 2, 0.0299999f, 0.03f}, {1.0f, 0, 1.25f, 1.25f},
        {0.000001f, 0, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.decimals, RoundingDecimals(c.step)) << c.step;
        EXPECT_EQ(c.rounded, RoundToDecimals(c.x, RoundingDecimals(c.step))) << c.step;
    }
}

TEST(Resample, EqualNeighboursAreFound) {
    EXPECT_TRUE(HasEqualNeighbours(Points({0, 1, 1, 2}, {0, 0, 0, 0}).x.data(), 4));
    // The value 1 occurs twice but not side by side, so it does not count.
    EXPECT_FALSE(HasEqualNeighbours(Points({0, 1, 2, 1}, {0, 0, 0, 0}).x.data(), 4));
}

// ---- Least squares ----

TEST(LeastSquares, SmallExactCases) {
    struct Case {
        std::vector<float> x, y;
        int32_t order;
        float a, b, c;
        bool hasDeviation;
        float deviation;
    };
    // The deviation divides by the points left over after the coefficients. For {2, 4, 6} about
    // the mean 4 it is sqrt((4 + 0 + 4) / (3 - 1)) = 2. One point at order 0 or three at order 2
    // leave nothing to divide by, hence no deviation.
    const Case cases[] = {
        {{1, 2, 3}, {2, 4, 6}, 0, 4, 0, 0, true, 2},
        {{5}, {3}, 0, 3, 0, 0, false, 0},
        {{0, 1, 2}, {1, 3, 5}, 1, 1, 2, 0, true, 0},
        {{0, 1, 2}, {1, 2, 5}, 2, 1, 0, 1, false, 0},
        {{-1, 0, 1, 2}, {2, 1, 2, 5}, 2, 1, 0, 1, true, 0},
    };
    for (const Case& c : cases) {
        Points p(c.x, c.y);
        const PolynomialFit f = FitPolynomial(p.x.data(), p.y.data(), p.n(), c.order);
        EXPECT_EQ(c.a, f.a);
        EXPECT_EQ(c.b, f.b);
        EXPECT_EQ(c.c, f.c);
        EXPECT_EQ(c.hasDeviation, f.hasDeviation);
        if (c.hasDeviation) {
            EXPECT_EQ(c.deviation, f.deviation);
        }
    }
}

TEST(LeastSquares, OffsetXAndLargeCountsStayAccurate) {
    // y = 3 + 0.5 (x - 2000) - 0.02 (x - 2000)^2 over the years 1990..2020.
    std::vector<float> x(32), y(32);
    for (int32_t i = 1; i <= 31; ++i) {
        x[size_t(i)] = float(1989 + i);
        const double u = x[size_t(i)] - 2000.0;
        y[size_t(i)] = float(3.0 + 0.5 * u - 0.02 * u * u);
    }
    const PolynomialFit f = FitPolynomial(x.data(), y.data(), 31, 2);
    EXPECT_NEAR(-0.02, f.c, 1e-6);
    EXPECT_NEAR(0.5 + 0.04 * 2000.0, f.b, 1e-6 * 80);
    // Written out in x, the terms at 2000 are about -80997, 161000 and -80000 and cancel to 3.
    // Floats near 161000 are 1/64 apart, so single precision could not meet 1e-5.
    for (int32_t i = 1; i <= 31; ++i) EXPECT_NEAR(y[size_t(i)], f.At(x[size_t(i)]), 1e-5);
    // 30000 points give finite coefficients.
    std::vector<float> bx(30001), by(30001);
    for (int32_t i = 1; i <= 30000; ++i) {
        bx[size_t(i)] = float(i);
        by[size_t(i)] = float(i) * 0.5f + 1.0f;
    }
    // The data lie on a straight line, so the fitted quadratic term must vanish.
    const PolynomialFit g = FitPolynomial(bx.data(), by.data(), 30000, 2);
    EXPECT_NEAR(1.0, g.a, 1e-3);
    EXPECT_NEAR(0.5, g.b, 1e-6);
    EXPECT_NEAR(0.0, g.c, 1e-9);
}

// ---- Area ----

TEST(ChordArea, KnownShapes) {
    struct Case {
        std::vector<float> x, y;
        // left and right are point numbers counted from 1; xDirection is 1 for an axis running low
        // to high and 2 for high to low.
        int32_t left, right, xDirection;
        float area;
    };
    // The area is taken against the chord between the two cursors: a triangle of base 2 and height
    // 1 gives 1, points on a line give 0. Direction 2 flips the sign, and so does exchanging the
    // cursors, which is why 3..1 on a reversed axis is positive again. The last loop sums
    // trapezoids: 1 * (0 + 2) / 2 - 1 * (2 + 4) / 2 = -2.
    const Case cases[] = {
        {{0, 1, 2}, {0, 1, 0}, 1, 3, 1, 1},   {{0, 1, 2}, {0, -1, 0}, 1, 3, 1, -1},
        {{2, 1, 0}, {0, 1, 0}, 1, 3, 2, 1},   {{0, 1, 2}, {0, 1, 0}, 1, 3, 2, -1},
        {{0, 1, 2}, {0, 1, 2}, 1, 3, 1, 0},   {{0, 1, 2}, {0, 1, 0}, 2, 2, 1, 0},
        {{0, 1, 2}, {0, 1, 0}, 3, 1, 2, 1},   // reversed axis: the left cursor on the last point
        {{0, 1, 0}, {0, 1, 0}, 1, 3, 1, 0},   // chord without width, symmetric loop
        {{0, 1, 0}, {0, 2, 4}, 1, 3, 1, -2},  // chord without width: the loop's own area
    };
    for (const Case& c : cases) {
        Points p(c.x, c.y);
        const float area = ChordArea(p.x.data(), p.y.data(), c.left, c.right, c.xDirection);
        // A chord without width has no finite slope, and that must not reach the result.
        EXPECT_TRUE(std::isfinite(area));
        EXPECT_FLOAT_EQ(c.area, area) << c.left << ".." << c.right;
    }
}

}  // namespace
}  // namespace pq
