// Which reader reads a TIFF, from the tags of its first directory: a
// table of forms (the colour the samples hold, their kind and width, the
// extra samples after the colours, whether each sample lies in a plane of
// its own): each row names how our reader reads its forms, by our own
// rules or by libtiff's conversion. A form no row names is refused, naming
// what the file holds, before any reader sets memory aside for it.
#pragma once

#include "platform/picture/layout.h"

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
// its colours converted a strip or tile at a time by libtiff's own
// conversion, for the forms whose decoding libtiff sets up for it.
enum class TiffReaderKind { Own, Converted, Refused };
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
    // The file names its colour; one that does not is grey for one sample
    // and RGB for three or more, in the walk and the reader alike.
    bool photometricGiven = true;
    bool converted = false;  // its colours converted by libtiff (TiffReaderKind::Converted)
    // Samples that are not levels of a fixed range.
    bool linear() const { return !converted && (kind != TiffSampleKind::Unsigned || bits == 32); }
};

// How a TIFF whose first directory holds `tags` is read, or the refusal
// naming what the file holds (also where its sides are out of range); for
// a form read, the depth it tells (as stored, but for the colour of 8-bit
// samples or narrower libtiff converts, told as the 24 or 32 bits it
// decodes into) and the form.
struct TiffReaderChoice {
    TiffReaderKind reader = TiffReaderKind::Refused;
    QString refusal;
    QSize size;
    int depth = 0;
    std::optional<TiffForm> form;
};
TiffReaderChoice ChooseTiffReader(const TiffTags& tags);
// The refusal of a TIFF whose directory does not describe a picture.
QString TiffUndescribedText();

// The rows a TIFF piece's data decodes into, as they are counted (stored,
// or as a decoder hands them over): the bytes of a row, of a pixel
// (rounded up) and the bits of a pixel and of one of its samples.
struct TiffRowsGiven {
    qint64 rowBytes = 0;
    qint64 pixelBytes = 1;
    qint64 pixelBits = 8;
    int sampleBits = 8;
};

// The most bytes of pixel rows `held` bytes of TIFF data coded by
// `compression` can give, at the most that coding gives for a byte, in
// `rows`; for a coding that bounds nothing a byte gives (LERC, WebP, JBIG)
// or one not known here, no bound. The walk weighs a file's strips and
// tiles by it, and the reader the memory it hands a decoder for a piece.
// Old-style JPEG's decoder may read its data from the stream its fields
// name as well as from the piece: its `held` is the file's bytes.
qint64 TiffCodingGives(qint64 compression, qint64 held, const TiffRowsGiven& rows);

}  // namespace pq
