#include "gel/engine/zoom_box.h"

#include "common/number_text.h"

#include <cmath>
#include <cstdlib>

namespace pq {

bool NearImageEdge(const ZoomBox& zoom, int32_t vx, int32_t vy, int32_t imageWidth, int32_t imageDepth) {
    return vx < zoom.halfWidth() || vy < zoom.halfHeight() || vx > imageWidth - zoom.halfWidth() ||
           vy > imageDepth - zoom.halfHeight();
}

bool FollowMeasuringPoint(ScanTile& tile, const ZoomBox& zoom, int32_t step) {
    bool moved = false;
    if (std::abs(tile.txa) >= zoom.halfWidth() - step) {
        tile.xa += tile.txa;
        tile.txa = 0;
        moved = true;
    }
    if (std::abs(tile.tya) >= zoom.halfHeight() - step) {
        tile.ya += tile.tya;
        tile.tya = 0;
        moved = true;
    }
    return moved;
}

int32_t PreparedPercent(int32_t tilesShown, int32_t regionWidth, int32_t regionHeight, const ZoomBox& zoom) {
    // The tiles the reader pages: the region's width + 1 columns and height
    // + 1 rows (edges included), each tile one column and one row less than
    // the zoom box. Estimated as width / zoom width tiles across and height
    // / zoom height down, the share would pass 100 % (a region 274 pixels
    // wide is paged in three tiles across, not two: "125% Prepared").
    const double across = std::ceil(static_cast<double>(regionWidth + 1) / TileStep(zoom.width));
    const double down = std::ceil(static_cast<double>(regionHeight + 1) / TileStep(zoom.height));
    const double tiles = std::max(1.0, across * down);
    return static_cast<int32_t>(std::lround((tilesShown - 0.5) * 100 / tiles));
}

int32_t CompletePercent(double fraction) {
    if (!std::isfinite(fraction)) return 0;
    return static_cast<int32_t>(std::lround(fraction * 20)) * 5;
}

std::optional<QString> ReadoutCaption(int32_t vx, int32_t vy, float value, int32_t optical, int32_t colourMode) {
    QString label;
    if (colourMode == 2) label = optical == 2 ? QStringLiteral("  Adj. Grayscale Pixel Intensity: ")
                                              : QStringLiteral("  Grayscale Pixel Intensity: ");
    else if (colourMode == 3) label = optical == 2 ? QStringLiteral("  Adj. HSB Color Pixel Intensity: ")
                                                   : QStringLiteral("  HSB Color Pixel Intensity: ");
    else return std::nullopt;
    return QStringLiteral("X:") + myCStr(vx).trimmed() + QStringLiteral("  Y:") + myCStr(vy).trimmed() + label +
           myCStr(value);
}

}  // namespace pq
