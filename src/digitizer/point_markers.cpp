#include "digitizer/point_markers.h"

#include "common/globals_main.h"
#include "digitizer/engine/point_mapping.h"
#include "platform/canvas.h"

namespace pq {

void DrawMarker(Graphics& g, int32_t x, int32_t y, int32_t colourCode) {
    const auto colour = static_cast<uint32_t>(QBColor(ScreenColourCode(colourCode)));
    const int32_t size = MarkerSize(D1COL3);
    g.ForeColor = colour;
    if (size == 1) {
        g.SetPixel(x, y, colour);
    } else if (size > 1) {
        // The circle cell by cell: a painter's ellipse of a few pixels does
        // not sit centred.
        const int32_t left = x - size / 2, top = y - size / 2;
        for (const QPoint& c : MarkerCells(size)) g.SetPixel(left + c.x(), top + c.y(), colour);
    }
}

}  // namespace pq
