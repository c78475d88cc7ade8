// Pause bars: marks on the data lines of an intersecting-line graph where
// the automatic line follow stops and hands over to the user. At most ten,
// in the slots 0..9 of PBX, PBY; PBNUM is the slot the next inserted bar takes.
#pragma once

#include <cstdint>

namespace pq {

// Half the height of the band in which a bar catches the trace: three times
// the half line thickness, at least 5.
int32_t PauseBarHalfHeight(int32_t halfThickness);

// Whether the bar of `slot` catches the scan point (x, y): the same x, and y
// strictly inside the band.
bool PauseBarCatches(int32_t slot, int32_t x, int32_t y, int32_t halfHeight);

// Records a bar at (x, y) in slot PBNUM and counts it; false, with nothing
// changed, when ten bars are held.
bool InsertPauseBar(int32_t x, int32_t y);

}  // namespace pq
