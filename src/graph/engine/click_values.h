// The data values of a click-wait position (the inverse of the plot
// transform over the plot rectangle stretched to the canvas).
#pragma once

#include <cstdint>

namespace pq {

struct ClickedValues {
    float x = 0.0f;
    float y = 0.0f;
};

// txa, tya: the position the click wait left (0..width, 0..height across
// the plot rectangle); slog the scale type; the limits as the plot uses them.
ClickedValues ClickValues(float slog, float xmin, float xmax, float ymin, float ymax, int32_t txa, int32_t tya,
                          int32_t width, int32_t height);

}  // namespace pq
