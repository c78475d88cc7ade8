/*
 * Fits a saved window rectangle to the current screens. AvailableScreenAreas puts the primary
 * screen first, and FitOntoScreens relies on that order: `best` starts at the first entry and
 * gives way only to a larger overlap.
 */
#include "graph/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace pq {

QList<QRect> AvailableScreenAreas() {
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen()) areas.append(primary->availableGeometry());
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) areas.append(screen->availableGeometry());
    return areas;
}

QRect FitOntoScreens(const QRect& window, const QList<QRect>& screens) {
    if (screens.isEmpty()) return window;
    const QRect* best = &screens.front();
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        if (screen.contains(window)) return window;
        const QRect common = screen.intersected(window);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    const int width = std::min(window.width(), best->width());
    const int height = std::min(window.height(), best->height());
    // Width and height are cut down first, so the upper bound cannot fall below the lower one, as
    // std::clamp requires. On a screen from 0 to 1920, a window 400 wide at 1800 moves to 1520.
    const int left = std::clamp(window.left(), best->left(), best->left() + best->width() - width);
    const int top = std::clamp(window.top(), best->top(), best->top() + best->height() - height);
    return QRect(left, top, width, height);
}

}  // namespace pq
