// Our reader of the bitmaps held in ICO and CUR files, of every depth the
// walk names (palettes of 1, 2, 4 and 8 bits, 24 and 32-bit colour), and
// of the BMPs of an OS/2 header whose palette holds fewer colours than
// their bits could index (the pixel data where their file header says).
#pragma once

#include "platform/picture/own_readers.h"

#include <QString>

namespace pq {

// The bitmap the icon file at `path` opens at, by the rows and palette the
// walk read: a 32-bit one with its own alpha, or, where the alpha is 0 in
// every pixel (a writer that left it unused), and at every other depth,
// with the bitmap's mask telling what is clear (a set bit) and what
// opaque; a BMP's, with no mask, opaque. Rows the data does not reach are
// white. Throws std::bad_alloc when there is no memory for the picture.
OwnPictureRead ReadIconBitmap(const QString& path, const FileLayout& layout);

}  // namespace pq
