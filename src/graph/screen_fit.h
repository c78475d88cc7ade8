// Bringing a saved window place onto a screen that is there. A small
// stand-alone rule, meant to give way to one shared by every window.
#pragma once

#include <QList>
#include <QRect>

namespace pq {

// The available areas of the screens, the primary screen first.
QList<QRect> AvailableScreenAreas();

// `window` unchanged when it lies wholly on one of `screens`; otherwise moved
// (and shrunk where it is larger) onto the screen it overlaps most, or onto
// the first screen when it overlaps none. No screens: unchanged.
QRect FitOntoScreens(const QRect& window, const QList<QRect>& screens);

}  // namespace pq
