/*
 * Fits a window's rectangle into a screen area, keeping kFrameAbove free at the top, and picks an
 * owner window from the active one or else from a shared list of recently active ones.
 */
#include "platform/window_placement.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace pq {

QRect FitOnScreen(int left, int top, int width, int height, const QRect& area) {
    // Sizes are cut first so the position ranges hold: in an area 1000 wide from 0, width 1200 at
    // left 50 becomes 1000 at left 0.
    width = std::clamp(width, 0, area.width());
    height = std::clamp(height, 0, std::max(0, area.height() - kFrameAbove));
    left = std::clamp(left, area.left(), area.left() + area.width() - width);
    // In an area shorter than kFrameAbove the upper bound is raised, as std::clamp needs low <=
    // high.
    top = std::clamp(top, area.top() + kFrameAbove,
                               std::max(area.top() + kFrameAbove, area.top() + area.height() - height));
    return QRect(left, top, width, height);
}

namespace {

// The program windows that were active last, the latest at the end.
QList<QPointer<QWidget>>& RecentlyActive() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

}  // namespace

void NoteActive(QWidget* window) {
    QList<QPointer<QWidget>>& recent = RecentlyActive();
    // Dropping the window's earlier entry keeps it listed once, at the end.
    recent.removeIf([window](const QPointer<QWidget>& w) { return w.isNull() || w == window; });
    recent.append(window);
    if (recent.size() > 8) recent.removeFirst();
}

QWidget* OwningWindow(const QWidget* except) {
    if (QWidget* active = QApplication::activeWindow())
        if (active->window() != except) return active->window();
    const QList<QPointer<QWidget>>& recent = RecentlyActive();
    // Reached when no window is active or the active one is `except`.
    for (auto it = recent.crbegin(); it != recent.crend(); ++it)
        if (!it->isNull() && it->data() != except && (*it)->isVisible()) return it->data();
    return nullptr;
}

}  // namespace pq
