#include "graph/engine/least_squares.h"

#include <algorithm>
#include <cmath>

namespace pq {

PolynomialFit FitPolynomial(const float* x, const float* y, int32_t n, int32_t order) {
    PolynomialFit fit;
    if (n < 1) {
        fit.a = fit.b = fit.c = NAN;
        return fit;
    }
    const double count = n;
    double sx = 0.0, sy = 0.0;
    for (int32_t i = 1; i <= n; ++i) {
        sx += x[i];
        sy += y[i];
    }
    // The sums are taken about a point near the mean x, rounded to a power
    // of two below a quarter of the x spread: as well conditioned as the mean
    // itself, and exact for data on a binary grid (integers and the like).
    float lo = x[1], hi = x[1];
    for (int32_t i = 2; i <= n; ++i) {
        lo = std::min(lo, x[i]);
        hi = std::max(hi, x[i]);
    }
    double mean = sx / count;
    const double spread = double(hi) - double(lo);
    if (spread > 0.0 && std::isfinite(spread)) {
        const double step = std::exp2(std::floor(std::log2(spread / 4.0)));
        mean = std::round(mean / step) * step;
    }
    // Sums of the shifted x, multiplied through by the count so that no
    // division comes before the last step.
    double su = 0.0, suu = 0.0, su3 = 0.0, su4 = 0.0, suy = 0.0, sqy = 0.0;
    for (int32_t i = 1; i <= n; ++i) {
        const double u = double(x[i]) - mean, u2 = u * u, v = y[i];
        su += u;
        suu += u2;
        su3 += u2 * u;
        su4 += u2 * u2;
        suy += u * v;
        sqy += u2 * v;
    }
    const double nxx = count * suu - su * su;
    const double nxy = count * suy - su * sy;
    double a0 = sy / count, b0 = 0.0, c0 = 0.0;
    if (order == 1) {
        b0 = nxy / nxx;
        a0 = (sy - b0 * su) / count;
    } else if (order == 2) {
        const double nqx = count * su3 - suu * su;
        const double nqq = count * su4 - suu * suu;
        const double nqy = count * sqy - suu * sy;
        c0 = (nxx * nqy - nqx * nxy) / (nxx * nqq - nqx * nqx);
        b0 = (nxy - c0 * nqx) / nxx;
        a0 = (sy - b0 * su - c0 * suu) / count;
    }
    fit.mean = mean;
    fit.a0 = a0;
    fit.b0 = b0;
    fit.c0 = c0;
    fit.a = float(a0 - b0 * mean + c0 * mean * mean);
    fit.b = float(b0 - 2.0 * c0 * mean);
    fit.c = float(c0);
    if (n > order + 1) {
        double s = 0.0;
        for (int32_t i = 1; i <= n; ++i) {
            const double r = fit.At(x[i]) - double(y[i]);
            s += r * r;
        }
        fit.hasDeviation = true;
        fit.deviation = float(std::sqrt(s / double(n - order - 1)));
    }
    return fit;
}

}  // namespace pq
