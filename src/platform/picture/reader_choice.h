// The one step that names the reader of a picture file, from what its
// structure walk tells of its samples (FileLayout::form): one of our own
// readers, or Qt's with the form it decodes. The forms known are a table
// (format, sample layout, depth, alpha, interlacing -> reader, for the file
// whole and for the file cut short); a form no row names is refused, naming
// what it holds, rather than handed to a reader that cannot hold it. What
// the walk does not tell of a format's samples (and every format whose
// samples it does not name) goes to Qt's reader, which judges the file.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/own_readers.h"
#include "platform/picture/tiff_forms.h"

#include <QString>

#include <optional>
#include <span>

namespace pq {

enum class Reader {
    Refused,       // a form no reader here holds
    QtReader,            // Qt's reader, into the pixels it decodes
    QtGreyOrPalette,  // Qt's reader, grey or palette decoded straight into the 32-bit picture
    DeepColourPng,  // 16-bit colour PNG, a band of rows at a time (png_deep.h)
    CutPng,        // a PNG whose data ends early, or ends before its end chunk (png_cut.h)
    Gif,           // gif_reader.h
    Tga,           // tga_reader.h
    PlainPbm,      // plain_pbm.h
    WidePnm,       // PGM or PPM of samples wider than 8 bits, or that may exceed their largest value (wide_pnm.h)
    PaddedPnm,     // a PBM, PGM or PPM cut short: Qt's reader, the file read on past its end as white (padded_file.h)
    BmpFields,     // BMP of bit fields wider than 8 bits (bmp_fields.h)
    BmpRuns,       // BMP of run-length coded indices, RLE8 and RLE4 (bmp_runs_reader.h)
    IconBitmap,    // the bitmap of an ICO or CUR file, or of a BMP of a short palette (icon_bitmap.h)
    Tiff,          // every TIFF (tiff_forms.cpp, tiff_reader.cpp)
    Xbm,           // every XBM whose header is read (xbm_reader.h)
    Icns,          // an ICNS picture of 24-bit colour in runs or raw (icns_reader.h)
};

// One row of the table: a form of samples and the readers that read it.
// Format and sample layout match as they stand; a depth range of 0 and an
// unset column match any value.
struct ReaderRow {
    FileFormat format = FileFormat::Unknown;
    SampleLayout samples = SampleLayout::Unknown;
    int leastDepth = 0;  // bits a sample, from ... to
    int mostDepth = 0;
    std::optional<AlphaKind> alpha;
    std::optional<bool> interlaced;
    std::optional<bool> digits;
    std::optional<bool> dataOverMasks;
    std::optional<bool> shortPalette;
    std::optional<bool> pastLargest;
    std::optional<bool> runLength;
    Reader whole = Reader::QtReader;  // the file whole
    Reader cut = Reader::QtReader;    // the file ending before its data does
};

// The rows, first match wins. The TIFF row hands the choice on to the
// TIFF reader's own (ChooseTiffReader), consulted once a load.
std::span<const ReaderRow> ReaderTable();

// The table's answer is final: a reader it names reads the file (the walk
// tells apart the forms a reader cannot take, and names no samples for
// them); no later step hands the file to another.
struct ReaderChoice {
    Reader reader = Reader::QtReader;
    const ReaderRow* row = nullptr;  // the row that named it; none where the TIFF choice did
    // Our readers: the picture's size and depth as the walk read them.
    std::optional<OwnPictureHeader> header;
    QString refusal;  // Refused: why, naming what the file holds
    // Refused: whether the file was taken as one of its format at all (a
    // file named as a format whose first bytes are none of its own is not).
    bool recognised = true;
    // A TIFF: the TIFF reader's choice, with the form our reader reads.
    std::optional<TiffReaderChoice> tiff;
};

ReaderChoice ChooseReader(const FileLayout& layout);

// What a form holds, in a user's words ("PNG colour type 5 of 8-bit samples").
QString FormText(const SampleForm& form);

}  // namespace pq
