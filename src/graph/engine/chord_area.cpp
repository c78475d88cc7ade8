/*
 * Sums the area between the data and a straight chord, segment by segment from one index to the
 * other. ChordArea works out the chord inline with the same formula as ChordHeight, so a change to
 * one must be made to both.
 */
#include "graph/engine/chord_area.h"

namespace pq {

float ChordHeight(const float* x, const float* y, int32_t left, int32_t right, float xi) {
    const float run = x[right] - x[left];
    if (run == 0.0f) return y[left];
    const float rise = y[right] - y[left];
    const float dx = xi - x[left];
    return float(double(y[left]) + (double(dx) / double(run)) * double(rise));
}

float ChordArea(const float* x, const float* y, int32_t left, int32_t right, int32_t xDirection) {
    const float xl = x[left], yl = y[left];
    const float rise = y[right] - yl;
    const float run = x[right] - xl;
    // With left 7 and right 4 the walk goes 7, 6, 5, 4; equal indices run no loop and give a zero
    // area.
    const int32_t step = right >= left ? 1 : -1;
    float total = 0.0f;
    if (run != 0.0f) {
        for (int32_t i = left; i != right; i += step) {
            const int32_t j = i + step;
            const float xm = float(double(x[i] + x[j]) / 2.0);
            const float ym = float(double(y[i] + y[j]) / 2.0);
            const float dxm = xm - xl;
            const float chord = float(double(yl) + (double(dxm) / double(run)) * double(rise));
            const float width = x[j] - x[i];
            // The chord is straight, so its middle height times the width is its exact area over
            // the segment.
            const float height = ym - chord;
            total = total + width * height;
        }
    } else {
        // A chord without width encloses no area of its own: what remains
        // is the data's own trapezoids along the way.
        for (int32_t i = left; i != right; i += step) {
            const int32_t j = i + step;
            const float ym = float(double(y[i] + y[j]) / 2.0);
            const float width = x[j] - x[i];
            total = total + width * ym;
        }
    }
    return xDirection == 2 ? -total : total;
}

}  // namespace pq
