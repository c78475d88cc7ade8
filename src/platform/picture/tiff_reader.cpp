// Our reader of every TIFF form this program reads, in four steps: the
// directory's form (the choice's form, checked against what libtiff reads
// of the tags, and the conversion set up where libtiff's is used), the
// piece loop (eachPiece: strips, tiles, or for very large strips single
// rows, or whole strips decoded into the picture's own rows where their
// decoder gives only whole strips; each plane of a plane-separated file
// after the other, decoded straight into the 32-bit picture or into one
// piece's buffer), the
// sample conversion (tiff_samples.h, or libtiff's conversion for the
// forms whose decoding it sets up for it: grey and palettes under 8 bits,
// 8-bit RGB, CMYK and YCbCr, LogL and LogLuv), and the place of each
// piece in the picture (Part: its rectangle, and the rows every plane
// decoded whole). Deflate pieces are inflated by our own code
// (tiff_inflate.h), every byte their data holds read.
//
// No second picture of wide samples is ever held. The picture is set
// aside only once a piece of the data has decoded (a strip decoded whole
// into its own rows is decoded there, the picture set aside before it:
// its untouched pages cost nothing, the strip's data what a buffer of it
// would), and the reading gives up as soon as the pieces that
// failed leave less than a quarter of the picture to fill, so a file
// whose data does not decode costs no more than its pieces' decoding. What no piece writes is white. Samples that
// are not levels of a fixed range (floating-point, 32-bit and signed
// integers) are mapped linearly by the range the picture holds, found in
// a first pass over the data (see LinearLevels).
#include "platform/picture/tiff_reader.h"
#include "platform/picture/layout.h"
#include "platform/picture/qt_reading.h"
#include "platform/picture/pixel_memory.h"
#include "platform/picture/tiff_inflate.h"
#include "platform/picture/tiff_samples.h"
#include "platform/resets.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <qfloat16.h>

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace pq {

namespace {

using C = TiffColour;
using namespace tiff_samples;

std::atomic<qint64> picturesSetAside{0};
std::atomic<qint64> piecesDecodedAgain{0};
std::atomic<bool> piecesDecodedTwice{false};
const bool kResetPiecesDecodedTwice = RegisterReset([] { piecesDecodedTwice = false; });
std::atomic<qint64> filesOpenedAgain{0};

// ---- libtiff ----

// libtiff's messages for this reader are its own: a part it cannot decode
// shows in what the reading returns.
int QuietTiffMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// While the pieces decode: whether a decoder warned that it filled part of
// one it could not read (a JPEG strip's "Corrupt JPEG data", a fax code's
// "Premature EOL"), as the loader notices for Qt's readers, and how many
// messages, warnings and errors, the decoders gave (a decoder may say only
// so that it left part of a piece unwritten: JBIG's "Only decoded ...").
struct TiffWarnings {
    bool watching = false;
    bool damaged = false;
    qint64 reports = 0;
};
int NoteTiffError(TIFF*, void* user, const char*, const char*, va_list) {
    auto* warnings = static_cast<TiffWarnings*>(user);
    if (warnings != nullptr && warnings->watching) ++warnings->reports;
    return 1;
}
// A notice that says nothing of the data being decoded: old-style JPEG's
// decoder tells on every file, at its first piece, that its coding is
// deprecated. It is no report of a piece left unwritten.
bool SaysNothingOfTheData(const char* text) {
    static constexpr const char* kNotices[] = {"Deprecated and troublesome old-style JPEG compression mode"};
    for (const char* notice : kNotices)
        if (std::strncmp(text, notice, std::strlen(notice)) == 0) return true;
    return false;
}
int NoteTiffWarning(TIFF*, void* user, const char*, const char* format, va_list arguments) {
    auto* warnings = static_cast<TiffWarnings*>(user);
    if (warnings == nullptr || !warnings->watching) return 1;
    std::array<char, 512> text{};
    va_list copy;
    va_copy(copy, arguments);
    std::vsnprintf(text.data(), text.size(), format, copy);
    va_end(copy);
    if (SaysNothingOfTheData(text.data())) return 1;
    ++warnings->reports;
    if (decode::DamageWatch::IsDamageText(QString::fromLocal8Bit(text.data()))) warnings->damaged = true;
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// The largest block libtiff sets aside for the reading of a file of
// `fileSize` bytes: no table libtiff reads from the file is larger than the
// file itself.
qint64 LargestTiffBlock(qint64 fileSize) { return std::max<qint64>(fileSize, qint64{64} << 20); }

TiffHandle OpenTiffQuietly(const QString& path, qint64 fileSize, TiffWarnings* warnings = nullptr) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, warnings != nullptr ? NoteTiffError : QuietTiffMessage, warnings);
    TIFFOpenOptionsSetWarningHandlerExtR(options, NoteTiffWarning, warnings);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(LargestTiffBlock(fileSize)));
    // Not mapped: libtiff then reads data stored as it is straight into
    // the rows it goes to, one copy as any read of the file makes.
    TIFF* tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "rm", options);
    TIFFOpenOptionsFree(options);
    return TiffHandle(tiff);
}

// A strip larger than this is read a row at a time (or, where its decoder
// gives only whole strips, into the picture's own rows).
constexpr qint64 kLargestStrip = qint64{16} << 20;
std::atomic<qint64> largestStrip{kLargestStrip};  // lowered by the tests
const bool kResetLargestStrip = RegisterReset([] { largestStrip = kLargestStrip; });
// A tile larger than this, and than the picture's pixels, is far larger
// than its picture: a small picture in tiles of a writer's usual size (a
// few thousand pixels a side) is not.
constexpr qint64 kLargestTile = qint64{64} << 20;

// The parts libtiff decodes the picture in: strips (of `height` rows, the
// full width), tiles, or single rows where a strip is very large.
struct TiffPieces {
    bool tiled = false;
    bool rows = false;   // row by row (for subsampled colour, a row of blocks at a time)
    bool inPicture = false;  // each strip whole, decoded into the last bytes of its own rows in the picture
    int width = 0;       // of a piece, in pixels
    int height = 0;
    int stripRows = 1;   // read row by row: the rows of a strip
    qint64 bytes = 0;    // of a whole decoded piece
    qint64 rowBytes = 0; // of one of its rows, as libtiff decodes it
    int unitRows = 1;    // the rows of a unit of its data (a row of blocks of subsampled colour)
    qint64 unitBytes = 0;
};

// Memory for one decoded piece (and the slack after it), not cleared: a
// piece whose data does not decode touches little of it.
struct PieceBuffer {
    std::unique_ptr<uchar[]> data;
    size_t size = 0;
    explicit PieceBuffer(size_t bytes = 0)
        : data(bytes > 0 ? std::make_unique_for_overwrite<uchar[]>(bytes + kInflateSlack) : nullptr), size(bytes) {}
    bool empty() const { return size == 0; }
};

// The file opened again for the pieces decoded a second time, set up as
// the reading's own handle is (for a converted form, libtiff's conversion
// begun on it: it sets up what the decoders hand over), so that a second
// decode starts from the state the first started from. A decoder may keep
// state between the pieces of one handle: old-style JPEG's gives other
// bytes, or none, for a piece it decodes again on the handle that decoded
// it. So each plane's pieces are decoded again on a handle of that plane's
// own, in the order the reading goes (a plane's pieces in order, the
// planes of a planar file taking turns); a piece at or before the last its
// plane's handle decoded (a second pass over the data) opens that one
// anew. A file is so opened again once a plane and a pass, whatever the
// count of its pieces. Its strips' places are read as they are needed, so
// opening it costs no more than its directory.
class TiffSecondHandle {
public:
    void setUp(const QString& path, qint64 fileSize, bool converted) {
        path_ = path;
        fileSize_ = fileSize;
        converted_ = converted;
    }

    // The handle to decode `piece` of `plane` again on; null where the file
    // cannot be opened again as it was.
    TIFF* forPiece(uint32_t piece, int plane) {
        if (plane < 0) return nullptr;
        if (size_t(plane) >= planes_.size()) planes_.resize(size_t(plane) + 1);
        std::unique_ptr<Opened>& opened = planes_[size_t(plane)];
        if (opened != nullptr && piece > opened->last) {
            opened->last = piece;
            return opened->tiff;
        }
        opened.reset();
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        if (options == nullptr) return nullptr;
        TIFFOpenOptionsSetErrorHandlerExtR(options, QuietTiffMessage, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options, QuietTiffMessage, nullptr);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(std::max<qint64>(fileSize_, qint64{64} << 20)));
        TIFF* tiff = TIFFOpenExt(QFile::encodeName(path_).constData(), "rmO", options);
        TIFFOpenOptionsFree(options);
        ++filesOpenedAgain;
        if (tiff == nullptr) return nullptr;
        opened = std::make_unique<Opened>();
        opened->tiff = tiff;
        if (converted_) {
            std::array<char, 1024> message{};
            opened->begun =
                TIFFRGBAImageOK(tiff, message.data()) != 0 && TIFFRGBAImageBegin(&opened->image, tiff, 0, message.data()) != 0;
            if (!opened->begun) {
                opened.reset();
                return nullptr;
            }
        }
        opened->last = piece;
        return tiff;
    }

private:
    // One plane's handle: the file, its conversion, the last piece it decoded.
    struct Opened {
        TIFF* tiff = nullptr;
        TIFFRGBAImage image{};
        bool begun = false;
        uint32_t last = 0;
        Opened() = default;
        Opened(const Opened&) = delete;
        Opened& operator=(const Opened&) = delete;
        ~Opened() {
            if (begun) TIFFRGBAImageEnd(&image);
            if (tiff != nullptr) TIFFClose(tiff);
        }
    };
    QString path_;
    qint64 fileSize_ = 0;
    bool converted_ = false;
    std::vector<std::unique_ptr<Opened>> planes_;
};

// ---- the reading ----

class TiffDecode {
public:
    TiffDecode(TIFF* tiff, const TiffForm& form, std::vector<uint32_t> colourMap, const TiffWarnings& warnings)
        : tiff_(tiff), form_(form), map_(std::move(colourMap)), total_(qint64(form.width) * form.height), possible_(total_),
          format_(form.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32), warnings_(warnings),
          blank_(form.whiteIsZero || form.colour == C::Cmyk ? 0x00 : 0xFF) {
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_COMPRESSION, &compression);
        storedAsIs_ = compression == COMPRESSION_NONE;
        compression_ = compression;
        jbig_ = compression == COMPRESSION_JBIG;
        // Decoders that give only whole strips: read row by row, old-style
        // JPEG's gives the first row of blocks of a strip and then nothing
        // (it takes every row for a strip of its own), JBIG's decodes the
        // whole strip at its first row and gives nothing after.
        wholeStrips_ = compression == COMPRESSION_OJPEG || jbig_;
        leavesSilently_ = compression == COMPRESSION_THUNDERSCAN || compression == COMPRESSION_NEXT || jbig_;
        // Samples of fixed levels whose bytes all 0 (0 as white, and CMYK:
        // no ink) or all 1 (the rest) are white, and opaque.
        blankIsWhite_ = form_.kind == TiffSampleKind::Unsigned && form_.bits <= 16 &&
                        (form_.colour == C::Grey || form_.colour == C::Rgb || form_.colour == C::Cmyk);
    }

    // A piece decoded again is decoded on the file at `path`, opened again.
    void decodeAgainFrom(const QString& path, qint64 fileSize) { second_.setUp(path, fileSize, form_.converted); }

    // The colours converted by libtiff's conversion `image` (begun on the
    // same file), into pixels of `format`; colour subsampled in `block`s
    // (pixels across, rows) decodes in rows of blocks. Before measure().
    void convertWith(TIFFRGBAImage* image, std::pair<int, int> block, QImage::Format format) {
        converter_ = image;
        across_ = std::max(block.first, 1);
        unit_ = std::max(block.second, 1);
        format_ = format;
    }

    // Decodes every piece and has libtiff convert its colours into the
    // picture, a piece at a time; the parts
    // it could not decode are white. False when the data that decodes can
    // no longer fill a quarter of the picture.
    bool decodeConverted(PieceBuffer& buffer) {
        TIFFRGBAImage* img = converter_;
        const int width = form_.width;
        if (img->isContig) {
            return eachPiece(1, buffer, [&](int, size_t, int x0, int y0, int cols, int, const uchar* data, int held) {
                if (held == 0) return;
                uint32_t* to = pixels() + qint64(y0) * width + x0;
                // The put routines take their data as writable, and leave it
                // as it is. Colour subsampled in blocks is put a row of
                // blocks at a time, each from its own place in the data:
                // libtiff's routine for 4 x 4 blocks passes over too few
                // bytes where a tile reaches past the picture's right edge
                // (its own conversion shows such tiles' lower rows of
                // blocks shifted), and no other routine needs the skip.
                auto* from = const_cast<uchar*>(data);
                const int step = pieces_.unitRows > 1 ? pieces_.unitRows : held;
                for (int y = 0; y < held; y += step, from += pieces_.unitBytes)
                    img->put.contig(img, to + qint64(y) * width, uint32_t(x0), uint32_t(y0 + y), uint32_t(cols),
                                    uint32_t(std::min(step, held - y)), int32_t(pieces_.width - cols), int32_t(width - cols), from);
                for (int y = 0; y < held; ++y) SwapRedAndBlue(to + qint64(y) * width, cols);
            });
        }
        const bool grey = img->photometric == PHOTOMETRIC_MINISWHITE || img->photometric == PHOTOMETRIC_MINISBLACK ||
                          img->photometric == PHOTOMETRIC_PALETTE;
        const int planes = (grey ? 1 : 3) + (img->alpha != 0 ? 1 : 0);
        if (!pieces_.rows) {
            // In planes, a piece at a time: each plane's piece kept beside
            // the others', all converted together once the last is in.
            // (Set aside once a plane's piece has decoded.)
            PieceBuffer kept;
            const auto at = [&](int plane) { return kept.data.get() + size_t(pieces_.bytes) * size_t(std::min(plane, planes - 1)); };
            return eachPiece(planes, buffer, [&](int plane, size_t piece, int x0, int y0, int cols, int, const uchar* data, int held) {
                if (held == 0) return;
                if (kept.empty()) kept = PieceBuffer(size_t(pieces_.bytes) * size_t(planes));
                std::memcpy(at(plane), data, size_t(held) * size_t(pieces_.rowBytes));
                const int rows = parts_[piece].held;
                if (plane < planes - 1 || rows == 0) return;
                uint32_t* to = pixels() + qint64(y0) * width + x0;
                img->put.separate(img, to, uint32_t(x0), uint32_t(y0), uint32_t(cols), uint32_t(rows), int32_t(pieces_.width - cols),
                                  int32_t(width - cols), at(0), at(1), at(2), planes > 3 ? at(3) : nullptr);
                for (int y = 0; y < rows; ++y) SwapRedAndBlue(to + qint64(y) * width, cols);
            });
        }
        // In planes, row by row (a plane comes whole before the next): each
        // plane's 8-bit samples are laid in a byte of the pixels they belong
        // to, and converted there once every plane is in.
        const bool ok = eachPiece(planes, buffer, [&](int plane, size_t, int x0, int y0, int cols, int, const uchar* data, int held) {
            for (int y = 0; y < held; ++y) {
                auto* to = reinterpret_cast<uchar*>(pixels() + qint64(y0 + y) * width + x0) + plane;
                const uchar* from = data + qint64(y) * pieces_.rowBytes;
                for (int x = 0; x < cols; ++x) to[4 * x] = from[x];
            }
        });
        if (ok)
            for (const Part& part : parts_) convertPlanes(part, planes);
        return ok;
    }

    // How the picture is cut into pieces; false when its tiles are far
    // larger than its picture.
    bool measure() {
        const qint64 pictureBytes = total_ * 4;
        fileBytes_ = qint64(TIFFGetSizeProc(tiff_)(TIFFClientdata(tiff_)));
        pieces_.tiled = TIFFIsTiled(tiff_) != 0;
        if (pieces_.tiled) {
            uint32_t w = 0, h = 0;
            TIFFGetField(tiff_, TIFFTAG_TILEWIDTH, &w);
            TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &h);
            pieces_.width = int(std::min<uint32_t>(w, INT_MAX));
            pieces_.height = int(std::min<uint32_t>(h, INT_MAX));
            pieces_.bytes = qint64(TIFFTileSize64(tiff_));
            pieces_.rowBytes = qint64(TIFFTileRowSize64(tiff_));
            measureUnits();
            if (TiffDeflatePieces::Takes(tiff_, form_.bits, pieces_.unitRows > 1))
                deflate_ = std::make_unique<TiffDeflatePieces>(tiff_, form_.bits, form_.planar ? 1 : form_.samples);
            return pieces_.rowBytes > 0 && pieces_.unitBytes > 0 && pieces_.width > 0 && pieces_.height > 0 && pieces_.bytes > 0 &&
                   pieces_.bytes <= std::max<qint64>(kLargestTile, pictureBytes);
        }
        uint32_t rows = uint32_t(form_.height);
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &rows);
        pieces_.width = form_.width;
        pieces_.height = int(std::clamp<uint32_t>(rows, 1, uint32_t(form_.height)));
        pieces_.bytes = qint64(TIFFStripSize64(tiff_));
        pieces_.rowBytes = qint64(TIFFScanlineSize64(tiff_));
        measureUnits();
        // Read row by row, a row of blocks of subsampled colour is read as
        // the rows it holds, each of libtiff's row size: where that size is
        // cut short of a whole row's share of a block row, the strip is
        // read whole (its data is smaller than the picture's pixels).
        const bool rowsWhole = pieces_.rowBytes * unit_ == pieces_.unitBytes;
        const bool large = pieces_.bytes > largestStrip.load();
        // A large strip of a decoder that gives only whole strips is decoded
        // whole into the picture's own rows where its data fits there;
        // otherwise (in planes, or where a last unit's data would reach past
        // its rows) into a buffer of its own, beside the picture. JBIG's
        // strip, a bit a pixel, always goes to a buffer of its own: beside
        // the picture it costs a thirty-second of it, and its coding bounds
        // nothing a byte gives, so that a file of a few bytes would have the
        // whole picture set aside before its data had decoded.
        pieces_.inPicture = large && wholeStrips_ && !jbig_ && pieces_.bytes > 0 && !form_.planar &&
                            stripFitsItsRows(pieces_.height) &&
                            stripFitsItsRows((form_.height - 1) % pieces_.height + 1);
        if (pieces_.bytes <= 0 || (large && !wholeStrips_ && (rowsWhole || pieces_.bytes > pictureBytes))) {
            pieces_.rows = true;
            pieces_.stripRows = pieces_.height;
            pieces_.height = std::min(unit_, form_.height);
            pieces_.bytes = pieces_.rowBytes * pieces_.height;
            pieces_.unitRows = 1;
            pieces_.unitBytes = pieces_.rowBytes;
        }
        if (!pieces_.rows && TiffDeflatePieces::Takes(tiff_, form_.bits, pieces_.unitRows > 1))
            deflate_ = std::make_unique<TiffDeflatePieces>(tiff_, form_.bits, form_.planar ? 1 : form_.samples);
        return pieces_.bytes > 0 && pieces_.rowBytes > 0 && pieces_.unitBytes > 0;
    }
    // The bytes a decoder of libtiff's is handed for a piece of `stored`
    // bytes: the whole piece or, where its coding cannot give that much
    // from those bytes, the whole units it can give. Memory set aside (and
    // made blank) for a piece before its decoder runs is so weighed against
    // the piece's bytes, as the walk weighs the file's: a tile that a file
    // of a few bytes declares 30000 pixels wide costs what its bytes can
    // give. Where a coding bounds nothing a byte gives, a piece its decoder
    // cannot decode here is handed nothing: WebP's sides stop at 16383
    // pixels, and libtiff's decoder takes no picture of other sides than
    // its piece's (nor data that does not begin with the sides of its
    // piece); JBIG's and ThunderScan's decoders decode no tiles; and
    // LERC's sets a buffer of its own aside for the whole piece, a third
    // larger than it and 256 bytes more, before it decodes, which libtiff
    // refuses past the largest block it sets aside for this file. (Any
    // other piece of theirs is handed whole: LERC's and WebP's data may
    // declare a piece of one value in a few bytes.)
    qint64 handedBytes(uint32_t piece, uint64_t stored) const {
        if (storedAsIs_ || deflate_ || pieces_.rows) return pieces_.bytes;
        if (compression_ == COMPRESSION_WEBP && (pieces_.width > 16383 || pieces_.height > 16383 || !webpFits(piece))) return 0;
        if (pieces_.tiled && (jbig_ || compression_ == COMPRESSION_THUNDERSCAN)) return 0;
        if (compression_ == COMPRESSION_LERC && pieces_.bytes + pieces_.bytes / 3 + 256 > LargestTiffBlock(fileBytes_)) return 0;
        const qint64 width = pieces_.width;
        const TiffRowsGiven rows{pieces_.rowBytes, (pieces_.rowBytes + width - 1) / width, pieces_.rowBytes * 8 / width, form_.bits};
        const qint64 held = compression_ == COMPRESSION_OJPEG ? fileBytes_ : qint64(std::min<uint64_t>(stored, uint64_t(INT64_MAX / 8)));
        const qint64 gives = TiffCodingGives(compression_, held, rows);
        return std::min(pieces_.bytes, gives / pieces_.unitBytes * pieces_.unitBytes);
    }
    // The buffer a piece decodes into: as large as the largest any piece
    // is handed.
    qint64 bufferBytes() const {
        if (storedAsIs_ || deflate_ || pieces_.rows) return pieces_.bytes;
        qint64 most = 0;
        const uint32_t count = pieces_.tiled ? TIFFNumberOfTiles(tiff_) : TIFFNumberOfStrips(tiff_);
        for (uint32_t k = 0; k < count && most < pieces_.bytes; ++k)
            most = std::max(most, handedBytes(k, TIFFGetStrileByteCount(tiff_, k)));
        return std::max(most, pieces_.unitBytes);
    }

    // Whether a strip of `rows` rows, decoded into the last bytes of those
    // rows in the picture, is read there unit by unit before the pixels of
    // an earlier unit reach its data: each unit's data is set aside before
    // its own pixels are written, so the pixels of every unit but the last
    // must end before the next unit's data begins.
    bool stripFitsItsRows(int rows) const {
        const qint64 region = qint64(rows) * form_.width * 4;
        const qint64 units = (rows + pieces_.unitRows - 1) / pieces_.unitRows, data = units * pieces_.unitBytes;
        if (data > region) return false;
        return units < 2 ||
               (units - 1) * pieces_.unitRows * qint64(form_.width) * 4 <= region - data + (units - 1) * pieces_.unitBytes;
    }
    bool inPicture() const { return pieces_.inPicture; }

    // The rows of a piece's data come in units: single rows, or for colour
    // subsampled in blocks, rows of blocks, each holding its blocks' pixels
    // and two colour samples a block (libtiff's row size of a tile does not
    // count the subsampling, and its row size of a strip is a block row's
    // share cut to whole bytes). libtiff's own conversion of a whole
    // picture reads a strip to that cut row size times its rows: in blocks
    // of 4 rows with an odd number of blocks across, the last block of each
    // strip comes short of its last bytes and shows as though its samples
    // were 0. Ours reads every block row whole, and shows the colours the
    // file stores there.
    void measureUnits() {
        pieces_.unitRows = 1;
        pieces_.unitBytes = pieces_.rowBytes;
        if (across_ * unit_ == 1) return;
        const qint64 blocks = (qint64(pieces_.width) + across_ - 1) / across_;
        pieces_.unitRows = unit_;
        pieces_.unitBytes = blocks * (across_ * unit_ + 2);
    }

    // The range of the colour samples the data holds; false when the data
    // that decodes can no longer fill a quarter of the picture.
    template <class T>
    bool range(PieceBuffer& buffer, SampleRange& r) {
        const int colours = form_.planar ? 1 : form_.colours, step = form_.planar ? 1 : form_.samples;
        return eachPiece(form_.planar ? form_.colours : 1, buffer,
                         [&](int, size_t, int, int, int cols, int pitch, const uchar* data, int held) {
                             const auto* s = reinterpret_cast<const T*>(data);
                             for (int y = 0; y < held; ++y)
                                 for (int c = 0; c < colours; ++c) r.addRow(s + qint64(y) * pitch + c, cols, step);
                         });
    }

    // Decodes every piece into the picture; the parts libtiff could not
    // decode are white. False when the data that decodes can no longer
    // fill a quarter of the picture.
    template <class T>
    bool decode(PieceBuffer& buffer, const TiffLevels<T>& levels) {
        const LabColours lab = form_.colour == C::Lab ? LabColoursOfFile(tiff_) : LabColours();
        const RowConversion<T> conversion{form_, levels, map_, lab};
        return eachPiece(form_.planar ? form_.samples : 1, buffer,
                         [&](int plane, size_t, int x0, int y0, int cols, int pitch, const uchar* data, int held) {
                             if (held == 0) return;
                             uint32_t* to = pixels() + qint64(y0) * form_.width + x0;
                             const auto* from = reinterpret_cast<const T*>(data);
                             for (int y = 0; y < held; ++y, from += pitch, to += form_.width) {
                                 if (form_.planar) ConvertPlaneRow(conversion, plane, from, to, cols);
                                 else ConvertChunkyRow(conversion, from, to, cols);
                             }
                         });
    }

    // One 32-bit sample a pixel, in strips: decoded straight into the
    // picture's own rows, its range found as each strip arrives, then
    // mapped where it lies; the file is decoded once. False as decode().
    template <class T>
    bool decodeInPlace() {
        static_assert(sizeof(T) == 4);
        SampleRange range;
        PieceBuffer none;
        if (!eachPiece(1, none, [&](int, size_t, int, int, int cols, int pitch, const uchar* data, int held) {
                for (int y = 0; y < held; ++y) range.addRow(reinterpret_cast<const T*>(data) + qint64(y) * pitch, cols, 1);
            }))
            return false;
        if (pixels_ == nullptr) return true;  // nothing decoded
        const LinearLevels levels = LevelsFor(form_, range);
        const uint32_t invert = form_.whiteIsZero ? 0xFFFFFFu : 0u;
        uint32_t* pixels = pixels_;
        if (levels.scale == 0) {
            for (qint64 i = 0; i < total_; ++i) {
                T v;
                std::memcpy(&v, pixels + i, 4);
                pixels[i] = (0xFF000000u | levels(double(v)) * 0x010101u) ^ invert;
            }
        } else {
            // The same levels as LinearLevels gives, in a loop without
            // branches (a NaN fails both comparisons).
            const double from = levels.from, scale = levels.scale;
            for (qint64 i = 0; i < total_; ++i) {
                T v;
                std::memcpy(&v, pixels + i, 4);
                double level = (double(v) - from) * scale + 0.5;
                level = level > 0 ? level : 0.0;
                level = level < 255 ? level : 255.0;
                pixels[i] = (0xFF000000u | uint32_t(int32_t(level)) * 0x010101u) ^ invert;
            }
        }
        return true;
    }

    bool inPlace() const { return !pieces_.tiled && !form_.planar && form_.samples == 1 && form_.bits == 32; }

    // What no plane could decode is made white. Returns the pixels decoded.
    qint64 finish() {
        qint64 decoded = 0;
        for (const Part& part : parts_) decoded += qint64(part.cols) * part.held;
        if (decoded == 0) return 0;
        uint32_t* pixels = this->pixels();
        for (const Part& part : parts_) {
            for (int y = part.y + part.held; y < part.y + part.rows; ++y)
                std::fill_n(pixels + qint64(y) * form_.width + part.x, part.cols, 0xFFFFFFFFu);
            damaged_ = damaged_ || part.held < part.rows;
        }
        if (form_.premultiplied) Unpremultiply();
        return decoded;
    }
    bool damaged() const { return damaged_; }
    QImage picture() { return std::move(image_); }

private:
    // A piece's place in the picture, and how many of its rows every
    // plane decoded whole so far.
    struct Part {
        int x, y, cols, rows, held;
    };

    // libtiff's packed colours (red in the low byte) as the picture's.
    static void SwapRedAndBlue(uint32_t* row, int count) {
        for (int x = 0; x < count; ++x) {
            const uint32_t p = row[x];
            row[x] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | ((p >> 16) & 0xFFu);
        }
    }

    // The rows every plane of `part` holds, their samples laid in the
    // bytes of their pixels, converted where they lie.
    void convertPlanes(const Part& part, int planes) {
        if (part.held == 0) return;
        TIFFRGBAImage* img = converter_;
        std::vector<uchar> samples(size_t(part.cols) * 4);
        uchar* plane[4] = {};
        for (int k = 0; k < 4; ++k) plane[k] = samples.data() + size_t(part.cols) * size_t(std::min(k, planes - 1));
        for (int y = part.y; y < part.y + part.held; ++y) {
            uint32_t* row = pixels_ + qint64(y) * form_.width + part.x;
            const auto* bytes = reinterpret_cast<const uchar*>(row);
            for (int k = 0; k < planes; ++k)
                for (int x = 0; x < part.cols; ++x) plane[k][x] = bytes[4 * x + k];
            img->put.separate(img, row, uint32_t(part.x), uint32_t(y), uint32_t(part.cols), 1, 0, 0, plane[0],
                              planes > 1 ? plane[1] : plane[0], planes > 2 ? plane[2] : plane[0], planes > 3 ? plane[3] : nullptr);
            SwapRedAndBlue(row, part.cols);
        }
    }

    // The picture's pixels, set aside at the first call.
    uint32_t* pixels() {
        if (pixels_ == nullptr) {
            uint32_t* pixels = PixelMemory(total_);
            image_ = PictureOf(pixels, form_.width, form_.height, format_);
            pixels_ = pixels;
            ++picturesSetAside;
        }
        return pixels_;
    }

    // Decodes the rows of `part` of `plane` into `into` (room for `room`
    // bytes, in rows of `pieces_.rowBytes`, and with `slack`, kInflateSlack
    // bytes more after them); returns how many rows decoded whole.
    int read(int plane, const Part& part, uchar* into, tmsize_t room, bool slack) {
        const qint64 rowBytes = pieces_.rowBytes;
        if (pieces_.rows) {
            // A row past one that did not decode is out of reach: libtiff
            // decodes a strip from its start.
            if (part.y < lostUntil_) return 0;
            const uint32_t strip = TIFFComputeStrip(tiff_, uint32_t(part.y), uint16_t(plane));
            int held = 0;
            if (strip < TIFFNumberOfStrips(tiff_) && TIFFGetStrileByteCount(tiff_, strip) > 0 &&
                jbigFits(strip, false, pieces_.rowBytes * pieces_.stripRows)) {
                if (!storedAsIs_) std::memset(into, blank_, size_t(rowBytes) * size_t(part.rows));
                while (held < part.rows && TIFFReadScanline(tiff_, into + held * rowBytes, uint32_t(part.y + held), uint16_t(plane)) == 1)
                    ++held;
            }
            if (held < part.rows) {
                lostUntil_ = (part.y / pieces_.stripRows + 1) * pieces_.stripRows;
                return 0;
            }
            return held;
        }
        const uint32_t piece = pieces_.tiled ? TIFFComputeTile(tiff_, uint32_t(part.x), uint32_t(part.y), 0, uint16_t(plane))
                                             : TIFFComputeStrip(tiff_, uint32_t(part.y), uint16_t(plane));
        if (piece >= (pieces_.tiled ? TIFFNumberOfTiles(tiff_) : TIFFNumberOfStrips(tiff_))) return 0;
        // A piece of no bytes holds nothing (libtiff would read data stored
        // as it is from wherever its place points, the file's start for a
        // piece the file does not list); one stored as it is holds the
        // rows its bytes hold.
        const uint64_t stored = TIFFGetStrileByteCount(tiff_, piece);
        if (stored == 0 || !jbigFits(piece, pieces_.tiled, room)) return 0;
        // Its data comes in units of rows (rows of blocks of subsampled
        // colour): a unit that is not whole holds no row.
        const auto unitBytes = uint64_t(pieces_.unitBytes);
        // Stored as it is, a strip the file ends inside (a file cut short,
        // whose one strip libtiff's reading may have cut into several) holds
        // the whole rows of the bytes the file holds of it.
        const uint64_t held = storedAsIs_ && !pieces_.tiled ? std::min(stored, bytesAfter(TIFFGetStrileOffset(tiff_, piece))) : stored;
        if (storedAsIs_) room = tmsize_t(std::min<uint64_t>(uint64_t(room), held / unitBytes * unitBytes));
        else if (!deflate_) room = tmsize_t(std::min<qint64>(room, handedBytes(piece, stored)));
        if (room <= 0) return 0;
        tmsize_t got = -1;
        if (deflate_) {
            got = deflate_->read(piece, stored, pieces_.tiled, into, room, rowBytes, slack);
        } else if (storedAsIs_ && held < stored) {
            got = readHeldRows(piece, into, room);
        } else if (storedAsIs_) {
            got = decodePiece(piece, into, room);
        } else {
            got = decodeUntrusted(piece, plane, into, room);
        }
        if (got < 0) return 0;
        return int(std::min<qint64>(part.rows, qint64(got) / pieces_.unitBytes * pieces_.unitRows));
    }

    // Whether a JBIG piece's header declares a picture that fits in the
    // `bytes` the piece decodes to, one plane of single bits at full
    // detail, as libtiff's JBIG coder writes it (true for any other
    // coding). JBIG's decoder sets memory aside for the picture its
    // header declares, whatever the piece holds, and ends the program
    // where it cannot; libtiff takes no more of it than the piece holds.
    bool jbigFits(uint32_t piece, bool tiled, qint64 bytes) const {
        if (!jbig_) return true;
        std::array<uchar, 20> header{};
        const tmsize_t got = tiled ? TIFFReadRawTile(tiff_, piece, header.data(), tmsize_t(header.size()))
                                   : TIFFReadRawStrip(tiff_, piece, header.data(), tmsize_t(header.size()));
        if (got != tmsize_t(header.size())) return false;
        // Its bits in the order libtiff hands them to the decoder: turned
        // round where the file's fill order is the reading's.
        uint16_t fillOrder = FILLORDER_MSB2LSB;
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_FILLORDER, &fillOrder);
        if ((fillOrder == FILLORDER_MSB2LSB) == (TIFFIsMSB2LSB(tiff_) != 0)) TIFFReverseBits(header.data(), tmsize_t(header.size()));
        const auto big32 = [&](int at) { return qint64(qFromBigEndian<quint32>(header.data() + at)); };
        const qint64 across = big32(4), down = big32(8), stripe = big32(12);
        const int lowest = header[0], layers = header[1], planes = header[2];
        return lowest == 0 && layers == 0 && planes == 1 && across > 0 && down > 0 && stripe > 0 &&
               (across + 7) / 8 * down <= bytes;
    }

    // Whether a WebP piece's data begins with a picture of the piece's
    // sides, as libtiff's decoder asks before it decodes (a strip's rows
    // cut where the picture ends): in a RIFF file of WebP or as it is, a
    // lossy frame (VP8), a lossless one (VP8L) or the extended form's
    // header (VP8X), each giving its sides.
    bool webpFits(uint32_t piece) const {
        std::array<uchar, 30> head{};
        const tmsize_t got = pieces_.tiled ? TIFFReadRawTile(tiff_, piece, head.data(), tmsize_t(head.size()))
                                           : TIFFReadRawStrip(tiff_, piece, head.data(), tmsize_t(head.size()));
        qint64 rows = pieces_.height;
        if (!pieces_.tiled) {
            const qint64 perPlane = (qint64(form_.height) + pieces_.height - 1) / pieces_.height;
            rows = std::min<qint64>(rows, form_.height - qint64(piece) % perPlane * pieces_.height);
        }
        qint64 at = 0, across = -1, down = -1;
        const auto is = [&](qint64 from, const char* tag) { return from + 4 <= got && std::memcmp(head.data() + from, tag, 4) == 0; };
        const auto le = [&](qint64 from, int bytes) {
            qint64 v = 0;
            for (int k = bytes - 1; k >= 0; --k) v = v << 8 | head[size_t(from + k)];
            return v;
        };
        if (is(0, "RIFF") && is(8, "WEBP")) at = 12;
        bool lossy = false, lossless = false;
        if (is(at, "VP8X") && at + 18 <= got) {
            across = le(at + 12, 3) + 1;
            down = le(at + 15, 3) + 1;
        } else if (is(at, "VP8 ") || is(at, "VP8L")) {
            lossless = head[size_t(at + 3)] == 'L';
            lossy = !lossless;
            at += 8;
        } else {
            lossless = at + 1 <= got && head[size_t(at)] == 0x2F;
            lossy = !lossless;
        }
        if (lossless && at + 5 <= got && head[size_t(at)] == 0x2F) {
            const qint64 sides = le(at + 1, 4);
            across = (sides & 0x3FFF) + 1;
            down = (sides >> 14 & 0x3FFF) + 1;
        } else if (lossy && at + 10 <= got && head[size_t(at + 3)] == 0x9D && head[size_t(at + 4)] == 0x01 && head[size_t(at + 5)] == 0x2A) {
            across = le(at + 6, 2) & 0x3FFF;
            down = le(at + 8, 2) & 0x3FFF;
        }
        return across == pieces_.width && down == rows;
    }

    // The bytes of the file from `place` to its end.
    uint64_t bytesAfter(uint64_t place) {
        if (fileBytes_ < 0) fileBytes_ = qint64(TIFFGetSizeProc(tiff_)(TIFFClientdata(tiff_)));
        return place < uint64_t(fileBytes_) ? uint64_t(fileBytes_) - place : 0;
    }

    // The first `bytes` of a strip stored as it is that the file ends
    // inside: libtiff reads no part of such a strip, so its bytes are read
    // as they lie and put in the order libtiff's reading of a whole strip
    // puts them (its bits turned round for the other fill order, its
    // samples in this machine's byte order).
    tmsize_t readHeldRows(uint32_t piece, uchar* into, tmsize_t bytes) {
        if (TIFFReadRawStrip(tiff_, piece, into, bytes) != bytes) return -1;
        uint16_t fillOrder = FILLORDER_MSB2LSB;
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_FILLORDER, &fillOrder);
        if ((fillOrder == FILLORDER_MSB2LSB) != (TIFFIsMSB2LSB(tiff_) != 0)) TIFFReverseBits(into, bytes);
        if (TIFFIsByteSwapped(tiff_) != 0) {
            if (form_.bits == 16) TIFFSwabArrayOfShort(reinterpret_cast<uint16_t*>(into), bytes / 2);
            else if (form_.bits == 32) TIFFSwabArrayOfLong(reinterpret_cast<uint32_t*>(into), bytes / 4);
        }
        return bytes;
    }

    tmsize_t decodePiece(uint32_t piece, uchar* into, tmsize_t room) { return decodePieceOn(tiff_, piece, into, room); }
    tmsize_t decodePieceOn(TIFF* tiff, uint32_t piece, uchar* into, tmsize_t room) const {
        return pieces_.tiled ? TIFFReadEncodedTile(tiff, piece, into, room) : TIFFReadEncodedStrip(tiff, piece, into, room);
    }

    // A piece decoded by one of libtiff's decoders, which may take a piece
    // for whole that it did not fill (JBIG's decoder fills what its data
    // gives, a fax decoder passes over rows past a code it cannot read,
    // ThunderScan's writes nothing of a run that ends a row): the piece is
    // blank before it decodes, so that what it leaves is never what the
    // memory held before. Where the decoder said anything while it decoded,
    // or is one of those that say nothing of what they leave, the piece is
    // decoded again over the other blank: where the two differ, it wrote
    // nothing, and the picture is damaged. Where the blank is white, what
    // it left stays so; otherwise the piece holds only the rows before the
    // first it left (the rest made white). The second decode runs on the
    // file opened again (TiffSecondHandle, a handle for `plane`), from the
    // state the first started from.
    tmsize_t decodeUntrusted(uint32_t piece, int plane, uchar* into, tmsize_t room) {
        std::memset(into, blank_, size_t(room));
        const qint64 reports = warnings_.reports;
        const tmsize_t got = decodePiece(piece, into, room);
        if (got <= 0 || (warnings_.reports == reports && !leavesSilently_ && !piecesDecodedTwice.load())) return got;
        if (again_.size < size_t(room)) again_ = PieceBuffer(size_t(room));
        uchar* const again = again_.data.get();
        std::memset(again, uchar(~blank_), size_t(room));
        ++piecesDecodedAgain;
        TIFF* const second = second_.forPiece(piece, plane);
        if (second == nullptr || decodePieceOn(second, piece, again, room) != got) return 0;
        const qint64 unitBytes = pieces_.unitBytes, units = qint64(got) / unitBytes;
        // The bits of a row past its last sample are no pixel's: a decoder
        // may leave them.
        const qint64 rowBits = qint64(pieces_.width) * (form_.planar ? 1 : form_.samples) * form_.bits;
        const uchar lastMask = pieces_.unitRows == 1 && rowBits % 8 != 0 ? uchar(0xFF00 >> (rowBits % 8)) : uchar(0xFF);
        qint64 whole = 0;
        for (; whole < units; ++whole) {
            const uchar* a = into + whole * unitBytes;
            const uchar* b = again + whole * unitBytes;
            if (std::memcmp(a, b, size_t(unitBytes - 1)) != 0 || ((a[unitBytes - 1] ^ b[unitBytes - 1]) & lastMask) != 0) break;
        }
        if (whole == units) return got;
        damaged_ = true;
        return blankIsWhite_ ? got : tmsize_t(whole * unitBytes);
    }

    // Hands each piece of the first `planes` planes to `visit(plane, piece,
    // x, y, cols, pitch, data, held)`: the piece's number, its place and
    // width in the picture, the samples between its rows, its decoded
    // data, and how many of its rows were decoded whole. The planes of a
    // piece come one after the other, so that the picture's rows are
    // still at hand for the next plane; read row by row, a plane comes
    // whole before the next (libtiff decodes a strip from its start again
    // for a row before the last one it decoded). With no `buffer`, a strip
    // (or row) is decoded straight into the picture's rows, once the
    // picture is set aside; a whole strip of a decoder that gives only
    // whole strips, into the last bytes of its rows (wholeInPicture). Gives up, answering false, as soon as the
    // pieces that decoded and those still to come can fill less than a
    // quarter of the picture.
    template <class Visit>
    bool eachPiece(int planes, PieceBuffer& buffer, Visit visit) {
        const int perPixel = form_.planar ? 1 : form_.samples;
        const qint64 rowBytes = pieces_.rowBytes;
        const int pitch = pieces_.width * perPixel;
        if (parts_.empty()) {
            const int across = (form_.width + pieces_.width - 1) / pieces_.width;
            const int down = (form_.height + pieces_.height - 1) / pieces_.height;
            parts_.reserve(size_t(across) * size_t(down));
            for (int y = 0; y < form_.height; y += pieces_.height)
                for (int x = 0; x < form_.width; x += pieces_.width)
                    parts_.push_back({x, y, std::min(pieces_.width, form_.width - x), std::min(pieces_.height, form_.height - y),
                                      std::min(pieces_.height, form_.height - y)});
        }
        const auto one = [&](int plane, size_t piece) {
            Part& part = parts_[piece];
            if (pieces_.inPicture) return wholeInPicture(plane, piece, part, pitch, visit);
            const bool direct = buffer.empty();
            const tmsize_t room = direct ? tmsize_t(rowBytes * part.rows) : tmsize_t(buffer.size);
            if (direct && pixels_ == nullptr && scratch_.size < size_t(room)) scratch_ = PieceBuffer(size_t(room));
            uchar* into = !direct ? buffer.data.get()
                          : pixels_ == nullptr ? scratch_.data.get()
                                               : reinterpret_cast<uchar*>(pixels_ + qint64(part.y) * form_.width);
            const int held = read(plane, part, into, room, !direct || pixels_ == nullptr);
            if (held < part.held) {
                possible_ -= qint64(part.cols) * (part.held - held);
                part.held = held;
            }
            if (direct && held > 0 && into == scratch_.data.get()) {
                uchar* rows = reinterpret_cast<uchar*>(pixels() + qint64(part.y) * form_.width);
                std::memcpy(rows, into, size_t(rowBytes) * size_t(held));
                into = rows;
                scratch_ = PieceBuffer();
            }
            visit(plane, piece, part.x, part.y, part.cols, pitch, into, held);
            return possible_ * 4 >= total_;
        };
        if (pieces_.rows) {
            for (int plane = 0; plane < planes; ++plane) {
                lostUntil_ = -1;
                for (size_t piece = 0; piece < parts_.size(); ++piece)
                    if (!one(plane, piece)) return false;
            }
        } else {
            for (size_t piece = 0; piece < parts_.size(); ++piece)
                for (int plane = 0; plane < planes; ++plane)
                    if (!one(plane, piece)) return false;
        }
        return true;
    }

    // A whole strip decoded into the last bytes of its own rows in the
    // picture (set aside before it decodes: the pages the strip's data does
    // not lie in are not touched until its pixels are written) and handed
    // over a unit at a time, each unit's data set aside before its pixels,
    // which reach over it, are written (stripFitsItsRows).
    template <class Visit>
    bool wholeInPicture(int plane, size_t piece, Part& part, int pitch, Visit& visit) {
        const qint64 unitBytes = pieces_.unitBytes;
        const int unitRows = pieces_.unitRows;
        const qint64 region = qint64(part.rows) * form_.width * 4;
        const auto room = tmsize_t((part.rows + unitRows - 1) / unitRows * unitBytes);
        auto* const rows = reinterpret_cast<uchar*>(pixels() + qint64(part.y) * form_.width);
        uchar* const into = rows + region - room;
        const int held = read(plane, part, into, room, false);
        if (held < part.held) {
            possible_ -= qint64(part.cols) * (part.held - held);
            part.held = held;
        }
        if (unitAside_.size < size_t(unitBytes)) unitAside_ = PieceBuffer(size_t(unitBytes));
        for (int y = 0; y < held; y += unitRows) {
            std::memcpy(unitAside_.data.get(), into + qint64(y / unitRows) * unitBytes, size_t(unitBytes));
            visit(plane, piece, part.x, part.y + y, part.cols, pitch, unitAside_.data.get(), std::min(unitRows, held - y));
        }
        return possible_ * 4 >= total_;
    }

    void Unpremultiply() {
        for (qint64 i = 0; i < total_; ++i) {
            const uint32_t p = pixels_[i], a = p >> 24;
            if (a == 255) continue;
            if (a == 0) {
                pixels_[i] = 0;
                continue;
            }
            const auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            pixels_[i] = a << 24 | un((p >> 16) & 255) << 16 | un((p >> 8) & 255) << 8 | un(p & 255);
        }
    }

    TIFF* tiff_;
    TiffForm form_;
    std::vector<uint32_t> map_;  // a palette's colours
    qint64 total_;               // pixels of the picture
    qint64 possible_;            // of them, those the pieces can still fill
    bool storedAsIs_ = false;    // the data is not compressed
    uint16_t compression_ = COMPRESSION_NONE;
    bool leavesSilently_ = false;  // its decoder may leave part of a piece and say nothing
    bool jbig_ = false;          // the data is coded by JBIG
    bool blankIsWhite_ = false;  // a piece's blank is white samples
    bool wholeStrips_ = false;   // its decoder gives only whole strips
    TiffPieces pieces_;
    std::vector<Part> parts_;
    int lostUntil_ = -1;         // read row by row: the rows before it are out of reach
    PieceBuffer scratch_;        // a piece decoded before the picture is set aside
    PieceBuffer again_;          // a piece decoded again over the other blank
    PieceBuffer unitAside_;      // a unit of a strip decoded in the picture, set aside
    qint64 fileBytes_ = -1;      // the file's size, once asked
    TiffSecondHandle second_;    // the file opened again, to decode a piece again on
    uint32_t* pixels_ = nullptr;
    QImage image_;               // holds pixels_
    bool damaged_ = false;
    QImage::Format format_;
    const TiffWarnings& warnings_;  // what the decoders said
    uchar blank_;                   // the byte of white samples a piece is filled with before it decodes
    TIFFRGBAImage* converter_ = nullptr;  // a converted form: libtiff's conversion
    std::unique_ptr<TiffDeflatePieces> deflate_;  // Deflate pieces, read by our own inflating
    int across_ = 1;             // pixels across a block of subsampled colour
    int unit_ = 1;               // rows of a block of subsampled colour
};

// Decodes the picture, or gives up where its data cannot fill a quarter of
// it. Returns the pixels decoded.
template <class T>
qint64 DecodeTiffSamples(TiffDecode& decode, const TiffForm& form, PieceBuffer& buffer) {
    TiffLevels<T> levels;
    if constexpr (sizeof(T) == 4) {
        if (decode.inPlace()) return decode.decodeInPlace<T>() ? decode.finish() : 0;
    }
    if (form.linear()) {
        SampleRange range;
        if (!decode.range<T>(buffer, range)) return 0;
        levels.linear = LevelsFor(form, range);
    }
    return decode.decode<T>(buffer, levels) ? decode.finish() : 0;
}

QString UnknownCompressionFault(uint16_t compression) {
    return ImageReadFault(
        QStringLiteral("its data is compressed in a way this program does not read (Compression %1).").arg(compression));
}

// A palette's colours (their opacity left to the pixels), each 16-bit
// level narrowed to its high byte, as libtiff's conversion narrows it:
// exact for the levels of 8-bit colours widened by 257 and by 256, as
// writers widen them (a palette whose white is 65280 is white). A map
// whose levels all lie below 256 was written by an old writer as 8-bit
// levels, and is read as such, as libtiff reads it.
std::vector<uint32_t> PaletteColours16(TIFF* tiff, int bits) {
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) == 0 || red == nullptr || green == nullptr || blue == nullptr)
        return {};
    const size_t count = size_t{1} << bits;
    bool eightBit = true;
    for (size_t i = 0; i < count && eightBit; ++i) eightBit = red[i] < 256 && green[i] < 256 && blue[i] < 256;
    const auto level = [eightBit](uint16_t v) { return eightBit ? uint32_t(v) : uint32_t(v >> 8); };
    std::vector<uint32_t> colours(count);
    for (size_t i = 0; i < count; ++i) colours[i] = level(red[i]) << 16 | level(green[i]) << 8 | level(blue[i]);
    return colours;
}

}  // namespace

qint64 TiffPicturesSetAside() { return picturesSetAside.load(); }
qint64 TiffPiecesDecodedAgain() { return piecesDecodedAgain.load(); }
void SetTiffPiecesDecodedTwice(bool always) { piecesDecodedTwice = always; }
qint64 TiffFilesOpenedAgain() { return filesOpenedAgain.load(); }
void SetTiffLargestStrip(qint64 bytes) { largestStrip = bytes > 0 ? bytes : kLargestStrip; }

namespace {

// libtiff's conversion of a file's colours, begun and ended with it.
struct TiffConversion {
    TIFFRGBAImage image{};
    bool begun = false;
    ~TiffConversion() {
        if (begun) TIFFRGBAImageEnd(&image);
    }
};

// The format of the pixels libtiff converts: opaque under
// four samples a pixel; with alpha as libtiff hands it over, premultiplied
// where the file names the kind of its first extra sample, straight where
// it does not.
QImage::Format ConvertedFormat(TIFF* tiff, int samples) {
    if (samples < 4) return QImage::Format_RGB32;
    uint16_t count = 0;
    uint16_t* kinds = nullptr;
    const bool named = TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) != 0 && count > 0 && kinds != nullptr &&
                       kinds[0] != EXTRASAMPLE_UNSPECIFIED;
    return named ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32;
}

// The pixels across and the rows of a block of colour subsampled in
// libtiff's data for the conversion (1 by 1 where it is not subsampled, or
// libtiff upsamples it).
std::pair<int, int> ColourBlock(TIFF* tiff, const TIFFRGBAImage& image) {
    if (image.photometric != PHOTOMETRIC_YCBCR || image.isContig == 0) return {1, 1};
    uint16_t across = 1, down = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_YCBCRSUBSAMPLING, &across, &down);
    return {std::clamp<int>(across, 1, 4), std::clamp<int>(down, 1, 4)};
}

}  // namespace

namespace {

// ---- the directory's form ----

// The Photometric number of a form's colour.
int PhotometricOf(const TiffForm& form) {
    switch (form.colour) {
    case C::Grey:
    case C::WhiteIsZero: return form.whiteIsZero ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK;
    case C::Rgb: return PHOTOMETRIC_RGB;
    case C::Palette: return PHOTOMETRIC_PALETTE;
    case C::Cmyk: return PHOTOMETRIC_SEPARATED;
    case C::YCbCr: return PHOTOMETRIC_YCBCR;
    case C::Lab: return PHOTOMETRIC_CIELAB;
    case C::LogL: return PHOTOMETRIC_LOGL;
    case C::LogLuv: return PHOTOMETRIC_LOGLUV;
    case C::Other: break;
    }
    return -1;
}

// Old-style JPEG data under a Photometric of RGB, as some scanner software
// wrote it: its data is YCbCr, and libtiff reads the directory so.
bool OldJpegYCbCrUnderRgb(TIFF* tiff, const TiffForm& form) {
    uint16_t compression = COMPRESSION_NONE, photometric = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    return compression == COMPRESSION_OJPEG && form.colour == C::Rgb && form.samples == 3 &&
           TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) != 0 && photometric == PHOTOMETRIC_YCBCR;
}

// Why the file's first directory, as libtiff reads it, is not the form the
// choice took from its tags (or names a compression libtiff lacks); empty
// where it is. Its colour and the bytes of its rows are checked too: where
// libtiff reads the tags otherwise than the walk did, its pieces would not
// hold the rows our reader takes from them.
QString DirectoryFault(TIFF* tiff, const TiffForm& form) {
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0, planar = 0, format = SAMPLEFORMAT_UINT;
    if (tiff != nullptr) {
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    }
    const int kind = form.kind == TiffSampleKind::Float ? SAMPLEFORMAT_IEEEFP
                     : form.kind == TiffSampleKind::Signed ? SAMPLEFORMAT_INT
                                                           : SAMPLEFORMAT_UINT;
    if (tiff == nullptr || qint64(width) != form.width || qint64(height) != form.height || bits != form.bits ||
        samples != form.samples || (planar == PLANARCONFIG_SEPARATE && samples > 1) != form.planar ||
        (format == SAMPLEFORMAT_VOID ? SAMPLEFORMAT_UINT : format) != kind)
        return TiffUndescribedText();
    // A Photometric field libtiff does not read (missing, or of a type it
    // passes over) must be one the walk passed over too, which then took
    // grey for one sample and RGB for three.
    uint16_t photometric = 0;
    const bool photometricRead = TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) != 0;
    const bool ycbcrUnderRgb = OldJpegYCbCrUnderRgb(tiff, form);  // converted, as old-style JPEG data is
    if (photometricRead != form.photometricGiven || (photometricRead && int(photometric) != PhotometricOf(form) && !ycbcrUnderRgb))
        return TiffUndescribedText();
    const qint64 rowSamples = qint64(form.width) * (form.planar ? 1 : form.samples);
    if (!form.converted && !ycbcrUnderRgb && qint64(TIFFScanlineSize64(tiff)) != (rowSamples * form.bits + 7) / 8)
        return TiffUndescribedText();
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    if (TIFFIsCODECConfigured(compression) == 0) return UnknownCompressionFault(compression);
    return {};
}

// The form as its coding reads it: old-style JPEG data, whose decoder
// libtiff sets up only for its own conversion, is converted by it.
TiffForm FormOfCoding(TIFF* tiff, TiffForm form) {
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    if (OldJpegYCbCrUnderRgb(tiff, form)) form.colour = C::YCbCr;
    if (compression == COMPRESSION_OJPEG && !form.converted) {
        form.converted = true;
        form.premultiplied = false;
    }
    return form;
}

// For a converted form, libtiff's conversion begun on `tiff` and handed to
// `decode`: it sets the decoding of the data up (JPEG data decoded as RGB,
// LogL and LogLuv as 8-bit levels) before the pieces are measured. Why it
// cannot be, where it cannot.
QString BeginConversion(TIFF* tiff, const TiffForm& form, TiffConversion& conversion, TiffDecode& decode) {
    const QString unreadable = ImageReadFault(QStringLiteral("its picture data cannot be read."));
    std::array<char, 1024> message{};
    if (TIFFRGBAImageOK(tiff, message.data()) == 0 || TIFFRGBAImageBegin(&conversion.image, tiff, 0, message.data()) == 0)
        return unreadable;
    conversion.begun = true;
    // Where the file names no colour, libtiff's conversion takes its own
    // (from the samples it takes for colours): it must be the form's.
    if (!form.photometricGiven && int(conversion.image.photometric) != PhotometricOf(form)) return unreadable;
    // As the file stores it (the loader turns it upright).
    conversion.image.req_orientation = conversion.image.orientation;
    decode.convertWith(&conversion.image, ColourBlock(tiff, conversion.image), ConvertedFormat(tiff, form.samples));
    if (conversion.image.isContig == 0 && conversion.image.bitspersample != 8) return unreadable;
    return {};
}

// Every piece decoded by the samples' own type. Returns the pixels decoded
// (0 where the reading gave up).
qint64 DecodeEveryPiece(TiffDecode& decode, const TiffForm& form, PieceBuffer& buffer) {
    if (form.converted) return decode.decodeConverted(buffer) ? decode.finish() : 0;
    switch (form.kind) {
    case TiffSampleKind::Unsigned:
        return form.bits == 8    ? DecodeTiffSamples<uint8_t>(decode, form, buffer)
               : form.bits == 16 ? DecodeTiffSamples<uint16_t>(decode, form, buffer)
                                 : DecodeTiffSamples<uint32_t>(decode, form, buffer);
    case TiffSampleKind::Signed:
        return form.bits == 8    ? DecodeTiffSamples<int8_t>(decode, form, buffer)
               : form.bits == 16 ? DecodeTiffSamples<int16_t>(decode, form, buffer)
                                 : DecodeTiffSamples<int32_t>(decode, form, buffer);
    case TiffSampleKind::Float:
        return form.bits == 16 ? DecodeTiffSamples<qfloat16>(decode, form, buffer) : DecodeTiffSamples<float>(decode, form, buffer);
    }
    return 0;
}

// What the palette of a file stored with one held, as for every other
// picture of a palette: a palette's by the colours its pixels took (those
// no piece wrote are white, a grey), a bilevel picture's grey. Other grey
// forms are told without a palette, their pixels grey wherever they lie.
PaletteColours PaletteOfForm(const TiffForm& form, const QImage& picture) {
    if (form.colour == C::Grey && form.bits == 1 && form.samples == 1) return PaletteColours::Grey;
    if (form.colour != C::Palette || form.alpha) return PaletteColours::None;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qRed(row[x]) != qGreen(row[x]) || qGreen(row[x]) != qBlue(row[x])) return PaletteColours::Colour;
    }
    return PaletteColours::Grey;
}

}  // namespace

OwnPictureRead ReadOwnTiff(const QString& path, const TiffReaderChoice& choice) {
    OwnPictureRead read;
    if (!choice.form) {
        read.error = choice.refusal.isEmpty() ? ImageReadFault(QStringLiteral("its kind is not known.")) : choice.refusal;
        return read;
    }
    TiffWarnings warnings;
    const TiffHandle tiff = OpenTiffQuietly(path, QFile(path).size(), &warnings);
    // The directory's form: libtiff must see the samples as the choice did.
    if (read.error = DirectoryFault(tiff.get(), *choice.form); !read.error.isEmpty()) return read;
    const TiffForm form = FormOfCoding(tiff.get(), *choice.form);
    std::vector<uint32_t> colours;
    if (form.colour == C::Palette && !form.converted && (colours = PaletteColours16(tiff.get(), form.bits)).empty()) {
        read.error = TiffUndescribedText();
        return read;
    }
    TiffDecode decode(tiff.get(), form, std::move(colours), warnings);
    decode.decodeAgainFrom(path, QFile(path).size());
    TiffConversion conversion;
    if (form.converted) {
        if (read.error = BeginConversion(tiff.get(), form, conversion, decode); !read.error.isEmpty()) return read;
    }
    // The pieces, and the buffer one of them decodes into.
    if (!decode.measure()) {
        read.error = ImageReadFault(QStringLiteral("its tiles are far larger than its picture."));
        return read;
    }
    PieceBuffer buffer(decode.inPlace() || decode.inPicture() ? 0 : size_t(decode.bufferBytes()));
    warnings.watching = true;
    const qint64 decoded = DecodeEveryPiece(decode, form, buffer);
    warnings.watching = false;
    // Data libtiff cannot decode for most of the picture is damage, not a
    // picture: refused as damaged.
    if (decoded * 4 < qint64(form.width) * form.height) {
        read.error = ImageReadFault(UndecodableText());
        return read;
    }
    read.damaged = decode.damaged() || warnings.damaged;
    read.image = decode.picture();
    read.palette = PaletteOfForm(form, read.image);
    return read;
}

QString TiffCodecFault(const QString& path) {
    const TiffHandle tiff = OpenTiffQuietly(path, QFile(path).size());
    if (tiff == nullptr) return {};  // the reader tells what cannot be read
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    return TIFFIsCODECConfigured(compression) == 0 ? UnknownCompressionFault(compression) : QString();
}

}  // namespace pq
