// The marker of a digitized point on the digitizer window's surface.
#pragma once

#include <cstdint>

namespace pq {

class Graphics;

// Draws the marker of the current point size D1COL3 at (x, y) in the colour
// of `colourCode`: one pixel for size 1, the filled circle of that diameter
// in the square whose corner lies size / 2 up and left for 2 to 5, nothing
// below 1. Codes and sizes out of range are taken as the marker rules say.
void DrawMarker(Graphics& g, int32_t x, int32_t y, int32_t colourCode);

}  // namespace pq
