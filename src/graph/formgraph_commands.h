// The graph window's commands by handler name. The window's buttons, menu
// items and hooks run whatever is bound here under their name; a command of
// a later part of the window is bound by adding it to this table, without
// touching the window's frame.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>

namespace pq {

class FORMGRAPH;

using GraphCommand = std::function<void(FORMGRAPH&)>;

// "Command1_Action" .. "Command17_Action", "<menu item>_Action", and the
// hooks "GSORT", "GERASE" and "Event_MouseMove".
const QHash<QString, GraphCommand>& GraphCommands();

// The edit/insert mode GIM (1 keyboard, 2 mouse) with its check marks.
void SetEntryMode(FORMGRAPH& window, int32_t mode);

}  // namespace pq
