/*
 * ClickTarget puts a canvas x on the axis's own scale and NearestPointIndex scans a range for the
 * point closest to it. Both need the same log setting, since a log target is already a logarithm.
 */
#include "graph/engine/nearest_point.h"

#include <cmath>
#include <limits>

namespace pq {

float ClickTarget(const PlotFrame& f, int32_t m1) {
    const double t = (double(m1) - double(f.gx1)) / (double(f.gx2) - double(f.gx1));
    if (f.logX()) {
        const double a = std::log(double(f.xmin)), b = std::log(double(f.xmax));
        return float(a + t * (b - a));
    }
    const float span = f.xmax - f.xmin;
    return float(double(f.xmin) + t * double(span));
}

int32_t NearestPointIndex(const float* x, int32_t lo, int32_t hi, float target, bool logX) {
    int32_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int32_t i = lo; i <= hi; ++i) {
        if (logX) {
            const double d = std::fabs(std::log(double(x[i])) - double(target));
            // The <= lets a later point win a tie, and the finite test stops an infinite distance
            // from matching the starting infinity.
            if (std::isfinite(d) && d <= double(bestDistance)) {
                bestDistance = float(d);
                best = i;
            }
        } else {
            const float d = std::fabs(x[i] - target);
            if (std::isfinite(d) && d <= bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
    }
    return best;
}

}  // namespace pq
