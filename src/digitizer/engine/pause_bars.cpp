#include "digitizer/engine/pause_bars.h"

#include "common/globals_digitizer.h"

#include <algorithm>

namespace pq {

int32_t PauseBarHalfHeight(int32_t halfThickness) { return std::max(3 * halfThickness, 5); }

bool PauseBarCatches(int32_t slot, int32_t x, int32_t y, int32_t halfHeight) {
    return x == PBX(slot) && y > PBY(slot) - halfHeight && y < PBY(slot) + halfHeight;
}

int32_t CountPlacedPauseBars() {
    int32_t n = 0;
    for (int32_t i = 0; i <= 9; ++i)
        if (PBX(i) != 0 && PBY(i) != 0) ++n;
    return n;
}

int32_t InsertPauseBar(int32_t x, int32_t y) {
    // A bar dragged onto the image fills its own slot, so the next free slot
    // is searched, not taken from the count.
    for (int32_t i = 0; i <= 9; ++i) {
        if (PBX(i) != 0 && PBY(i) != 0) continue;
        PBX(i) = x;
        PBY(i) = y;
        PBNUM = CountPlacedPauseBars();
        return i;
    }
    return -1;
}

}  // namespace pq
