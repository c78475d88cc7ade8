// Control arrays: elements made at run time from the array's designed
// element and closed by index.
#pragma once

#include <QString>

class QWidget;

namespace pq {

class Form;

// Makes element `index` of the array `name` with the designed properties
// and handlers of its first element; index -1 takes the next free index
// (one above the highest element). Returns nullptr when the index is taken
// or the window has no such array.
QWidget* NewControlElement(Form& form, const QString& name, int index = -1);

// Closes element `index`: it leaves the window's registry and view at once
// and is destroyed once the current event is done. Returns whether it existed.
bool CloseControlElement(Form& form, const QString& name, int index);

}  // namespace pq
