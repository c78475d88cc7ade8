// The pictures of the start-up demonstration and of the welcome window,
// drawn by the program at the sizes their windows give them and registered
// under their window picture names.
#pragma once

namespace pq {

void RegisterTutorialPictures();

}  // namespace pq
