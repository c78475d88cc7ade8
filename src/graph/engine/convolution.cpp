/*
 * Builds a window from the smoothing table and finds a usable x step.
 */
#include "graph/engine/convolution.h"

namespace pq {

ConvolutionWindow WindowOf(const SmoothingTable& table, int32_t smn, ConvolutionKind kind) {
    ConvolutionWindow w;
    w.kind = kind;
    // Code 11 gives 12, the last index of weight[13].
    w.npd = smn + 1;
    for (int32_t d = 0; d <= w.npd; ++d) w.weight[d] = table.Weight(d, smn);
    w.norm = table.SMSUM[smn];
    return w;
}

int32_t FirstDistinctPair(const float* x, int32_t n) {
    for (int32_t j = 1; j < n; ++j)
        if (x[j + 1] - x[j] != 0.0f) return j;
    return 0;
}

}  // namespace pq
