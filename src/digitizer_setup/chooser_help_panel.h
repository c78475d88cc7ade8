// The help panel that a mode chooser lays over its choices: opened centred,
// dragged by the pointer, a topic shown by hovering a choice's help button.
#pragma once

#include "platform/picture/picture.h"

#include <QString>

namespace pq {

class Form;

// Disables the chooser's buttons and opens the help panel centred over it;
// the panel's close button `closeClone` then answers Return and Escape.
void OpenChooserHelpPanel(Form& dialog, const QString& closeClone);

// Moves the help panel with the pointer from where it was pressed (DDX1, DDY1).
void DragChooserHelpPanel(Form& dialog, int x, int y);

// Shows `icon` and the caption of help button HELPB<topic>; false when that
// topic already shows.
bool ShowChooserHelpTopic(Form& dialog, const PictureHandle& icon, int topic);

// Clears the topic; false when none shows.
bool ClearChooserHelpTopic(Form& dialog);

}  // namespace pq
