// Which part of a gel box's shape lies under the pointer, and its cursor.
#pragma once

#include <optional>
#include <vector>

namespace pq {

struct BoxHit {
    int region = 0;  // 1 / -1 inside (left / right half), 2..5 right, left, bottom, top edge,
                     // 6..9 top-left, top-right, bottom-right, bottom-left corner
    int cursor = 0;  // 5 move, 6..9 the resize arrows
};

// The part of a shape `width` x `height` under the pointer at (dx, dy) from
// its top-left corner; none outside it. `singlePixelLane` offers only the
// move halves and the two ends.
std::optional<BoxHit> BoxHitRegion(int dx, int dy, int width, int height, bool singlePixelLane);

struct ShapeRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// The first shape (by index, from 0) with a part under (x, y), and that
// part; none when the pointer is on no shape.
struct ShapeHit {
    int index = -1;
    BoxHit hit;
};
std::optional<ShapeHit> FirstShapeHit(const std::vector<ShapeRect>& shapes, int x, int y, bool singlePixelLane);

}  // namespace pq
