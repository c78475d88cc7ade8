// Our reader of BMP files of bit fields wider than 8 bits (10-10-10-2 and
// the like), whose fields Qt's reader reads as 0.
#pragma once

#include "platform/picture/own_readers.h"

#include <QString>

namespace pq {

// The picture of a BMP of 16 or 32-bit pixels under bit-field masks, each
// field's level k of b bits narrowed to round(k * 255 / (2^b - 1)). An
// alpha field that is 0 in every pixel was left unused: the picture is
// opaque; otherwise it keeps its transparency. The rows the data does not
// reach are white. Throws std::bad_alloc when there is no memory for it.
OwnPictureRead ReadBmpFields(const QString& path, const FileLayout& layout);

}  // namespace pq
