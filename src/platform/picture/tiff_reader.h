// Our reader of every TIFF form this program reads, the form the table of
// forms (tiff_forms.h) took from the tags.
#pragma once

#include "platform/picture/tiff_forms.h"
#include "platform/picture/own_readers.h"

#include <QString>

namespace pq {

// The picture of a TIFF our reader took (`choice.form`), read a strip or
// tile at a time into the picture. Floating-point, 32-bit and signed
// samples are mapped to levels linearly: grey, and integer colour, from 0
// (or the least value, where one is negative) as black to the largest
// value as white, one scale for all three colours; floating-point colour
// whose values all lie in 0..1 from 0 to 1. NaN and -inf are black, +inf
// white, neither counted in the range. 16-bit samples (and a palette's
// 16-bit colours) are narrowed with rounding, v * 255 / 65535 to the
// nearest level; CIELab is shown in sRGB, its D50 white adapted to D65;
// CMYK is converted as libtiff converts 8-bit CMYK. The picture is set
// aside once a first piece decodes (or, for a strip decoded whole into
// its own rows, before it decodes), and the reading stops as soon as what
// is left can no longer fill a quarter of the picture: such a file is
// refused as damaged. A strip or tile that holds no data is white, as is
// every part libtiff cannot decode. Throws std::bad_alloc when there is no
// memory for the picture.
OwnPictureRead ReadOwnTiff(const QString& path, const TiffReaderChoice& choice);
// Why a TIFF is refused before it is decoded: its compression is one
// libtiff lacks; empty otherwise.
QString TiffCodecFault(const QString& path);
// How many pictures our TIFF reader has set memory aside for in this
// process.
qint64 TiffPicturesSetAside();
// How many pieces our TIFF reader has decoded a second time in this
// process; and, for the tests, whether every piece a decoder of libtiff's
// decodes is decoded a second time, as one that warned is (the picture
// must be the same).
qint64 TiffPiecesDecodedAgain();
void SetTiffPiecesDecodedTwice(bool always);
// How many times our TIFF reader has opened a file again to decode pieces
// a second time on, in this process.
qint64 TiffFilesOpenedAgain();
// For the tests: the decoded size of a strip past which it is read a row
// at a time (or, where its decoder gives only whole strips, into the
// picture's own rows), so that small strips take those paths; 0 puts back
// the reader's own bound.
void SetTiffLargestStrip(qint64 bytes);

}  // namespace pq
