// Our reader of XBM files, of X11's bytes and X10's 16-bit words alike:
// Qt's reader reads an X10 file's words as bytes, and takes no name with a
// hyphen in its "#define"s.
#pragma once

#include "platform/picture/own_readers.h"
#include "platform/picture/xbm_header.h"

#include <QString>

namespace pq {

// The picture of the XBM at `path` of header `h`, the rows its values give
// whole; what they do not reach is white. Throws std::bad_alloc when there
// is no memory for it.
OwnPictureRead ReadXbm(const QString& path, const XbmHeader& h);

}  // namespace pq
