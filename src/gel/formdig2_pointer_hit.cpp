/*
 * Sorts a pointer position relative to a box into inside halves, edges and corners by comparing it
 * with bands along the sides, and can search a list of rectangles for the first one hit.
 */
#include "gel/formdig2_pointer_hit.h"

namespace pq {

std::optional<BoxHit> BoxHitRegion(int dx, int dy, int w, int h, bool singlePixelLane) {
    if (dx < 0 || dx > w || dy < 0 || dy > h) return std::nullopt;
    // w / 2 is an exact half: dx <= w / 2 is 2 dx <= w.
    const bool leftHalf = 2 * dx <= w;
    // With h = 20 the top band is 0 to 4, the middle 5 to 15 and the bottom band 16 to 20. At h =
    // 9 or less there is no middle.
    const bool midY = 4 < dy && dy < h - 4;
    const bool topBand = dy <= 4, bottomBand = h - 4 <= dy;
    if (singlePixelLane) {
        if (leftHalf && midY) return BoxHit{1, 5};
        if (midY) return BoxHit{-1, 5};
        if (bottomBand) return BoxHit{4, 7};
        if (topBand) return BoxHit{5, 7};
        return std::nullopt;
    }
    const bool midX = 4 < dx && dx < w - 4;
    const bool leftBand = dx <= 4, rightBand = w - 4 <= dx;
    if (4 < dx && leftHalf && midY) return BoxHit{1, 5};
    if (!leftHalf && dx < w - 4 && midY) return BoxHit{-1, 5};
    // On a box up to 8 wide the side bands overlap and the test order decides: w = 6, dx = 3 is
    // the right edge.
    if (rightBand && midY) return BoxHit{2, 9};
    if (leftBand && midY) return BoxHit{3, 9};
    if (bottomBand && midX) return BoxHit{4, 7};
    if (topBand && midX) return BoxHit{5, 7};
    if (leftBand && topBand) return BoxHit{6, 8};
    if (rightBand && topBand) return BoxHit{7, 6};
    if (rightBand && bottomBand) return BoxHit{8, 8};
    if (leftBand && bottomBand) return BoxHit{9, 6};
    return std::nullopt;
}

// Indexes count from 0 here, while HoverTest counts boxes from 1.
std::optional<ShapeHit> FirstShapeHit(const std::vector<ShapeRect>& shapes, int x, int y, bool singlePixelLane) {
    for (size_t i = 0; i < shapes.size(); ++i) {
        const ShapeRect& s = shapes[i];
        if (auto hit = BoxHitRegion(x - s.left, y - s.top, s.width, s.height, singlePixelLane))
            return ShapeHit{static_cast<int>(i), *hit};
    }
    return std::nullopt;
}

}  // namespace pq
