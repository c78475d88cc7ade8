// Positions of the graph's marks outside the data drawing: the cursor tick
// over a point, the canvas position a click wait hands to point editing, and
// the page positions of a printed graph.
#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>

namespace pq {

// The tick over a point at canvas pixel (xp, yp), in window pixels: from the
// point's own pixel up by a thirtieth of the canvas height.
struct TickLine {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
TickLine CursorTick(float xp, float yp, int32_t canvasLeft, int32_t canvasTop, int32_t canvasHeight);

// A canvas click at (x, y) as the click wait hands it on: the position
// within the plot rectangle stretched to the whole canvas.
QPoint ClickWaitPosition(int32_t x, int32_t y, int32_t width, int32_t height, int32_t gx1, int32_t gy1);

// Window pixels to page units: each coordinate scaled by its axis's scale.
struct PageScale {
    float sx = 1, sy = 1;

    // page size / window size, each quotient in double rounded to single.
    static PageScale Of(int32_t pageWidth, int32_t pageHeight, int32_t windowWidth, int32_t windowHeight);
    int32_t X(double windowX) const;
    int32_t Y(double windowY) const;
    // The page box of a point of size n > 1 at window pixel (x, y).
    QRect DiscBox(double x, double y, int32_t n) const;
};

}  // namespace pq
