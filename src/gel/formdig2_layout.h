// The gel window's controls as data, in creation order.
#pragma once

#include "platform/form_builder.h"

#include <QList>

namespace pq {

// Every control of FORMDIG2 in creation order; positions are window pixels,
// also inside containers. The per-box and per-peak arrays (Shape2, SLABEL2,
// GLINE1, ...) appear with their element 0 and the property "Records": they
// are kept as records painted by one layer of their container, not as widgets.
const QList<ControlRow>& FormDig2Layout();

// Whether the row is such a record array.
bool IsRecordArray(const ControlRow& row);

}  // namespace pq
