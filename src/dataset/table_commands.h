// The main window's table, clipboard and print commands on the current data
// set: Copy opens a table window in copy mode, View in view mode (after the
// gel column choice for gel results), Paste opens the paste window, and
// Print prints the data as a plain listing.
#pragma once

namespace pq {

struct MainWindowLink;

void MNUCLIP_Action(const MainWindowLink& main);
void MNUVIEW_Action(const MainWindowLink& main);
void MNUPASTE_Action(const MainWindowLink& main);
void MNUPRINT_Action(const MainWindowLink& main);

}  // namespace pq
