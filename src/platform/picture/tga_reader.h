// Our reader of TGA files in the forms common tools write: run-length
// coded, grey, colour-mapped, true colour of 15 to 32 bits, with or without
// the footer of the format's second version, from either corner. It
// decodes straight into the 32-bit picture; the structure walk
// (walk_tga.cpp) reads the header and counts what a file cut short fills
// by the rules of tga_header.h, so that the walk and the reader agree pixel
// for pixel.
#pragma once

#include "platform/picture/own_readers.h"
#include "platform/picture/tga_header.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

namespace pq {

// The picture of the TGA file at `path` of header `h`, one of our forms
// (the walk read the header). Throws std::bad_alloc when there is no
// memory for the picture.
OwnPictureRead ReadTga(const QString& path, const TgaHeader& h);

// The pixels the data of the TGA file `file` (its bytes whole) of header
// `h`, one of our forms, decodes to, as ReadTga decodes them: what the
// walk must count (its fuzz target checks the two agree).
qint64 TgaPixelsDecoded(std::span<const uchar> file, const TgaHeader& h);

}  // namespace pq
