// The gel window's pictures, drawn by the program: the display test strip,
// mode and direction icons, tool button pictures, the arrow steppers, the
// grid-size icon, the profile notes and the slide pad.
#pragma once

#include <QStringList>

namespace pq {

// Registers every gel picture with the window picture registry; runs once.
void RegisterGelPictures();

// The names registered above.
QStringList GelPictureNames();

}  // namespace pq
