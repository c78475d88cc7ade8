// The graph window's controls as data: the main face (canvas, buttons, info
// and message panels, axis labels, cursor lines, eraser box, timers) and the
// seven floating panels, in creation order.
#pragma once

#include "platform/form_builder.h"

#include <QList>
#include <QStringList>

namespace pq {

const QList<ControlRow>& FormGraphLayout();

// The floating panels (group boxes placed on the window), in creation order.
const QStringList& GraphPanelNames();

// The design size of the window's content.
constexpr int kGraphDesignWidth = 545;
constexpr int kGraphDesignHeight = 356;

}  // namespace pq
