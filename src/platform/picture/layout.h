// What a picture file's own structure tells before any decoder reads it:
// the parts that claim more than the file holds, whether the file ends
// before its picture's data does, and how many of the picture's pixels the
// data the file holds can fill at most. Walked for every format the open
// dialog offers, and for the pictures held inside ICO, CUR and ICNS files,
// at a cost of one pass over the file at most.
#pragma once

#include "platform/picture/icns_runs.h"
#include "platform/picture/pnm_header.h"
#include "platform/picture/tga_header.h"
#include "platform/picture/xbm_header.h"

#include <QByteArray>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace pq {

// What a TIFF's first directory says of its picture's samples, as the
// walk read it: the choice between Qt's reader and ours is made from it,
// and the depth the picture is told as stored is its `depth`.
struct TiffTags {
    qint64 width = 0;
    qint64 height = 0;
    int bits = 1;
    int samples = 1;
    int sampleFormat = 1;
    int planar = 1;
    int photometric = -1;  // -1: not given
    int extraCount = 0;
    int firstExtra = -1;   // the kind of the first extra sample; -1: none given
    int inkSet = 1;        // CMYK: 1 cyan, magenta, yellow and black; 2 other inks
    qint64 tileWidth = 0;  // 0: stored in strips
    qint64 tileHeight = 0;
    int depth = 0;         // bits a pixel as stored (bits a sample times samples a pixel); 0: not told
};

// What a PNG's header (IHDR) declares, and whether a transparent colour
// (tRNS) comes before its picture data: the PNG readers' header, read once.
struct PngHeader {
    int width = 0;
    int height = 0;
    int bits = 0;
    int colourType = 0;
    bool interlaced = false;
    bool key = false;
    // An interlaced PNG: where its compressed picture data lies (the place
    // and length of each IDAT chunk's data, as far as the file holds it).
    std::vector<std::pair<qint64, qint64>> data;
};

// The rows of a BMP, or of the bitmap of an ICO or CUR file, as the walk
// read its header: our readers decode by them, and the loader makes white
// what the data of a BMP Qt's reader decodes does not reach.
struct BitmapRows {
    qint64 at = 0;        // the first stored row's place in the file
    qint64 end = 0;       // where the bitmap's bytes end (the file's end at the most)
    qint64 rowBytes = 0;  // a stored row, padded to whole 32-bit words
    int bits = 0;         // a pixel's
    bool fromTop = false; // rows stored from the top (otherwise from the bottom)
    // The pixels, in the order the rows are stored, that the data fills:
    // whole rows, or the rows run-length codes reach before the file ends.
    qint64 filled = 0;
    // BMP of bit fields: the red, green, blue and alpha masks (0: none).
    std::array<quint32, 4> masks{};
    // ICO and CUR, and a BMP of a short palette: the palette of a bitmap of
    // up to 8 bits a pixel (opaque colours); ICO and CUR: the mask's first
    // row (-1: none), its rows of `maskRowBytes`.
    std::vector<QRgb> colours;
    qint64 maskAt = -1;
    qint64 maskRowBytes = 0;
};

// What the data of a picture one of Qt's readers decodes writes of it, as
// the walk tells, where that is less than the whole picture: the reader
// leaves the rest as its memory held it (or fills it with a colour its
// memory gave), and the loader makes it white. The data is drawn into
// `place` (a GIF's first picture on its screen, an animated WebP's first
// frame on its canvas, the whole of a BMP), `pixels` of it in the order
// its rows are stored (-1: all of them): from the top, from the bottom, or
// in the passes of an interlaced GIF (every 8th row from the first, every
// 8th from the fifth, every 4th from the third, then every 2nd from the
// second). `around`: nothing the file holds is drawn outside `place` (a
// GIF's first picture that brings a colour table of its own, a WebP's
// frame); otherwise the reader fills it with the file's background colour.
enum class RowOrder { FromTop, FromBottom, Interlaced };
struct WrittenPart {
    QRect place;
    qint64 pixels = -1;
    RowOrder order = RowOrder::FromTop;
    bool around = false;
};

// A GIF's first picture, the one shown, as the walk read it: our reader
// decodes its codes straight into the screen's picture by it.
struct GifFirstPicture {
    QSize screen;          // the picture's sides: the screen's, a side of 0 as far as the picture reaches
    QRect place;           // the picture on the screen (it may reach past it)
    qint64 codeSizeAt = 0; // its LZW code size, the sub-blocks of its data after it
    qint64 coloursAt = -1; // the colour table it takes (its own or the screen's); -1: none
    int colours = 0;       // the entries that table has, or would have (2 to 256)
    bool interlaced = false;
    bool ownColours = false;
    int background = -1;   // the screen's background colour, where the screen has a table
    int transparent = -1;  // the index that stands for clear (-1: none)
};

// An ICNS picture of 24-bit colour in runs or raw (icns_runs.h), as the walk
// found it wherever the file puts it (at its top level or inside a variant
// such as `tile`): our reader decodes it from its element's data alone.
struct IcnsPicture {
    qint64 at = 0;       // the element's data, after its 8-byte header
    qint64 length = 0;   // its bytes (those the file holds)
    IcnsChannelForm form;
    // The 8-bit mask of its sides beside it (in the same variant), whole:
    // its place; -1: none.
    qint64 maskAt = -1;
};

// The kind of file the walk took a file for, from its first bytes (or,
// for the formats that have none of their own, its name's suffix).
enum class FileFormat { Unknown, Png, Mng, Icns, Gif, Bmp, Jpeg, Tiff, Webp, Pnm, Xbm, Xpm, Tga, Wbmp, Ico };

// How a pixel's samples are stored.
enum class SampleLayout {
    Unknown,    // the walk does not tell
    Bits,       // one bit a pixel, black or white
    Grey,
    GreyAlpha,
    Palette,    // indices into a table of colours
    Rgb,
    Rgba,
    Cmyk,
    Fields,     // red, green, blue (and alpha) fields of a pixel word, each of its own bits
    Other,      // a layout no reader here reads (`code` tells which)
};

// Where a picture's transparency comes from.
enum class AlphaKind {
    None,
    Channel,  // a sample or field of each pixel
    Key,      // one colour (or grey) stands for clear
    Mask,     // a bit mask beside the colours (icon bitmaps); with Channel where both are held
};

// What the walk tells of a picture's samples: the reader for the file is
// chosen from it (reader_choice.h).
struct SampleForm {
    FileFormat format = FileFormat::Unknown;
    SampleLayout samples = SampleLayout::Unknown;
    // Bits a sample; for bit fields the widest field's; 0 where not told.
    int depth = 0;
    AlphaKind alpha = AlphaKind::None;
    bool interlaced = false;  // PNG: the rows come in several passes
    bool digits = false;      // PBM, PGM, PPM: samples written out as numbers
    // PGM, PPM of 8-bit samples: a sample may exceed the header's largest
    // value (it is written out, or the largest value is under 255), and is
    // then read as that largest value.
    bool pastLargest = false;
    // BMP of bit fields: its pixel data begins, by the place its header
    // gives, where the masks beside the header stand.
    bool dataOverMasks = false;
    // BMP of the OS/2 header (12 bytes) and a palette: its pixel data
    // begins, by the place its file header gives, before a palette of
    // 2^bits colours would end, so its palette holds fewer colours.
    bool shortPalette = false;
    // BMP of a palette: its indices are run-length coded (RLE8, RLE4).
    bool runLength = false;
    // The format's own number for the layout where it is one no reader
    // here reads (PNG's colour type, BMP's compression); -1 otherwise.
    int code = -1;
};

struct FileLayout {
    // Why the file is refused before a decoder sees it: a part of it claims
    // more bytes than the file holds, or fewer than its own header takes (a
    // decoder would set aside memory for the claim before finding the bytes
    // missing).
    QString fault;
    // The file ends before the data of its (first) picture does, or that
    // data cannot fill the picture.
    bool damaged = false;
    QByteArray head;  // the file's first bytes
    // GIF: the screen's size, known before Qt's reader sets memory aside
    // for it. MNG and JNG: the largest sides that the headers inside declare
    // (the frame, and every image within it): Qt's reader tells no size for
    // these before it has decoded them.
    QSize declared;
    // Sides beyond what a count holds (a PGM's header may write any number
    // of digits), both as the file writes them; empty when the sides fit
    // `declared`, or when one is written in more digits than are kept.
    QString widthWritten;
    QString heightWritten;
    bool known = false;  // the file starts as a format walked here
    // The format was taken from the file's first bytes, not its name.
    bool byFirstBytes = false;
    // The picture the file's header declares, and how many of its pixels
    // the data the file holds can fill at most (-1: all of them, as far as
    // the structure tells).
    QSize extent;
    qint64 fillable = -1;
    // GIF, animated WebP and MNG: what falls short is a screen far larger
    // than the first picture on it (the one shown), its background rather
    // than damage.
    bool beyondPictures = false;
    // Memory the decoder sets aside beside the picture's own, in bytes: a
    // JPEG read in several scans keeps every coefficient of the picture.
    qint64 decoderBytes = 0;
    // PBM, PGM and PPM cut short: the length the file would have were its
    // data whole, and what its missing part reads as (the pattern repeats
    // from `fillerFrom` on) so that the rows it holds decode as they stand
    // and the rest comes out white. Empty where the file is whole.
    qint64 wholeBytes = 0;
    QByteArray filler;
    qint64 fillerFrom = 0;
    // A BMP whose pixels hold fields of fewer than 8 bits (RGB555, RGB565,
    // ARGB1555): the bits of its red, green, blue and alpha fields, 0 for
    // one of 8 bits or none; all 0 for any other file. Qt's reader leaves
    // their levels unspread (31 of 5 bits reads 248).
    std::array<int, 4> channelBits{};
    // How the picture is stored relative to how it stands (EXIF's and
    // TIFF's orientation, 1 to 8; see over_white_upright.h): the loader turns it
    // upright. `extent` and `declared` are the sides as it stands.
    int orientation = 1;
    // The colour depth of the file as stored, in bits a pixel, as its walk
    // read it from the header: a BMP's, a PNG's (its samples' bits times
    // their count), a GIF's global palette's, a TIFF's (bits a sample times
    // samples a pixel, as in its tags); 0 where the walk does not
    // tell (the reader's header or decoded picture tells it then).
    int storedDepth = 0;
    // TIFF: the tags of its first directory; none for any other file.
    std::optional<TiffTags> tiff;
    // The samples of the picture the file opens at.
    SampleForm form;
    // PNG: its header; none for any other file.
    std::optional<PngHeader> png;
    // PBM, PGM and PPM: the header, read whole.
    std::optional<PnmHeader> pnm;
    // BMP, and the bitmap of the picture an ICO or CUR file opens at.
    std::optional<BitmapRows> bitmap;
    // JPEG of one arithmetic-coded scan, cut short: its decoder makes up
    // the data the file does not hold (no colour of its own tells the made
    // up part), and only the decoding tells where in the picture the data
    // ends.
    bool arithmeticCut = false;
    // What the data writes of the picture, where that is less than all of
    // it; none where it writes every pixel.
    std::optional<WrittenPart> written;
    // GIF: its first picture; none where the file holds no picture.
    std::optional<GifFirstPicture> gif;
    // TGA: its header, of a form our reader decodes (none for the rest).
    std::optional<TgaHeader> tga;
    // XBM: its header, as our reader reads it.
    std::optional<XbmHeader> xbm;
    // ICNS: its picture of 24-bit colour, where it opens at one.
    std::optional<IcnsPicture> icns;
    // ICO, CUR and ICNS: the picture the file opens at, its largest: its
    // place in an ICO or CUR file's directory, or an ICNS entry's type
    // (none: the reader's first).
    int iconIndex = -1;
    QByteArray iconType;
};

FileLayout InspectLayout(const QString& path);
// The walk took the file for its format by its first bytes, not its name.
bool FormatOfFirstBytes(const FileLayout& layout);

// Why a picture whose data falls short is refused, in a user's words.
QString ShortfallText(const FileLayout& layout);
// Why a picture of `extent` pixels whose file ends before their data does
// is refused.
QString EndsEarlyText(QSize extent);
// Why a picture part of whose data does not decode is refused.
QString UndecodableText();
// The refusal of an image file, `why` its reason.
QString ImageReadFault(const QString& why);

// How many bytes the walks in this process have read from their files.
qint64 LayoutBytesRead();
// How many steps of reading the walks in this process have taken: each
// read of a few bytes, each block of a longer pass.
qint64 LayoutReadSteps();

// The counted pixels fall short of the picture: the rest would be the
// decoder's filler.
inline bool FallsShort(const FileLayout& layout) {
    return layout.fillable >= 0 && layout.extent.isValid() &&
           layout.fillable < qint64(layout.extent.width()) * layout.extent.height();
}

}  // namespace pq
