// Checks a window built from its layout table against that table: every
// control exists, stands in its container at its window position and size,
// is visible as the table says, and lies above the controls created before it.
#pragma once

#include "platform/form_builder.h"

#include <QList>

namespace pq {
class Form;
}

namespace pq::test {

void ExpectControlsMatchTable(const Form& form, const QList<ControlRow>& table);

}  // namespace pq::test

namespace pq::test {

// A caption, title, heading or cell text that does not fit the room its
// control gives it at the control's own font.
struct CaptionMisfit {
    QString control;  // "Name" or "Name(index)", with the cell for list boxes
    QString text;
    QString why;
};

// Measures every text of the window's controls, shown or hidden: labels
// (wrapped where they wrap), buttons, bevel buttons, radio buttons, check
// boxes, frame titles and text fields; the headings and cells of list boxes
// are painted as the list paints them on screen and read back, so a text
// drawn elided is a misfit.
QList<CaptionMisfit> CaptionMisfits(const QWidget& window);

// Fails for every misfit whose control is not named in `exceptions` (a
// control's name, or its name with an index, "Label1(3)").
void ExpectCaptionsFit(const QWidget& window, const QStringList& exceptions = {});

}  // namespace pq::test
