// The signed area between the data and the chord through the points under
// the two cursors, by the trapezoidal rule, summed from the left cursor's
// point to the right cursor's whatever their index order. Positive where the
// data lie above the chord for x rising from left to right; a reversed x
// axis (xDirection 2) turns the sign.
#pragma once

#include <cstdint>

namespace pq {

float ChordArea(const float* x, const float* y, int32_t left, int32_t right, int32_t xDirection);

// The chord's height at xi; y(left) when the chord has no width.
float ChordHeight(const float* x, const float* y, int32_t left, int32_t right, float xi);

}  // namespace pq
