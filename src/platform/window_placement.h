// Where a window with a stored geometry may open on the screen.
#pragma once

#include <QRect>

namespace pq {

// Room above a window's client area for its title bar and menu bar.
inline constexpr int kFrameAbove = 45;

// A stored client geometry (left, top, width, height in pixels) fitted into
// `area`: no wider than it, no higher than it less the room above, and placed
// so that the whole window, title bar included, lies on it.
// The stored values are taken as they come (any int), never added up.
QRect FitOnScreen(int left, int top, int width, int height, const QRect& area);

}  // namespace pq
