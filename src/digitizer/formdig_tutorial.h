// Show Me! of the lesson on the sample images: places the whole set-up of
// the loaded sample image on the digitizer window.
#pragma once

namespace pq {

class FORMDIG;

void DSHOWME(FORMDIG& w);
// The Show Me! button: Show Me!, then the focus to the off-window sink.
void Command9_Action(FORMDIG& w);

}  // namespace pq
