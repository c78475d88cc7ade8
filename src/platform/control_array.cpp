/*
 * Adds elements to a form's control arrays and closes them, with the form's registry deciding
 * which indices are taken.
 */
#include "platform/control_array.h"

#include "platform/form.h"

#include <QWidget>

namespace pq {

QWidget* NewControlElement(Form& form, const QString& name, int index) {
    if (index < 0) {
        const QList<int> indices = form.controlIndices(name);
        // Indices 0, 1 and 4 give 5; gaps are not refilled.
        index = indices.isEmpty() ? 0 : indices.last() + 1;
    }
    if (form.control(name, index) != nullptr) return nullptr;
    return form.makeElement(name, index);
}

bool CloseControlElement(Form& form, const QString& name, int index) {
    QWidget* element = form.control(name, index);
    if (element == nullptr) return false;
    // Unregistered first, so the index is free before the widget is destroyed.
    form.unregisterControl(name, index);
    element->hide();
    element->deleteLater();
    return true;
}

}  // namespace pq
