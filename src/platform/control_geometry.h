// Control positions in window pixels: a control's Left and Top are pixels
// of its window's client area, also for a control inside containers.
#pragma once

#include <QPoint>

class QWidget;

namespace pq {

// The client area of the control's window (the top-level widget when the
// control is not on a Form).
QWidget* ClientAreaOf(const QWidget* control);

QPoint ControlWindowPos(const QWidget* control);
inline int ControlLeft(const QWidget* control) { return ControlWindowPos(control).x(); }
inline int ControlTop(const QWidget* control) { return ControlWindowPos(control).y(); }
void MoveControl(QWidget* control, int left, int top);
void SetControlBounds(QWidget* control, int left, int top, int width, int height);

// Puts the control into `parent` (nullptr: directly on its window),
// keeping its window position and its own visibility.
void SetControlParent(QWidget* control, QWidget* parent);

// The control's own states, whatever its containers' are.
bool ControlVisible(const QWidget* control);
bool ControlEnabled(const QWidget* control);

}  // namespace pq
