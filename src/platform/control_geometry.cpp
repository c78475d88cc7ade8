/*
 * Places controls by their position in the window's client area, while Qt positions each one
 * relative to its parent. ControlWindowPos adds up the offsets on the way to the client area, and
 * MoveControl takes them off again.
 */
#include "platform/control_geometry.h"

#include "platform/form.h"

#include <QWidget>

namespace pq {

QWidget* ClientAreaOf(const QWidget* control) {
    QWidget* top = control->window();
    if (auto* form = qobject_cast<Form*>(top)) return form->client();
    return top;
}

QPoint ControlWindowPos(const QWidget* control) {
    const QWidget* client = ClientAreaOf(control);
    QPoint pos;
    for (const QWidget* w = control; w != nullptr && w != client && !w->isWindow(); w = w->parentWidget())
        pos += w->pos();
    return pos;
}

void MoveControl(QWidget* control, int left, int top) {
    const QWidget* parent = control->parentWidget();
    // With a parent at (30, 20) in the window, a control asked to go to (50, 60) is moved to (20,
    // 40).
    const QPoint origin = parent != nullptr && parent != ClientAreaOf(control) ? ControlWindowPos(parent) : QPoint();
    control->move(QPoint(left, top) - origin);
}

void SetControlBounds(QWidget* control, int left, int top, int width, int height) {
    control->resize(std::max(width, 0), std::max(height, 0));
    MoveControl(control, left, top);
}

void SetControlParent(QWidget* control, QWidget* parent) {
    if (parent == nullptr) parent = ClientAreaOf(control);
    if (parent == control->parentWidget()) return;
    // Both are read before setParent, which changes the origin and hides the widget.
    const QPoint pos = ControlWindowPos(control);
    const bool visible = ControlVisible(control);
    control->setParent(parent);
    MoveControl(control, pos.x(), pos.y());
    control->setVisible(visible);
}

// The control's own state: a shown control in a hidden window still counts as visible.
bool ControlVisible(const QWidget* control) { return !control->isHidden(); }

bool ControlEnabled(const QWidget* control) { return !control->testAttribute(Qt::WA_ForceDisabled); }

}  // namespace pq
