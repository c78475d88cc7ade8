/*
 * Builds the new points in rising order: a running sum gives x, the interval search finds the data
 * interval around it, and the line or the spline gives y there. The search keeps its place from
 * point to point, and the spline must be set up on the same data before it is evaluated. Resample
 * runs none of the checks itself, so its caller must have sized the output for the count.
 */
#include "graph/engine/resample.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace pq {

double GridCount(float lo, float hi, float step) {
    const float range = hi - lo;
    // The 0.1 keeps the last point when the quotient falls just short: 0 to 1 by 0.1 gives about
    // 9.99999985, still counted as 11 points, not 10.
    return std::floor(double(range) / double(step) + 0.1) + 1.0;
}

GridVerdict CheckGrid(float lo, float hi, float step, int32_t room) {
    if (hi < lo) return GridVerdict::TooFew;
    const double count = GridCount(lo, hi, step);
    // Written negated so that NaN, as from a zero range over a zero step, is refused too.
    if (!(count >= 2.0)) return GridVerdict::TooFew;
    if (count > double(room)) return GridVerdict::TooMany;
    return GridVerdict::Ok;
}

bool HasEqualNeighbours(const float* x, int32_t n) {
    for (int32_t i = 1; i < n; ++i)
        if (x[i] == x[i + 1]) return true;
    return false;
}

int32_t IntervalSearch::Find(const float* x, int32_t n, float gx) {
    for (int32_t k = start; k <= n - 1; ++k) {
        if (x[k] <= gx && gx <= x[k + 1]) {
            found = k;
            break;
        }
    }
    // With no match, found is still the previous interval, so a goal past the data is extrapolated
    // from there.
    return found;
}

float LinearAt(const float* x, const float* y, int32_t k, float gx) {
    const float t = gx - x[k];
    const float w = x[k + 1] - x[k];
    if (w == 0.0f) return y[k];
    const double r = double(t) / double(w);
    const float dy = y[k + 1] - y[k];
    return float(r * double(dy) + double(y[k]));
}

void CubicSpline::Setup(const float* x, const float* y, int32_t n) {
    const size_t size = size_t(n < 1 ? 1 : n) + 1;
    // The zeros matter: mu[1], z[1] and c_[n] are read below without being written, and they make
    // the natural ends.
    h_.assign(size, 0.0f);
    b_.assign(size, 0.0f);
    c_.assign(size, 0.0f);
    d_.assign(size, 0.0f);
    alpha_.assign(size, 0.0f);
    l_.assign(size, 0.0f);
    mu_.assign(size, 0.0f);
    z_.assign(size, 0.0f);
    std::vector<float>& alpha = alpha_;
    std::vector<float>& l = l_;
    std::vector<float>& mu = mu_;
    std::vector<float>& z = z_;
    for (int32_t i = 1; i <= n - 1; ++i) h_[i] = x[i + 1] - x[i];
    for (int32_t i = 2; i <= n - 1; ++i) {
        const float w = x[i + 1] - x[i - 1];
        // Over hh this is the slope after point i minus the slope before it.
        const float s = (y[i + 1] * h_[i - 1] - y[i] * w) + y[i - 1] * h_[i];
        const float hh = h_[i - 1] * h_[i];
        alpha[i] = float(3.0 * double(s) / double(hh));
    }
    for (int32_t i = 2; i <= n - 1; ++i) {
        const float w = x[i + 1] - x[i - 1];
        const float p = h_[i - 1] * mu[i - 1];
        l[i] = float(2.0 * double(w) - double(p));
        mu[i] = float(double(h_[i]) / double(l[i]));
        const float num = alpha[i] - h_[i - 1] * z[i - 1];
        z[i] = float(double(num) / double(l[i]));
    }
    // Runs downwards because each c_ needs the one above it. Two points leave c_ and d_ at 0, a
    // straight line.
    for (int32_t j = n - 1; j >= 1; --j) {
        c_[j] = z[j] - mu[j] * c_[j + 1];
        const float dy = y[j + 1] - y[j];
        const double twoC = 2.0 * double(c_[j]);
        b_[j] = float(double(dy) / double(h_[j]) - double(h_[j]) * (double(c_[j + 1]) + twoC) / 3.0);
        const float dc = c_[j + 1] - c_[j];
        d_[j] = float(double(dc) / (3.0 * double(h_[j])));
    }
}

float CubicSpline::At(const float* x, const float* y, int32_t k, float gx) const {
    const float t = gx - x[k];
    const float q = y[k] + b_[size_t(k)] * t;
    const double td = t;
    return float((double(q) + double(c_[size_t(k)]) * td * td) + double(d_[size_t(k)]) * td * td * td);
}

void Resample(const float* x, const float* y, int32_t n, float lo, float step, int32_t count, int32_t method,
              float* outX, float* outY, const std::function<void(int32_t)>& staged) {
    // Kept from run to run so that its storage is not fetched afresh each time.
    static thread_local CubicSpline spline;
    const bool linear = method == 2;
    if (!linear) spline.Setup(x, y, n);
    IntervalSearch search;
    // Starts one step low because the loop adds before use; the first x is (lo - step) + step,
    // which rounding can move off lo.
    float goal = lo - step;
    for (int32_t j = 1; j <= count; ++j) {
        goal = goal + step;
        float value = n >= 1 ? y[1] : 0.0f;
        if (n >= 2) {
            const int32_t k = search.Find(x, n, goal);
            value = linear ? LinearAt(x, y, k, goal) : spline.At(x, y, k, goal);
        }
        outX[j] = goal;
        outY[j] = value;
        if (staged) staged(j);
        search.Advance();
    }
}

int32_t RoundingDecimals(float step) {
    const double s = step;
    // The test is in double, so the single nearest 0.000001, slightly below it, gives 0.
    if (!(s > 0.000001 && s < 1.0)) return 0;
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, step, std::chars_format::fixed);
    *result.ptr = '\0';
    const char* point = std::strchr(text, '.');
    return point ? int32_t(result.ptr - point - 1) : 0;
}

float RoundToDecimals(float x, int32_t decimals) {
    if (decimals <= 0) return x;
    // Halves go away from zero: 0.125 at 2 decimals becomes 12.5, then 13, then 0.13.
    const double f = std::pow(10.0, decimals);
    return float(std::round(double(x) * f) / f);
}

}  // namespace pq
