// The zoom box's geometry and texts: where its view of the image starts,
// when the crosshair is near the image's edge (the box is filled first),
// when the scan tile moves, and the progress and readout texts.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace pq {

struct ZoomBox {
    int32_t width = 138, height = 138;  // SSW, SSH
    int32_t halfWidth() const { return width / 2; }    // SSW2
    int32_t halfHeight() const { return height / 2; }  // SSH2
};

// The crosshair (VX, VY) lies near an edge of the image: the zoom box then
// shows some area outside it.
bool NearImageEdge(const ZoomBox& zoom, int32_t vx, int32_t vy, int32_t imageWidth, int32_t imageDepth);

// The scan tile follows the measuring point: when an offset reaches the
// tile's margin, the centre jumps onto the point and the offset restarts.
struct ScanTile {
    int32_t xa = 0, ya = 0;    // centre
    int32_t txa = 0, tya = 0;  // offset of the measuring point
};
// True when the tile moved (the zoom box is shown again).
bool FollowMeasuringPoint(ScanTile& tile, const ZoomBox& zoom, int32_t step = 1);

// The columns (or rows) a tile of the box reader's paging covers: one
// less than the zoom box's side (its edge is shared with the next tile).
inline int32_t TileStep(int32_t zoomSide) { return zoomSide > 2 ? zoomSide - 1 : 1; }

// "% Prepared" of the tile shown `tilesShown`-th while a region of
// regionWidth x regionHeight pixels (edges excluded) is paged through the
// zoom box, of the tiles the paging shows: below 100 for every tile.
int32_t PreparedPercent(int32_t tilesShown, int32_t regionWidth, int32_t regionHeight, const ZoomBox& zoom);

// "% Complete" in steps of 5 for a fraction 0..1 of a box's rows.
int32_t CompletePercent(double fraction);

// The readout "X:.. Y:.. <label> <value>" for the crosshair; none for a
// colour mode without a label.
std::optional<QString> ReadoutCaption(int32_t vx, int32_t vy, float value, int32_t optical, int32_t colourMode);

}  // namespace pq
