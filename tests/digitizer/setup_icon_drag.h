// Drags a set-up icon of the digitizer window with the mouse so that its
// marked pixel ends on a given image pixel.
#pragma once

#include "digitizer/engine/image_view.h"
#include "digitizer/engine/setup_icon_table.h"
#include "digitizer/formdig.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"

#include <QTest>

#include <functional>

namespace pq::test {

inline QPoint ControlPos(const QWidget* c) { return {ControlLeft(c), ControlTop(c)}; }

// `grip` is where the mouse holds the icon; `pressed` runs after the press,
// `held` before the release.
inline void DragIcon(QWidget* icon, QPoint marked, QPoint to, QPoint grip = {3, 3},
                     const std::function<void()>& held = {}, const std::function<void()>& pressed = {}) {
    QTest::mousePress(icon, Qt::LeftButton, {}, grip);
    if (pressed) pressed();
    const QPoint start = ControlPos(icon) + grip;
    const QPoint end = QPoint(ImageToWindowX(to.x()), ImageToWindowY(to.y())) - marked + grip;
    for (int i = 1; i <= 3; ++i) QTest::mouseMove(icon, start + (end - start) * i / 3 - ControlPos(icon));
    if (held) held();
    QTest::mouseRelease(icon, Qt::LeftButton, {}, end - ControlPos(icon));
}

inline void DragSetupIcon(FORMDIG& w, const char* code, QPoint to, int index = -1) {
    const SetupIconEntry& e = *SetupIconByCode(QString::fromLatin1(code));
    DragIcon(w.canvas(e.icon, index), e.marked, to);
}

}  // namespace pq::test
