// Least-squares polynomials of order 0, 1 or 2 through points 1..n. The sums
// are taken about (nearly) the mean x in double precision, so data far from x = 0
// (years, wavelengths) and large point counts keep their accuracy; the
// coefficients of f(x) = a + b x + c x^2 are then stored as singles.
#pragma once

#include <cstdint>

namespace pq {

struct PolynomialFit {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    bool hasDeviation = false;  // only with more points than coefficients
    float deviation = 0.0f;     // standard deviation of the residuals
    // The same polynomial about that point, for evaluation without the
    // cancellation of the expanded form.
    double mean = 0.0, a0 = 0.0, b0 = 0.0, c0 = 0.0;
    double At(double x) const {
        const double u = x - mean;
        return a0 + (b0 + c0 * u) * u;
    }
};

PolynomialFit FitPolynomial(const float* x, const float* y, int32_t n, int32_t order);

}  // namespace pq
