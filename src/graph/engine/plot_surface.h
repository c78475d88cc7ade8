// Where the graph's data are drawn: a small interface so that the drawing
// runs on the window's canvas, on a bare image in tests and benchmarks, or
// on anything else that can set pixels, fill discs and draw lines. Each call
// draws a batch in one colour (0xRRGGBB), in order.
#pragma once

#include <QPoint>

#include <cstdint>

namespace pq {

class PlotSurface {
public:
    virtual ~PlotSurface() = default;
    // One pixel at each point.
    virtual void Pixels(const QPoint* points, int count, uint32_t rgb) = 0;
    // A filled oval in the box (x - size + 1, y - size + 1), 2 size - 1 wide
    // and high, around each point.
    virtual void Discs(const QPoint* points, int count, int size, uint32_t rgb) = 0;
    // A one-pixel line for each pair of points, from ends[2 k] to
    // ends[2 k + 1], both ends drawn: `count` lines.
    virtual void Lines(const QPoint* ends, int count, uint32_t rgb) = 0;
};

}  // namespace pq
