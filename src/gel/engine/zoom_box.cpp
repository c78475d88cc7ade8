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
    const double across = std::ceil(static_cast<double>(regionWidth) / std::max(1, zoom.width));
    const double down = std::ceil(static_cast<double>(regionHeight) / std::max(1, zoom.height));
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
