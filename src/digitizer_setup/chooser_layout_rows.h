// Layout rows that the mode choosers share: the OK / Cancel / Help strip
// with its once-a-second timer, and the rule that parts the help panel's
// topic buttons from the topic text.
#pragma once

#include "platform/form_builder.h"

#include <QList>
#include <QPoint>

namespace pq {

// RoundRectangle1 holding Command1 "OK" (default), Command2 "Cancel"
// (cancel) and Command3 "Help", then Timer1.
QList<ControlRow> ChooserCommandRows();

// Line11, a rule across the help panel's plate, placed from the panel's origin.
ControlRow ChooserHelpPanelRule(QPoint panel);

}  // namespace pq
