#include "digitizer/engine/pause_bars.h"

#include "common/globals_digitizer.h"

#include <algorithm>

namespace pq {

int32_t PauseBarHalfHeight(int32_t halfThickness) { return std::max(3 * halfThickness, 5); }

bool PauseBarCatches(int32_t slot, int32_t x, int32_t y, int32_t halfHeight) {
    return x == PBX(slot) && y > PBY(slot) - halfHeight && y < PBY(slot) + halfHeight;
}

bool InsertPauseBar(int32_t x, int32_t y) {
    if (PBNUM > 9) return false;
    PBX(PBNUM) = x;
    PBY(PBNUM) = y;
    PBNUM += 1;
    return true;
}

}  // namespace pq
