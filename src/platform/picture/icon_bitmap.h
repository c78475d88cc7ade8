// Our reader of the 32-bit bitmaps held in ICO and CUR files.
#pragma once

#include "platform/picture/own_readers.h"

#include <QString>

namespace pq {

// The 32-bit bitmap the icon file at `path` opens at (where the walk found
// it): its colours with their own alpha, or, where the alpha is 0 in every
// pixel (a writer that left it unused), with the bitmap's mask telling what
// is clear (a set bit) and what opaque. Rows the data does not reach are
// white. Throws std::bad_alloc when there is no memory for the picture.
OwnPictureRead ReadIconBitmap(const QString& path, const FileLayout& layout);

}  // namespace pq
