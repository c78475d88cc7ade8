// A stored point back on the screen: its value through the axis calibration
// to an image pixel, then by the image view to a window pixel; and the
// marker drawn there.
#pragma once

#include <QPoint>

#include <cstdint>
#include <vector>

namespace pq {

struct MappedPoint {
    float u = 0, v = 0;  // image position, fractional pixels, y down
    float x = 0, y = 0;  // window position, whole pixels; NaN when the point has none
};

// (x, y) in the user's units through the calibration of the last pass start
// (logarithms on logarithmic axes, the tilt formulas when THETA is not 0)
// and the current image view. A value without a finite image position (the
// logarithm of 0 or of a negative value) gets no window position. Leaves
// A1, B1 as they were.
MappedPoint ValueToWindow(float x, float y);

// Whether a window position lies on the image area: 0 <= x <= SSX and
// 0 <= y <= SSY, bounds included; false for NaN.
bool OnImageArea(double x, double y);

// The screen colours as drawn (crosshair and markers): a colour code outside
// the colour table is taken as red (12), a marker size above 5 as 5.
int32_t ScreenColourCode(int32_t code);
int32_t MarkerSize(int32_t size);

// The cells of the filled circle inscribed in a square of side `size` (2 to
// 5), from the square's top-left corner.
const std::vector<QPoint>& MarkerCells(int32_t size);

}  // namespace pq
