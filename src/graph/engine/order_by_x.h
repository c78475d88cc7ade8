// Ordering the data set by x. The order is that of a fixed exchange scheme
// (one pass per halving gap, repeated neighbour passes at the end, and the
// odd last point inserted after its equals); OrderByX reaches exactly the
// same arrangement, ties included, in O(n log n).
#pragma once

#include <cstdint>

namespace pq {

// Puts the points 1..n of the 1-based arrays x and y in order of x:
// direction 1 ascending, 2 descending. Fewer than two points: nothing moves.
void OrderByX(float* x, float* y, int32_t n, int32_t direction);

// The exchange scheme itself, pass by pass (quadratic at worst). OrderByX
// falls back on it when an x is not a number, where only the passes
// themselves define the outcome.
void OrderByXSteps(float* x, float* y, int32_t n, int32_t direction);

}  // namespace pq
