// The digitizer window's controls as data, in creation order.
#pragma once

#include "platform/form_builder.h"

#include <QList>

namespace pq {

// Every control of FORMDIG in creation order (the seven creation batches one
// after the other); positions are window pixels, also inside containers.
const QList<ControlRow>& FormDigLayout();

}  // namespace pq
