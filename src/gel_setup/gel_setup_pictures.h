// The pictures of the gel analysis mode dialog and the gel set-up pages'
// help panels, drawn by the program and registered under their window
// picture names.
#pragma once

namespace pq {

void RegisterGelSetupPictures();

}  // namespace pq
