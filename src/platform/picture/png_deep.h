// Our reader of 16-bit colour PNG files, a band of rows at a time.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/own_readers.h"

#include <QString>

namespace pq {

// A 16-bit colour PNG (RGB, RGBA, grey with alpha, or RGB or grey with a
// transparent colour) of `header` decoded a band of rows at a time into its
// 32-bit pixels (an interlaced one held whole while it decodes). A file
// whose data does not decode is refused as damaged. Throws std::bad_alloc
// when there is no memory for the picture.
OwnPictureRead ReadDeepColourPng(const QString& path, const PngHeader& header, int maxSide);

}  // namespace pq
