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
    // Across, left of `pressRight` (page units), positions can be pressed
    // towards it: a scaled x of p there becomes pressRight - (pressRight - p)
    // * press. A press of 1 leaves every place as scaled.
    double pressRight = 0, press = 1;

    // page size / window size, each quotient in double rounded to single.
    static PageScale Of(int32_t pageWidth, int32_t pageHeight, int32_t windowWidth, int32_t windowHeight);
    // Presses the window's x positions left of `windowRight` into a narrower
    // width, so that `windowLeft` comes to page x `pageLeft` and
    // `windowRight` stays where it is scaled to.
    void PressLeftEdge(double windowLeft, double windowRight, int32_t pageLeft);
    int32_t X(double windowX) const;
    int32_t Y(double windowY) const;
    // A width across, pressed as the positions are.
    int32_t Width(double windowWidth) const;
    // The page box of a point of size n > 1 at window pixel (x, y).
    QRect DiscBox(double x, double y, int32_t n) const;
};

}  // namespace pq
