// Where a window opens: on the screen with its stored geometry, and over
// the window it belongs to.
#pragma once

#include <QRect>

class QWidget;

namespace pq {

// Room above a window's client area for its title bar and menu bar.
inline constexpr int kFrameAbove = 45;

// A stored client geometry (left, top, width, height in pixels) fitted into
// `area`: no wider than it, no higher than it less the room above, and placed
// so that the whole window, title bar included, lies on it.
// The stored values are taken as they come (any int), never added up.
QRect FitOnScreen(int left, int top, int width, int height, const QRect& area);

// Notes that a program window has become active.
void NoteActive(QWidget* window);

// The window a dialog opening now belongs to: the active window; without
// one (a window manager that has not yet given the keyboard back), the
// program window that was active last and still shows. `except` (the dialog
// itself) is never its own owner. Null when there is none.
QWidget* OwningWindow(const QWidget* except = nullptr);

}  // namespace pq
