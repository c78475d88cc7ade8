#include "platform/window_placement.h"

#include <algorithm>

namespace pq {

QRect FitOnScreen(int left, int top, int width, int height, const QRect& area) {
    width = std::clamp(width, 0, area.width());
    height = std::clamp(height, 0, std::max(0, area.height() - kFrameAbove));
    left = std::clamp(left, area.left(), area.left() + area.width() - width);
    top = std::clamp(top, area.top() + kFrameAbove,
                               std::max(area.top() + kFrameAbove, area.top() + area.height() - height));
    return QRect(left, top, width, height);
}

}  // namespace pq
