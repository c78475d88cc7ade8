// Re-spacing the data set onto an evenly spaced x grid: the grid count and
// its checks, the running-sum grid, the interval search shared by both
// methods, linear interpolation, the natural cubic spline, and the rounding
// of the new x values. Arrays are 1-based, as the data set's.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pq {

// The grid count floor((hi - lo) / step + 0.1) + 1: the difference in single,
// the rest in double, before any conversion to an integer.
double GridCount(float lo, float hi, float step);

enum class GridVerdict { Ok, TooFew, TooMany };
// TooFew: an upper limit below the lower one, or fewer than two points
// (also a count that is not a number); TooMany: more than `room` points.
GridVerdict CheckGrid(float lo, float hi, float step, int32_t room);

// True when two neighbouring points share their x: no spline runs through them.
bool HasEqualNeighbours(const float* x, int32_t n);

// The interval search: from `start` to n - 1 the first k with
// x(k) <= gx <= x(k + 1); the previous interval when none holds gx. After
// each point the start moves to two below the found interval.
struct IntervalSearch {
    int32_t start = 1;
    int32_t found = 1;
    int32_t Find(const float* x, int32_t n, float gx);
    void Advance() {
        if (found > 3) start = found - 2;
    }
};

// y on the line of interval k at gx; the point's own y on a zero-width interval.
float LinearAt(const float* x, const float* y, int32_t k, float gx);

// The natural cubic spline (second derivative 0 at both ends) through
// points 1..n with strictly rising x.
class CubicSpline {
public:
    void Setup(const float* x, const float* y, int32_t n);
    float At(const float* x, const float* y, int32_t k, float gx) const;

private:
    std::vector<float> h_, b_, c_, d_;
    std::vector<float> alpha_, l_, mu_, z_;  // elimination work
};

// Fills out x and y (1-based, count entries each) with the grid
// lo, lo + step, ... (a running sum in single) and the y values from points
// 1..n by method 2 linear, any other the spline. `staged` is told of every
// new point (its index j) as soon as it is stored.
void Resample(const float* x, const float* y, int32_t n, float lo, float step, int32_t count, int32_t method,
              float* outX, float* outY, const std::function<void(int32_t)>& staged = {});

// Decimals the increment needs (the shortest text that reads back to it),
// for an increment between 0.000001 and 1; 0 when the x values are not rounded.
int32_t RoundingDecimals(float step);
// x rounded to the nearest at `decimals` decimals.
float RoundToDecimals(float x, int32_t decimals);

}  // namespace pq
