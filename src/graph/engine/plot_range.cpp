/*
 * Works out axis limits and cursor points from arrays indexed from 1. FitPlotLimits sends each
 * axis through FitAxis, which finds the finite span, widens it if flat and only then swaps it for
 * a falling axis. ExpandedLimits reads its limits from a cursor range instead but shares the same
 * widening. The other functions look only at x.
 */
#include "graph/engine/plot_range.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace pq {

void WidenEqualLimits(float& lo, float& hi, bool logAxis) {
    if (lo != hi) return;
    const float v = lo;
    if (logAxis && v > 0) {
        lo = float(double(v) / 1.1);
        hi = float(double(v) * 1.1);
        return;
    }
    // The floor of 1 gives a range even around zero: 0 becomes -1 to 1, while 100 becomes 95 to
    // 105. A log axis with a value at or below zero also ends here.
    const double d = std::max(std::fabs(double(v)) * 0.05, 1.0);
    lo = float(double(v) - d);
    hi = float(double(v) + d);
}

namespace {

// Min and max of the finite values; false when there is none.
bool FiniteSpan(const float* v, int32_t n, float& lo, float& hi) {
    bool any = false;
    for (int32_t i = 1; i <= n; ++i) {
        const float a = v[i];
        if (!std::isfinite(a)) continue;
        if (!any) {
            lo = hi = a;
            any = true;
        } else {
            if (a < lo) lo = a;
            if (a > hi) hi = a;
        }
    }
    return any;
}

void FitAxis(const float* v, int32_t n, int32_t dir, bool log, float& lo, float& hi) {
    // FiniteSpan leaves lo and hi unset when it finds nothing, so the defaults must be filled in
    // before widening.
    if (!FiniteSpan(v, n, lo, hi)) {
        lo = log ? 1.0f : 0.0f;
        hi = log ? 10.0f : 1.0f;
    }
    WidenEqualLimits(lo, hi, log);
    // The swap comes last because the span and the widening both leave the smaller limit in lo.
    if (dir == 2) std::swap(lo, hi);
}

}  // namespace

PlotLimits FitPlotLimits(const float* x, const float* y, int32_t n, int32_t gxd, int32_t gyd, bool logX, bool logY) {
    PlotLimits r;
    FitAxis(x, n, gxd, logX, r.xmin, r.xmax);
    FitAxis(y, n, gyd, logY, r.ymin, r.ymax);
    return r;
}

int32_t UnsortedFlag(const float* x, int32_t n, int32_t gxd) {
    for (int32_t i = 1; i < n; ++i) {
        if (gxd == 1 && x[i + 1] < x[i]) return 1;
        if (gxd == 2 && x[i] < x[i + 1]) return 1;
    }
    return 0;
}

int32_t NextIdenticalPair(const float* x, int32_t n, int32_t from) {
    for (int32_t i = std::max(from, 1); i < n; ++i)
        if (x[i + 1] == x[i]) return i;
    return 0;
}

int32_t GuessXDirection(const float* x, int32_t n) {
    if (n < 2) return 1;
    const int32_t m = n / 2;
    // With n = 5, m is 2 and points 2 and 3 are compared.
    return x[m + 1] < x[m] ? 2 : 1;
}

CursorPair CursorsNearLimits(const float* x, int32_t n, float xmin, float xmax) {
    CursorPair c;
    if (n < 1) return c;
    // A distance with no number never wins; start from it as from infinity.
    auto distance = [](float a, float b) {
        const float d = std::fabs(a - b);
        return std::isnan(d) ? std::numeric_limits<float>::infinity() : d;
    };
    c.leftDistance = distance(x[1], xmin);
    c.rightDistance = distance(x[n], xmax);
    c.lcp = 1;
    // Starting from the last point, with strict comparisons below, keeps it on a tie: x = 1, 2, 2
    // with xmax 2 gives rcp 3.
    c.rcp = float(n);
    for (int32_t i = 1; i <= n; ++i) {
        const float dl = std::fabs(x[i] - xmin), dr = std::fabs(x[i] - xmax);
        if (dl < c.leftDistance) {
            c.leftDistance = dl;
            c.lcp = float(i);
        }
        if (dr < c.rightDistance) {
            c.rightDistance = dr;
            c.rcp = float(i);
        }
    }
    return c;
}

PlotLimits ExpandedLimits(const float* x, const float* y, int32_t lcp, int32_t rcp, int32_t gxd, int32_t gyd,
                          bool logX, bool logY) {
    PlotLimits r;
    // The end points seed the limits, so with lcp above rcp the loop does not run and they alone
    // decide.
    r.xmin = x[lcp];
    r.xmax = x[rcp];
    r.ymin = y[lcp];
    r.ymax = y[rcp];
    for (int32_t i = lcp; i <= rcp; ++i) {
        if (gyd == 1) {
            if (y[i] < r.ymin) r.ymin = y[i];
            if (y[i] > r.ymax) r.ymax = y[i];
        } else if (gyd == 2) {
            if (y[i] > r.ymin) r.ymin = y[i];
            if (y[i] < r.ymax) r.ymax = y[i];
        }
    }
    if (r.xmin == r.xmax) {
        WidenEqualLimits(r.xmin, r.xmax, logX);
        // Widening leaves the smaller limit in xmin, so a falling axis needs this swap; limits
        // that already differ keep the order of the cursor points.
        if (gxd == 2) std::swap(r.xmin, r.xmax);
    }
    if (r.ymin == r.ymax) {
        WidenEqualLimits(r.ymin, r.ymax, logY);
        if (gyd == 2) std::swap(r.ymin, r.ymax);
    }
    return r;
}

}  // namespace pq
