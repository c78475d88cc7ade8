// A pointer over the program's windows: its presses, moves and releases go
// to the window under it the way the window system delivers them, so Qt
// itself finds the control under the pointer and keeps a pressed control's
// moves and release to that control.
#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace pq::test {

// The point `at` of `over` in its window's own coordinates.
inline QPoint InWindow(const QWidget* over, QPoint at) { return over->mapTo(over->window(), at); }
inline QWindow* WindowOf(const QWidget* over) { return over->window()->windowHandle(); }

inline void PointerPress(const QWidget* over, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(WindowOf(over), b, {}, InWindow(over, at));
}
inline void PointerMove(const QWidget* over, QPoint at) { QTest::mouseMove(WindowOf(over), InWindow(over, at)); }
inline void PointerRelease(const QWidget* over, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(WindowOf(over), b, {}, InWindow(over, at));
}
// A click at `at` of `over` (its centre by default), landing on whatever
// lies there.
inline void PointerClick(const QWidget* over, Qt::MouseButton b = Qt::LeftButton, QPoint at = {-1, -1}) {
    if (at == QPoint(-1, -1)) at = over->rect().center();
    PointerPress(over, at, b);
    PointerRelease(over, at, b);
}

}  // namespace pq::test
