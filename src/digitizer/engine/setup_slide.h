// Moving every placed set-up point at once, as the slide pad does.
#pragma once

#include <cstdint>

namespace pq {

// Adds (dx, dy) to every placed set-up point (x or y not 0): the colour
// samples, the axis points, end, limits, flat spots, pause bars, begin, the
// line-side divider, the raster corners and the polar points. Nothing keeps
// them on the image.
void SlideSetupPoints(int32_t dx, int32_t dy);

}  // namespace pq
