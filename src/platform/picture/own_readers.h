// What our own readers share, for the picture files Qt's readers do not
// read whole (which reader reads a file is chosen in reader_choice.h; each
// reader has a header of its own): the header they read and the picture
// they give, each decoded straight into the 32-bit picture. The structure
// walk (walk.h, one file for each format) counts what such a file can fill
// by the rules of its reader, so that the walk and the reader agree pixel
// for pixel on what a file cut short holds.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/picture.h"
#include "platform/picture/pixel_memory.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace pq {

// A file one of our readers reads: its picture's size and its colour depth
// as stored.
struct OwnPictureHeader {
    QSize size;
    int depth = 0;
    // Why the file is refused, where it holds samples no reader here reads
    // right (size and depth then tell nothing).
    QString refusal;
};

struct OwnPictureRead {
    QImage image;  // Format_RGB32, or ARGB32 where the file holds alpha; null when not read
    PaletteColours palette = PaletteColours::None;
    // The data ended before the picture did; the rest of the picture is white.
    bool damaged = false;
    QString error;  // why the picture is null, when it is not for want of memory
};

struct ReaderChoice;

// Reads the picture of a file that one of our readers reads, with the
// reader `choice` names (ChooseReader); an error for any other file.
// Throws std::bad_alloc when there is no memory for the picture.
OwnPictureRead ReadOwnPicture(const QString& path, const FileLayout& layout, const ReaderChoice& choice, int maxSide);
// The same, with the reader chosen for `layout`.
OwnPictureRead ReadOwnPicture(const QString& path, const FileLayout& layout, int maxSide = 32000);

// ---- TIFF (tiff_reader.cpp) ----

// The header of a TIFF whose first directory holds samples Qt's reader
// reads wrong or not at all: 16-bit samples (and 8-bit grey with alpha) in
// separate planes; 32-bit integer, 16- and 32-bit floating-point and signed
// samples, grey or RGB, with or without alpha. A TIFF of samples that
// cannot be read right (64-bit, complex, 12-bit, of an unknown kind, more
// extra samples than an alpha, a palette in planes) has a refusal naming
// them. None for the TIFFs Qt's reader reads.
std::optional<OwnPictureHeader> OwnTiffHeader(const FileLayout& layout);
// The picture of a TIFF OwnTiffHeader took. Floating-point, 32-bit and
// signed samples are mapped to levels linearly: grey, and integer colour,
// from 0 (or the least value, where one is negative) as black to the
// largest value as white, one scale for all three colours; floating-point
// colour whose values all lie in 0..1 from 0 to 1. NaN and -inf are black,
// +inf white, neither counted in the range. 16-bit samples narrow as Qt
// narrows them.
OwnPictureRead ReadOwnTiff(const QString& path, const FileLayout& layout);
// The bits a pixel of a TIFF of samples wider than 8 bits takes as stored
// (48 for 16-bit RGB: Qt's reader tells only the depth it narrows to); 0
// for any other file.
int WideTiffDepth(const FileLayout& layout);

}  // namespace pq
