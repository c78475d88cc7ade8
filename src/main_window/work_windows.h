// Entry points of the work windows. Each runs the window's whole session and
// returns when the window has closed, the main window shown again.
#pragma once

namespace pq {

void ShowDigitizerWindow();
void ShowGelWindow();
void ShowGraphWindow();

}  // namespace pq
