// Our reader of PGM and PPM files whose samples are wider than 8 bits (a
// largest value above 255), stored as bytes or written out: Qt's reader
// narrows a grey one by dropping the low byte, where the program narrows
// every 16-bit sample by rounding. It reads too the 8-bit samples that may
// exceed their largest value (written out, or under a largest value below
// 255), which it reads as that value, as other readers do, where Qt's
// reader reads them on past white.
#pragma once

#include "platform/picture/own_readers.h"
#include "platform/picture/pnm_header.h"

#include <QString>

namespace pq {

// The picture of the PGM or PPM at `path` of header `h` (a largest value
// up to 65535; samples of two bytes above 255, of one up to it), each sample v rounded to the nearest of 256 levels
// (v * 255 / largest; a value above the largest is white); what its data
// does not reach is white. Throws std::bad_alloc when there is no memory
// for it.
OwnPictureRead ReadWidePnm(const QString& path, const PnmHeader& h);

}  // namespace pq
