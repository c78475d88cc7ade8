// Our reader of the old ICNS pictures of 24-bit colour (is32, il32, ih32,
// it32, and an icp4 or icp5 that holds them rather than a PNG): the
// element's channels decoded from its own data alone (icns_runs.h), never
// from the bytes after it, with the 8-bit mask of its sides beside it as
// its alpha. A channel its data does not give is white, the picture
// damaged; the walk (walk_icons.cpp) found the element and counted what
// its data gives by the same rule.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/own_readers.h"

#include <QString>

namespace pq {

// The picture of the ICNS file at `path` whose element the walk read as
// `icns`. Throws std::bad_alloc when there is no memory for the picture.
OwnPictureRead ReadIcnsPicture(const QString& path, const IcnsPicture& icns);

// The colour depth such a picture is told as stored: 32 bits with its mask,
// 24 without.
inline int IcnsStoredDepth(const IcnsPicture& icns) { return icns.maskAt >= 0 ? 32 : 24; }

}  // namespace pq
