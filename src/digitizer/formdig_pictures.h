// The digitizer window's pictures, drawn by the program: set-up icons with
// their "-m" masks and palette twins, arrows, mode pictures, the Erase button
// pictures, the tutorial marker, the divider stripe, the Show Me! icon and
// the slide pad.
#pragma once

#include "platform/picture/picture.h"

#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace pq {

// Registers every digitizer picture with the window picture registry; runs
// once, later calls do nothing.
void RegisterDigitizerPictures();

// The names of the pictures registered above (masks included).
QStringList DigitizerPictureNames();

// The picture as the digitizer's controls show it: a picture with a "-m"
// companion is transparent where its mask is white; "mxdigc9.bmp" is
// transparent where it is white. Made once, the same object every time;
// other names give WindowPicture(name).
PictureHandle DigitizerPicture(const QString& name);

// The slide pad: the eight arrows drawn exactly over the click regions of
// SlidePadRegions(), on white (141 x 145). The gel window's pad is the same.
void DrawSlidePad(QPainter& painter, QSize size);

// "mxdigix1.bmp" -> "mxdigix1-m.bmp".
QString MaskPictureName(const QString& name);

}  // namespace pq
