// Results of the smoothing and derivative windows at one centre point, in
// the program's single-precision steps. Data arrays are indexed 1..n.
#pragma once

#include "graph/engine/smoothing_table.h"

#include <cstdint>

namespace pq {

enum class ConvolutionKind {
    Smooth,            // sum / norm
    SecondDerivative,  // symmetric sum / (norm * dx^2)
    FirstDerivative,   // antisymmetric sum / (norm * dx)
};

// One window: weight[d] for the distance d = 0..npd, and the normaliser.
struct ConvolutionWindow {
    ConvolutionKind kind = ConvolutionKind::Smooth;
    int32_t npd = 2;
    float weight[13] = {};
    float norm = 1.0f;
};

// The window of code smn (1..11) of a table.
ConvolutionWindow WindowOf(const SmoothingTable& table, int32_t smn, ConvolutionKind kind);

// The result at centre j (npd < j <= n - npd). dx is x(j + 1) - x(j), signed,
// so falling x keeps the slope's sign. The result may be non-finite (zero
// step or normaliser); callers check.
inline float ConvolutionResult(const ConvolutionWindow& w, const float* x, const float* y, int32_t j) {
    float sum = w.weight[0] * y[j];
    if (w.kind == ConvolutionKind::FirstDerivative) {
        for (int32_t k = 1; k <= w.npd; ++k) {
            const float diff = y[j + k] - y[j - k];
            const float term = w.weight[k] * diff;
            sum = sum + term;
        }
    } else {
        for (int32_t k = 1; k <= w.npd; ++k) {
            const float pair = y[j - k] + y[j + k];
            const float term = w.weight[k] * pair;
            sum = sum + term;
        }
    }
    switch (w.kind) {
    case ConvolutionKind::Smooth:
        return static_cast<float>(static_cast<double>(sum) / w.norm);
    case ConvolutionKind::SecondDerivative: {
        const double dx = static_cast<float>(x[j + 1] - x[j]);
        return static_cast<float>(sum / (static_cast<double>(w.norm) * (dx * dx)));
    }
    case ConvolutionKind::FirstDerivative: {
        const double dx = static_cast<float>(x[j + 1] - x[j]);
        return static_cast<float>(sum / (static_cast<double>(w.norm) * dx));
    }
    }
    return sum;
}

// Whether a data set of n points may take the window: at least one centre
// point with its whole window, so that the replacement keeps n - 2 npd > 0
// points. With 2 npd points or fewer nothing is computed, and a replacement
// would leave an empty (or a negative) count: the command is refused then.
inline bool EnoughPointsFor(const ConvolutionWindow& w, int32_t n) { return n >= 2 * w.npd + 1; }

// The slope between points j and j + 1, placed at their middle x.
struct SlopePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Index of the first pair j, j + 1 with distinct x (1..n - 1); 0 when every
// x is equal or there is no pair.
int32_t FirstDistinctPair(const float* x, int32_t n);

// The slope of the pair j, j + 1; false (and s untouched) when their x are equal.
inline bool SlopeAt(const float* x, const float* y, int32_t j, SlopePoint& s) {
    const float dx = x[j + 1] - x[j];
    if (dx == 0.0f) return false;
    const float dy = y[j + 1] - y[j];
    s.y = static_cast<float>(static_cast<double>(dy) / dx);
    s.x = (x[j + 1] + x[j]) / 2;
    return true;
}

}  // namespace pq
