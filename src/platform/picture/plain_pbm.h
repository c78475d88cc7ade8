// Our reader of plain PBM files (digits "0" and "1"), whose digits may run
// together, which Qt's reader does not read.
#pragma once

#include "platform/picture/own_readers.h"
#include "platform/picture/pnm_header.h"

#include <QString>

namespace pq {

// The picture of the plain PBM at `path` of header `h`; what its data does
// not reach is white. Throws std::bad_alloc when there is no memory for it.
OwnPictureRead ReadPlainPbm(const QString& path, const PnmHeader& h);

}  // namespace pq
