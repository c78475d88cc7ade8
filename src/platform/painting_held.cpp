/*
 * The first hold on a widget switches its updates; nested ones find them off and do nothing.
 */
#include "platform/painting_held.h"

#include <QWidget>

namespace pq {

PaintingHeld::PaintingHeld(QWidget* widget) : widget_(widget), owner_(widget->updatesEnabled()) {
    if (owner_) widget->setUpdatesEnabled(false);
}

PaintingHeld::~PaintingHeld() {
    // The QPointer turns null when the widget is deleted.
    if (owner_ && widget_ != nullptr) widget_->setUpdatesEnabled(true);
}

}  // namespace pq
