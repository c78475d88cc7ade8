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
