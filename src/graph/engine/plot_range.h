// The plot range of an xy data set (points 1..n of 1-based arrays): limits
// fitted to the data, equal limits widened, a high-to-low axis swapped; the
// order checks of the x values; the cursor points nearest the limits; the
// range between two cursors.
#pragma once

#include <cstdint>

namespace pq {

struct PlotLimits {
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Widens a zero-width range around its value: by a factor 1.1 each way when
// the axis is logarithmic and the value positive, else by
// max(|v| * 0.05, 1) each way. A range with width stays as it is.
void WidenEqualLimits(float& lo, float& hi, bool logAxis);

// Limits of the finite values of points 1..n (non-finite values are
// skipped), equal limits widened, then each pair swapped when its direction
// is 2. Without a finite value the limits are 0 to 1 (1 to 10 on a log axis).
PlotLimits FitPlotLimits(const float* x, const float* y, int32_t n, int32_t gxd, int32_t gyd, bool logX, bool logY);

// 1 when some neighbouring pair runs against `gxd` (x(i+1) < x(i) for 1,
// x(i+1) > x(i) for 2); equal neighbours are in order; 0 for other codes.
int32_t UnsortedFlag(const float* x, int32_t n, int32_t gxd);

// The first i >= from (i < n) with x(i+1) == x(i), or 0.
int32_t NextIdenticalPair(const float* x, int32_t n, int32_t from);

// x direction guessed from the middle pair: 2 when x(m+1) < x(m) with
// m = n / 2, else 1; 1 with fewer than two points.
int32_t GuessXDirection(const float* x, int32_t n);

// The points nearest the left and right x limit: the lowest index nearest
// xmin; the last point when it is among the nearest to xmax, else the lowest
// such index. With no points: 1 and 0.
struct CursorPair {
    float lcp = 1, rcp = 0;
    float leftDistance = 0, rightDistance = 0;
};
CursorPair CursorsNearLimits(const float* x, int32_t n, float xmin, float xmax);

// The view between the cursor points: x from the two points, y the lowest
// and highest y of points lcp..rcp (swapped for gyd 2; the seeds stay for
// other codes). Equal limits are widened as the fitted range does, the
// larger value going to the left for gxd 2 and to the bottom for gyd 2.
PlotLimits ExpandedLimits(const float* x, const float* y, int32_t lcp, int32_t rcp, int32_t gxd, int32_t gyd,
                          bool logX, bool logY);

}  // namespace pq
