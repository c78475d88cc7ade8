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
// Own: our reader, its samples read by our rules; Converted: our reader,
// its colours converted by libtiff's own conversion, the one Qt's reader
// shows them by (a strip or tile at a time, where Qt's reader converts the
// whole picture in one call); Qt: Qt's reader, which reads the samples
// straight into its picture a row (or tile) at a time.
enum class TiffReaderKind { Own, Converted, Qt, Refused };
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

// A TIFF our reader reads, as the choice took it from the tags.
struct TiffForm {
    int width = 0;
    int height = 0;
    int bits = 0;  // bits a sample
    TiffSampleKind kind = TiffSampleKind::Unsigned;
    TiffColour colour = TiffColour::Grey;  // grey (either way), RGB, palette or CMYK; any for a converted one
    int samples = 1;      // samples a pixel, as stored
    int colours = 1;      // samples of colour: 1 grey or palette, 3 RGB, 4 CMYK
    bool alpha = false;   // the sample after the colours is the pixel's opacity
    bool premultiplied = false;  // the colours are stored multiplied by it
    bool planar = false;  // each sample in a plane of its own
    bool whiteIsZero = false;
    bool converted = false;  // its colours converted by libtiff (TiffReaderKind::Converted)
    int depth() const { return bits * samples; }
    // Samples that are not levels of a fixed range.
    bool linear() const { return !converted && (kind != TiffSampleKind::Unsigned || bits == 32); }
};

// The reader for a TIFF whose first directory holds `tags`: Qt's where
// it reads the file right or judges a file no row can (sides out of
// range), ours, or none, with the refusal naming what the file holds; the
// depth as stored, and the form read, for ours.
struct TiffReaderChoice {
    TiffReaderKind reader = TiffReaderKind::Qt;
    QString refusal;
    QSize size;
    int depth = 0;
    std::optional<TiffForm> form;
};
TiffReaderChoice ChooseTiffReader(const TiffTags& tags);

// The picture of a TIFF our reader took (`choice.form`). Floating-point, 32-bit and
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
// every part libtiff cannot decode. A converted form's pixels are those
// Qt's reader gives it. Throws std::bad_alloc when there is no memory for
// the picture.
OwnPictureRead ReadOwnTiff(const QString& path, const TiffReaderChoice& choice);
// For a TIFF Qt's reader reads: whether the first piece of its data that
// holds bytes (the first rows of its first strip or tile) decodes, read
// before Qt's reader sets its picture aside. True where no piece holds
// bytes or libtiff lacks the file's compression (Qt's reader judges).
bool TiffFirstPieceDecodes(const QString& path);
// The bits a pixel of a TIFF of samples wider than 8 bits takes as stored
// (48 for 16-bit RGB: Qt's reader tells only the depth it narrows to); 0
// for any other file.
int WideTiffDepth(const FileLayout& layout);
// How many pictures our TIFF reader has set memory aside for in this
// process.
qint64 TiffPicturesSetAside();

}  // namespace pq
