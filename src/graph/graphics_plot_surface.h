// The plot surface of a canvas (or any Graphics that draws into an image):
// pixels, discs and lines go straight into the image's scan lines; without
// an image, discs and lines go through one painter per batch.
#pragma once

#include "graph/engine/plot_surface.h"

namespace pq {

class Graphics;

class GraphicsPlotSurface : public PlotSurface {
public:
    explicit GraphicsPlotSurface(Graphics& graphics) : graphics_(graphics) {}
    void Pixels(const QPoint* points, int count, uint32_t rgb) override;
    void Discs(const QPoint* points, int count, int size, uint32_t rgb) override;
    void Lines(const QPoint* ends, int count, uint32_t rgb) override;

private:
    Graphics& graphics_;
};

}  // namespace pq
