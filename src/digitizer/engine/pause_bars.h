// Pause bars: marks on the data lines of an intersecting-line graph where
// the automatic line follow stops and hands over to the user. At most ten,
// in the slots 0..9 of PBX, PBY; PBNUM counts the placed ones.
#pragma once

#include <cstdint>

namespace pq {

// Half the height of the band in which a bar catches the trace: three times
// the half line thickness, at least 5.
int32_t PauseBarHalfHeight(int32_t halfThickness);

// Whether the bar of `slot` catches the scan point (x, y): the same x, and y
// strictly inside the band.
bool PauseBarCatches(int32_t slot, int32_t x, int32_t y, int32_t halfHeight);

// The bars placed (x and y both not 0).
int32_t CountPlacedPauseBars();

// Records a bar at (x, y) in the first free slot and recounts PBNUM; returns
// the slot, or -1 with nothing changed when all ten are placed.
int32_t InsertPauseBar(int32_t x, int32_t y);

}  // namespace pq
