/*
 * Turns a click position into data values by interpolating between the axis limits.
 */
#include "graph/engine/click_values.h"

#include <cmath>

namespace pq {

namespace {

double Along(bool log, float lo, float hi, double f) {
    // Halfway from 1 to 100 this gives 10, not 50.5; both limits must be above zero.
    if (log) return std::exp(std::log(double(lo)) + f * (std::log(double(hi)) - std::log(double(lo))));
    return double(lo) + f * (double(hi) - double(lo));
}

}  // namespace

ClickedValues ClickValues(float slog, float xmin, float xmax, float ymin, float ymax, int32_t txa, int32_t tya,
                          int32_t width, int32_t height) {
    const double f = double(txa) / width;
    // Canvas y grows downwards, so tya = height gives ymin.
    const double g = double(height - tya) / height;
    ClickedValues v;
    v.x = static_cast<float>(Along(slog == 3 || slog == 4, xmin, xmax, f));
    v.y = static_cast<float>(Along(slog == 2 || slog == 4, ymin, ymax, g));
    return v;
}

}  // namespace pq
