// Our reader of PNG files whose data ends early, as a download cut short
// leaves them.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/own_readers.h"

#include <QString>

namespace pq {

// Reads the rows of a PNG file whose data ends early as Qt's reader reads
// those of a whole file, the rest of the picture white; `damaged` where the
// rows do not reach the picture's end. A file whose rows that decode fill
// less than a quarter of its picture is refused, and the picture's memory
// grows with the rows decoded, so that a file of a few bytes declaring a
// large picture never sets it aside. An interlaced picture is read only
// where all its data is there (its end chunk alone missing): its rows come
// in several passes over the whole picture, and cut short they are not
// whole, so it is refused, as soon as its data, inflated and counted (no
// row of it decoded), is found to end before its last pass does. Throws
// std::bad_alloc when there is no memory for the picture.
OwnPictureRead ReadCutPng(const QString& path, const PngHeader& header, int maxSide);
// How many rows (of a pass, for an interlaced picture) the cut-PNG reader
// has had libpng decode in this process.
qint64 CutPngRowsDecoded();

}  // namespace pq
