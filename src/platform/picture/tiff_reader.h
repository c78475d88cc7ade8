// Which reader reads a TIFF, from the tags of its first directory, and our
// own reader of the TIFF samples Qt's reader shows wrong or refuses.
//
// The choice is a table of forms (the colour the samples hold, their kind
// and width, the extra samples after the colours, whether each sample lies
// in a plane of its own): each row names the reader of its forms, ours or
// Qt's. A form no row names is refused, naming what the file holds, before
// any reader sets memory aside for it.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/own_readers.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

namespace pq {

// The colour a TIFF's samples hold, by its Photometric field: grey with 0
// as black, or as white; LogL and LogLuv are the logarithmic luminance (and
// chromaticity) of SGI's encodings.
enum class TiffColour { Grey, WhiteIsZero, Rgb, Palette, Cmyk, YCbCr, Lab, LogL, LogLuv, Other };
enum class TiffSampleKind { Unsigned, Signed, Float };
enum class TiffReaderKind { Own, Qt, Refused };
// The extra samples after the colours a row takes: none, exactly one (the
// pixel's opacity), none or one, any number, one or more, or two or more
// (where there are any, the first is the opacity).
enum class TiffExtras { None, Alpha, NoneOrAlpha, Any, Some, Several };
enum class TiffPlanes { Chunky, Planar, Either };

// One row of the table of forms. `colours` holds the bit 1 << TiffColour
// of each colour it takes, `kinds` the bit 1 << TiffSampleKind of each
// kind of sample, `bits` the bit 1 << n of each width n.
struct TiffFormRow {
    unsigned colours;
    unsigned kinds;
    uint64_t bits;
    TiffExtras extras;
    TiffPlanes planes;
    TiffReaderKind reader;
};

// The table, in the order the choice reads it.
std::span<const TiffFormRow> TiffFormTable();

// The reader for a TIFF whose first directory holds `tags`: Qt's where
// it reads the file right or judges a file no row can (sides out of
// range), ours, or none, with the refusal naming what the file holds; the
// depth as stored for ours.
struct TiffReaderChoice {
    TiffReaderKind reader = TiffReaderKind::Qt;
    QString refusal;
    QSize size;
    int depth = 0;
};
TiffReaderChoice ChooseTiffReader(const TiffTags& tags);
// The same for a file the structure walk read as a TIFF; none for any
// other file.
std::optional<TiffReaderChoice> ChooseTiffReader(const FileLayout& layout);

// The header of a TIFF our reader reads, or a refusal naming what it holds;
// none for the TIFFs Qt's reader reads (and for any other file).
std::optional<OwnPictureHeader> OwnTiffHeader(const FileLayout& layout);
// The picture of a TIFF OwnTiffHeader took. Floating-point, 32-bit and
// signed samples are mapped to levels linearly: grey, and integer colour,
// from 0 (or the least value, where one is negative) as black to the
// largest value as white, one scale for all three colours; floating-point
// colour whose values all lie in 0..1 from 0 to 1. NaN and -inf are black,
// +inf white, neither counted in the range. 16-bit samples (and a 16-bit
// palette's colours) narrow as Qt narrows them; CMYK is converted as
// libtiff converts 8-bit CMYK for Qt's reader. The data is decoded before
// the picture is set aside, and the reading stops as soon as what is left
// of it can no longer fill a quarter of the picture: such a file is
// refused as damaged. A strip or tile that holds no data is white, as is
// every part libtiff cannot decode. Throws std::bad_alloc when there is no
// memory for the picture.
OwnPictureRead ReadOwnTiff(const QString& path, const FileLayout& layout);
// The bits a pixel of a TIFF of samples wider than 8 bits takes as stored
// (48 for 16-bit RGB: Qt's reader tells only the depth it narrows to); 0
// for any other file.
int WideTiffDepth(const FileLayout& layout);
// How many pictures our TIFF reader has set memory aside for in this
// process.
qint64 TiffPicturesSetAside();

}  // namespace pq
