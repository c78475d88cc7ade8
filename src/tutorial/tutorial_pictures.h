// The pictures of the start-up demonstration and of the welcome window,
// drawn by the program at the sizes their windows give them and registered
// under their window picture names.
#pragma once

#include <QRect>

namespace pq {

void RegisterTutorialPictures();

// Where the welcome window's pictures draw choice k's label (1 to 3) and
// the line of explanation under it, in window pixels.
QRect WelcomeChoiceLabelArea(int k);

}  // namespace pq
