// Which reader reads a TIFF, from the tags of its first directory: a
// table of forms (the colour the samples hold, their kind and width, the
// extra samples after the colours, whether each sample lies in a plane of
// its own, and how the picture is cut into pieces): each row names the
// reader of its forms, ours or Qt's. A form no row names is refused, naming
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
// How the picture is cut into pieces: any way; in strips, or in tiles of no
// more pixels than the picture; in tiles of more pixels than the picture
// (a tile wider or taller than it), which Qt's reader refuses to read
// straight into its picture.
enum class TiffTiles { Any, WithinPicture, BeyondPicture };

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
    TiffTiles tiles = TiffTiles::Any;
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
    // A palette's 16-bit levels narrowed to their high byte, as Qt's reader
    // narrows those of the palettes it reads (a form it reads in other
    // tilings opens with the same colours in every one).
    bool highBytePalette = false;
    // Samples that are not levels of a fixed range.
    bool linear() const { return !converted && (kind != TiffSampleKind::Unsigned || bits == 32); }
};

// The reader for a TIFF whose first directory holds `tags`: Qt's where
// it reads the file right or judges a file no row can (sides out of
// range), ours, or none, with the refusal naming what the file holds; for
// ours, the depth it tells (as stored, but for the colour of 8-bit samples
// or narrower libtiff converts, told as the 24 or 32 bits it decodes into,
// as Qt's reader told it) and the form read.
struct TiffReaderChoice {
    TiffReaderKind reader = TiffReaderKind::Qt;
    QString refusal;
    QSize size;
    int depth = 0;
    std::optional<TiffForm> form;
};
TiffReaderChoice ChooseTiffReader(const TiffTags& tags);

}  // namespace pq
