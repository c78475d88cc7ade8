// Our reader of the TIFF samples Qt's reader shows wrong or refuses: colour
// planes stored apart (16-bit RGB, RGB with alpha, grey with alpha), grey
// with alpha in one plane, 32-bit integer and 16- or 32-bit floating-point
// samples, signed samples, 16-bit palettes and palettes beside an extra
// sample, 16-bit RGB with two extra samples or more, 16-bit grey with 0 as
// white, 16-bit CMYK and CMYK with alpha. Qt's
// reader reads a plane-separated file of wide samples as if its planes were
// interleaved (the first plane squeezed across the picture, the rest memory
// it never wrote), drops the alpha of grey, CMYK and palettes, refuses
// 32-bit grey, 16-bit CMYK, 16-bit palettes and 16-bit RGB of more than one
// extra sample, keeps only the high byte of 16-bit grey with 0 as white,
// and takes signed samples for unsigned ones; the forms it reads straight
// into its picture it refuses where a tile holds more pixels than the
// picture. The forms it reads right go to it as before; the table of forms
// (tiff_forms.cpp) says which are which.
//
// libtiff decodes the file one strip (or tile, or for very large strips one
// row) at a time, each plane of a plane-separated file after the other,
// straight into the 32-bit picture: no second picture of wide samples is
// ever held. The picture is set aside only once a piece of the data has
// decoded, and the reading gives up as soon as the pieces that failed leave
// less than a quarter of the picture to fill, so a file whose data does not
// decode costs no more than its pieces' decoding. Samples that are not
// levels of a fixed range (floating-point, 32-bit and signed integers) are
// mapped linearly by the range the picture holds, found in a first pass
// over the data (see LinearLevels).
#include "platform/picture/tiff_reader.h"
#include "platform/picture/layout.h"
#include "platform/picture/qt_reading.h"
#include "platform/picture/pixel_memory.h"

#include <QFile>
#include <QImage>
#include <qfloat16.h>

#include <libdeflate.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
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

std::atomic<qint64> picturesSetAside{0};

// ---- libtiff ----

// libtiff's messages for this reader are its own: a part it cannot decode
// shows in what the reading returns.
int QuietTiffMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// While the pieces decode: whether a decoder warned that it filled part of
// one it could not read (a JPEG strip's "Corrupt JPEG data", a fax code's
// "Premature EOL"), as the loader notices for Qt's readers.
struct TiffWarnings {
    bool watching = false;
    bool damaged = false;
};
int NoteTiffWarning(TIFF*, void* user, const char*, const char* format, va_list arguments) {
    auto* warnings = static_cast<TiffWarnings*>(user);
    if (warnings == nullptr || !warnings->watching) return 1;
    std::array<char, 512> text{};
    va_list copy;
    va_copy(copy, arguments);
    std::vsnprintf(text.data(), text.size(), format, copy);
    va_end(copy);
    if (decode::DamageWatch::IsDamageText(QString::fromLocal8Bit(text.data()))) warnings->damaged = true;
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

TiffHandle OpenTiffQuietly(const QString& path, qint64 fileSize, TiffWarnings* warnings = nullptr) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, QuietTiffMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, NoteTiffWarning, warnings);
    // No table libtiff reads from the file is larger than the file itself.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(std::max<qint64>(fileSize, qint64{64} << 20)));
    // Not mapped: libtiff then reads data stored as it is straight into
    // the rows it goes to, one copy as any read of the file makes.
    TIFF* tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "rm", options);
    TIFFOpenOptionsFree(options);
    return TiffHandle(tiff);
}

// A strip larger than this is read a row at a time.
constexpr qint64 kLargestStrip = qint64{16} << 20;
// A tile larger than this, and than the picture's pixels, is far larger
// than its picture: a small picture in tiles of a writer's usual size (a
// few thousand pixels a side) is not.
constexpr qint64 kLargestTile = qint64{64} << 20;

// The parts libtiff decodes the picture in: strips (of `height` rows, the
// full width), tiles, or single rows where a strip is very large.
struct TiffPieces {
    bool tiled = false;
    bool rows = false;   // row by row (for subsampled colour, a row of blocks at a time)
    int width = 0;       // of a piece, in pixels
    int height = 0;
    int stripRows = 1;   // read row by row: the rows of a strip
    qint64 bytes = 0;    // of a whole decoded piece
    qint64 rowBytes = 0; // of one of its rows, as libtiff decodes it
    int unitRows = 1;    // the rows of a unit of its data (a row of blocks of subsampled colour)
    qint64 unitBytes = 0;
};

// Room past a piece's last byte for what its data may hold beyond it:
// libdeflate writes nothing of a match (258 bytes at the most) or of a
// stored block (65535) that does not fit, so a piece is inflated with room
// for both, and every byte of the piece itself is the data's.
constexpr size_t kInflateSlack = 65536 + 1024;

// Memory for one decoded piece (and the slack after it), not cleared: a
// piece whose data does not decode touches little of it.
struct PieceBuffer {
    std::unique_ptr<uchar[]> data;
    size_t size = 0;
    explicit PieceBuffer(size_t bytes = 0)
        : data(bytes > 0 ? std::make_unique_for_overwrite<uchar[]>(bytes + kInflateSlack) : nullptr), size(bytes) {}
    bool empty() const { return size == 0; }
};

// ---- Deflate pieces ----

// Reads the Deflate-coded pieces of a file: its raw bytes inflated with
// room for its last match, then the predictor undone and the samples put
// in this machine's byte order, as libtiff does. libtiff's own Deflate
// decoding through libdeflate stops before a match that does not fit the
// piece (the data of a one-row strip that holds two rows, or of a short
// last strip coded as full rows) and takes the piece for whole, its last
// bytes never written.
class DeflatePieces {
public:
    // Whether the pieces of `tiff` are read here: Deflate data in the usual
    // fill order, under a predictor libtiff undoes for its samples; one
    // sample in every `stride` belongs to a pixel's same channel.
    static bool Takes(TIFF* tiff, int bits, bool blocks) {
        uint16_t compression = COMPRESSION_NONE, fill = FILLORDER_MSB2LSB, predictor = PREDICTOR_NONE;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
        if (compression != COMPRESSION_ADOBE_DEFLATE && compression != COMPRESSION_DEFLATE) return false;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &fill);
        if (fill != FILLORDER_MSB2LSB) return false;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_PREDICTOR, &predictor);
        switch (predictor) {
        case PREDICTOR_NONE: return true;
        case PREDICTOR_HORIZONTAL: return !blocks && (bits == 8 || bits == 16 || bits == 32);
        case PREDICTOR_FLOATINGPOINT: return !blocks && (bits == 16 || bits == 32);
        default: return false;
        }
    }

    DeflatePieces(TIFF* tiff, int bits, int stride) : tiff_(tiff), bits_(bits), stride_(stride) {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_PREDICTOR, &predictor_);
        swapped_ = TIFFIsByteSwapped(tiff) != 0;
        inflater_ = libdeflate_alloc_decompressor();
    }
    ~DeflatePieces() {
        if (inflater_ != nullptr) libdeflate_free_decompressor(inflater_);
    }
    DeflatePieces(const DeflatePieces&) = delete;
    DeflatePieces& operator=(const DeflatePieces&) = delete;

    // Decodes piece `piece` (of `stored` bytes) into `into`, room for
    // `room` bytes in rows of `rowBytes`; `slack` says whether kInflateSlack
    // more bytes follow that room. Returns the bytes decoded, -1 where the
    // data does not decode.
    tmsize_t read(uint32_t piece, uint64_t stored, bool tiled, uchar* into, tmsize_t room, qint64 rowBytes, bool slack) {
        if (inflater_ == nullptr || room <= 0) return -1;
        if (raw_.size < stored) raw_ = PieceBuffer(size_t(stored));
        const tmsize_t got = tiled ? TIFFReadRawTile(tiff_, piece, raw_.data.get(), tmsize_t(stored))
                                   : TIFFReadRawStrip(tiff_, piece, raw_.data.get(), tmsize_t(stored));
        if (got <= 0) return -1;
        const size_t total = size_t(room) + kInflateSlack;
        if (!slack && spill_.size < size_t(room)) spill_ = PieceBuffer(size_t(room));
        uchar* out = slack ? into : spill_.data.get();
        size_t produced = 0;
        const libdeflate_result result = libdeflate_zlib_decompress(inflater_, raw_.data.get(), size_t(got), out, total, &produced);
        if (result == LIBDEFLATE_INSUFFICIENT_SPACE) produced = total;  // the data holds more than the piece
        else if (result != LIBDEFLATE_SUCCESS) return -1;
        produced = std::min(produced, size_t(room));
        if (out != into) std::memcpy(into, out, produced);
        for (size_t row = 0; row + size_t(rowBytes) <= produced; row += size_t(rowBytes)) undoPredictor(into + row, size_t(rowBytes));
        return tmsize_t(produced);
    }

private:
    // One row's samples as libtiff leaves them: in this machine's byte
    // order, each the sum of the differences before it.
    void undoPredictor(uchar* row, size_t bytes) {
        if (predictor_ == PREDICTOR_FLOATINGPOINT) return undoFloatPredictor(row, bytes);
        if (swapped_ && bits_ == 16) TIFFSwabArrayOfShort(reinterpret_cast<uint16_t*>(row), tmsize_t(bytes / 2));
        if (swapped_ && bits_ == 32) TIFFSwabArrayOfLong(reinterpret_cast<uint32_t*>(row), tmsize_t(bytes / 4));
        if (predictor_ != PREDICTOR_HORIZONTAL) return;
        if (bits_ == 8) Accumulate(row, bytes, stride_);
        else if (bits_ == 16) Accumulate(reinterpret_cast<uint16_t*>(row), bytes / 2, stride_);
        else Accumulate(reinterpret_cast<uint32_t*>(row), bytes / 4, stride_);
    }
    template <class T>
    static void Accumulate(T* v, size_t count, int stride) {
        for (size_t i = size_t(stride); i < count; ++i) v[i] = T(v[i] + v[i - size_t(stride)]);
    }
    // The floating-point predictor: the bytes of a row summed `stride`
    // apart, then each sample gathered from the row's planes of bytes (its
    // most significant byte first).
    void undoFloatPredictor(uchar* row, size_t bytes) {
        Accumulate(row, bytes, stride_);
        const size_t width = size_t(bits_ / 8), count = bytes / width;
        if (gather_.size < bytes) gather_ = PieceBuffer(bytes);
        uchar* planes = gather_.data.get();
        std::memcpy(planes, row, bytes);
        for (size_t i = 0; i < count; ++i)
            for (size_t b = 0; b < width; ++b) {
                const size_t significance = std::endian::native == std::endian::little ? width - 1 - b : b;
                row[i * width + b] = planes[significance * count + i];
            }
    }

    TIFF* tiff_;
    int bits_;
    int stride_;
    uint16_t predictor_ = PREDICTOR_NONE;
    bool swapped_ = false;
    libdeflate_decompressor* inflater_ = nullptr;
    PieceBuffer raw_;     // the piece's bytes as stored
    PieceBuffer spill_;   // inflated where the piece's own room has no slack
    PieceBuffer gather_;  // a row's planes of bytes
};

// ---- levels ----

// The range of the colour samples, non-finite values left out.
struct SampleRange {
    double least = std::numeric_limits<double>::infinity();
    double most = -std::numeric_limits<double>::infinity();
    void add(double v) {
        if (!std::isfinite(v)) return;
        least = std::min(least, v);
        most = std::max(most, v);
    }
    // The `n` samples from `p` on, `step` apart.
    template <class T>
    void addRow(const T* p, int n, int step) {
        if constexpr (std::numeric_limits<T>::is_integer) {
            T lo = std::numeric_limits<T>::max(), hi = std::numeric_limits<T>::lowest();
            for (int i = 0; i < n; ++i, p += step) {
                lo = std::min(lo, *p);
                hi = std::max(hi, *p);
            }
            if (n > 0) add(double(lo)), add(double(hi));
        } else {
            // NaN and infinities are not below the largest finite value.
            constexpr float kFinite = std::numeric_limits<float>::max();
            float lo = std::numeric_limits<float>::infinity(), hi = -lo;
            for (int i = 0; i < n; ++i, p += step) {
                const float v = float(*p);
                const bool finite = std::fabs(v) <= kFinite;
                lo = finite && v < lo ? v : lo;
                hi = finite && v > hi ? v : hi;
            }
            add(double(lo)), add(double(hi));
        }
    }
};

// Linear levels: `from` is black, `to` white; NaN and -inf black, +inf
// white. A picture of one value (all zeros, say) is black.
struct LinearLevels {
    double from = 0;
    double scale = 0;
    LinearLevels() = default;
    LinearLevels(double black, double white) : from(black), scale(white > black ? 255.0 / (white - black) : 0.0) {}
    uint32_t operator()(double v) const {
        if (scale == 0) return v == std::numeric_limits<double>::infinity() ? 255 : 0;
        // A NaN fails every comparison: black; the infinities reach either end.
        const double level = (v - from) * scale + 0.5;
        return uint32_t(level > 0 ? (level < 255 ? level : 255.0) : 0.0);
    }
};

// The levels of a picture whose samples have `range`: grey and integer
// colour samples from 0 (or the least value, where one is negative) to the
// largest; floating-point colour samples that all lie in 0..1 from 0 to 1.
LinearLevels LevelsFor(const TiffForm& form, const SampleRange& range) {
    if (range.least > range.most) return LinearLevels();  // no finite value: all black
    if (form.colours == 3 && form.kind == TiffSampleKind::Float && range.least >= 0 && range.most <= 1)
        return LinearLevels(0.0, 1.0);
    return LinearLevels(std::min(range.least, 0.0), range.most);
}

// A 16-bit sample narrowed to 8 bits with rounding, as Qt narrows 16-bit
// colour and grey (the nearest level, v / 257 rounded).
inline uint32_t Narrow16(uint32_t v) { return (v * 255 + 32767) / 65535; }

// A CIELab colour (L 0..100; a and b), of the D50 white TIFF takes for
// it, as sRGB: the colour's XYZ under D50 adapted to sRGB's D65 white by
// Bradford's transform and taken to linear sRGB in one matrix, then each
// channel through sRGB's curve. Lab white is white.
uint32_t LabColour(double lightness, double a, double b) {
    const auto linear = [](double t) {
        constexpr double kEdge = 6.0 / 29.0;
        return t > kEdge ? t * t * t : 3 * kEdge * kEdge * (t - 4.0 / 29.0);
    };
    const double fy = (lightness + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    const double x = 0.96422 * linear(fx), y = linear(fy), z = 0.82521 * linear(fz);
    constexpr double kToRgb[3][3] = {{3.1338561, -1.6168667, -0.4906146},
                                     {-0.9787684, 1.9161415, 0.0334540},
                                     {0.0719453, -0.2289914, 1.4052427}};
    uint32_t colour = 0;
    for (const auto& row : kToRgb) {
        const double c = std::clamp(row[0] * x + row[1] * y + row[2] * z, 0.0, 1.0);
        const double shown = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        colour = colour << 8 | uint32_t(shown * 255 + 0.5);
    }
    return colour;
}

// A pixel's CIELab samples as TIFF stores them: L over the range of the
// sample (0..100), a and b signed, in 8-bit steps of 1 or 16-bit steps of
// 1/256.
template <class T>
uint32_t LabSamplesColour(const T* s) {
    if constexpr (std::is_same_v<T, uint8_t>)
        return LabColour(s[0] * (100.0 / 255), double(int8_t(s[1])), double(int8_t(s[2])));
    else
        return LabColour(s[0] * (100.0 / 65535), int16_t(s[1]) / 256.0, int16_t(s[2]) / 256.0);
}

// How one kind of sample becomes 8-bit levels of colour and of opacity.
template <class T>
struct TiffLevels {
    LinearLevels linear;  // for the samples that are not levels of a fixed range
    uint32_t colour(T v) const {
        if constexpr (std::is_same_v<T, uint8_t>) return v;
        else if constexpr (std::is_same_v<T, uint16_t>) return Narrow16(v);
        else return linear(double(v));
    }
    // Opacity: the full range of the kind of sample is opaque (1 for
    // floating-point samples); below 0 is clear.
    uint32_t alpha(T v) const {
        if constexpr (std::is_same_v<T, uint8_t>) return v;
        else if constexpr (std::is_same_v<T, uint16_t>) return Narrow16(v);
        else {
            double full = 1.0;
            if constexpr (std::numeric_limits<T>::is_integer) full = double(std::numeric_limits<T>::max());
            const double a = double(v) / full * 255.0 + 0.5;
            return !(a > 0) ? 0 : a >= 255 ? 255 : uint32_t(a);
        }
    }
};

// ---- the reading ----

class TiffDecode {
public:
    TiffDecode(TIFF* tiff, const TiffForm& form, std::vector<uint32_t> colourMap)
        : tiff_(tiff), form_(form), map_(std::move(colourMap)), total_(qint64(form.width) * form.height), possible_(total_),
          format_(form.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32) {
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_COMPRESSION, &compression);
        storedAsIs_ = compression == COMPRESSION_NONE;
    }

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
    // picture, as it converts the whole picture for Qt's reader; the parts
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
            if (DeflatePieces::Takes(tiff_, form_.bits, pieces_.unitRows > 1))
                deflate_ = std::make_unique<DeflatePieces>(tiff_, form_.bits, form_.planar ? 1 : form_.samples);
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
        if (pieces_.bytes <= 0 || (pieces_.bytes > kLargestStrip && (rowsWhole || pieces_.bytes > pictureBytes))) {
            pieces_.rows = true;
            pieces_.stripRows = pieces_.height;
            pieces_.height = std::min(unit_, form_.height);
            pieces_.bytes = pieces_.rowBytes * pieces_.height;
            pieces_.unitRows = 1;
            pieces_.unitBytes = pieces_.rowBytes;
        }
        if (!pieces_.rows && DeflatePieces::Takes(tiff_, form_.bits, pieces_.unitRows > 1))
            deflate_ = std::make_unique<DeflatePieces>(tiff_, form_.bits, form_.planar ? 1 : form_.samples);
        return pieces_.bytes > 0 && pieces_.rowBytes > 0 && pieces_.unitBytes > 0;
    }
    qint64 pieceBytes() const { return pieces_.bytes; }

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
        const uint32_t opaque = form_.alpha ? 0u : 0xFF000000u;
        const uint32_t invert = form_.whiteIsZero ? 255 : 0;
        const auto grey = [&](T v) { return (levels.colour(v) ^ invert) * 0x010101u; };
        const auto level = [&](T v) { return levels.colour(v); };
        const int n = form_.samples, colours = form_.colours;
        const bool alpha = form_.alpha;
        // A pixel's opacity, from the sample after its colours.
        const auto opacity = [&](const T* from) { return alpha ? levels.alpha(from[colours]) << 24 : opaque; };
        return eachPiece(form_.planar ? form_.samples : 1, buffer,
                         [&](int plane, size_t, int x0, int y0, int cols, int pitch, const uchar* data, int held) {
                             if (held == 0) return;
                             uint32_t* pixels = this->pixels();
                             const auto* s = reinterpret_cast<const T*>(data);
                             for (int y = 0; y < held; ++y) {
                                 const T* from = s + qint64(y) * pitch;
                                 uint32_t* to = pixels + qint64(y0 + y) * form_.width + x0;
                                 if (!form_.planar) {
                                     switch (form_.colour) {
                                     case C::Grey:
                                         for (int x = 0; x < cols; ++x, from += n) to[x] = opacity(from) | grey(from[0]);
                                         break;
                                     case C::Rgb:
                                         for (int x = 0; x < cols; ++x, from += n)
                                             to[x] = opacity(from) | level(from[0]) << 16 | level(from[1]) << 8 | level(from[2]);
                                         break;
                                     case C::Palette:
                                         if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t>)
                                             for (int x = 0; x < cols; ++x, from += n) to[x] = opacity(from) | map_[from[0]];
                                         break;
                                     case C::Lab:
                                         if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t>)
                                             for (int x = 0; x < cols; ++x, from += n) to[x] = opaque | LabSamplesColour(from);
                                         break;
                                     default:
                                         for (int x = 0; x < cols; ++x, from += n)
                                             to[x] = opacity(from) | CmykColour(level(from[0]), level(from[1]), level(from[2]), level(from[3]));
                                         break;
                                     }
                                 } else if (plane >= colours) {
                                     for (int x = 0; x < cols; ++x) to[x] |= levels.alpha(from[x]) << 24;
                                 } else if (form_.colour == C::Grey) {
                                     for (int x = 0; x < cols; ++x) to[x] = opaque | grey(from[x]);
                                 } else if (form_.colour == C::Cmyk && plane == 3) {
                                     // Black darkens what the other inks left.
                                     for (int x = 0; x < cols; ++x) {
                                         const uint32_t k = 255 - level(from[x]), p = to[x];
                                         to[x] = (p & 0xFF000000u) | (k * ((p >> 16) & 255) / 255) << 16 |
                                                 (k * ((p >> 8) & 255) / 255) << 8 | k * (p & 255) / 255;
                                     }
                                 } else {
                                     // Red, green and blue; or what cyan, magenta and yellow leave of them.
                                     const uint32_t flip = form_.colour == C::Cmyk ? 255 : 0;
                                     const int shift = 16 - 8 * plane;
                                     if (plane == 0)
                                         for (int x = 0; x < cols; ++x) to[x] = opaque | (level(from[x]) ^ flip) << shift;
                                     else
                                         for (int x = 0; x < cols; ++x) to[x] |= (level(from[x]) ^ flip) << shift;
                                 }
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

    // A colour of CMYK inks as libtiff gives 8-bit CMYK to Qt's reader.
    static uint32_t CmykColour(uint32_t c, uint32_t m, uint32_t y, uint32_t k) {
        k = 255 - k;
        return (k * (255 - c) / 255) << 16 | (k * (255 - m) / 255) << 8 | k * (255 - y) / 255;
    }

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
            if (strip < TIFFNumberOfStrips(tiff_) && TIFFGetStrileByteCount(tiff_, strip) > 0)
                while (held < part.rows && TIFFReadScanline(tiff_, into + held * rowBytes, uint32_t(part.y + held), uint16_t(plane)) == 1)
                    ++held;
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
        if (stored == 0) return 0;
        // Its data comes in units of rows (rows of blocks of subsampled
        // colour): a unit that is not whole holds no row.
        const auto unitBytes = uint64_t(pieces_.unitBytes);
        if (storedAsIs_) room = tmsize_t(std::min<uint64_t>(uint64_t(room), stored / unitBytes * unitBytes));
        if (room <= 0) return 0;
        tmsize_t got = -1;
        if (deflate_) {
            got = deflate_->read(piece, stored, pieces_.tiled, into, room, rowBytes, slack);
        } else {
            // A decoder may take a piece for whole that it filled but for
            // its last bytes: those bytes are 0, never what the memory held
            // before.
            if (!storedAsIs_) {
                const tmsize_t tail = std::min<tmsize_t>(room, 4096);
                std::memset(into + (room - tail), 0, size_t(tail));
            }
            got = pieces_.tiled ? TIFFReadEncodedTile(tiff_, piece, into, room) : TIFFReadEncodedStrip(tiff_, piece, into, room);
        }
        if (got < 0) return 0;
        return int(std::min<qint64>(part.rows, qint64(got) / pieces_.unitBytes * pieces_.unitRows));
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
    // picture is set aside. Gives up, answering false, as soon as the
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
    TiffPieces pieces_;
    std::vector<Part> parts_;
    int lostUntil_ = -1;         // read row by row: the rows before it are out of reach
    PieceBuffer scratch_;        // a piece decoded before the picture is set aside
    uint32_t* pixels_ = nullptr;
    QImage image_;               // holds pixels_
    bool damaged_ = false;
    QImage::Format format_;
    TIFFRGBAImage* converter_ = nullptr;  // a converted form: libtiff's conversion
    std::unique_ptr<DeflatePieces> deflate_;  // Deflate pieces, read by our own inflating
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

QString TiffReadFault(const QString& why) { return QStringLiteral("The image file could not be read: %1").arg(why); }

QString UnknownCompressionFault(uint16_t compression) {
    return TiffReadFault(
        QStringLiteral("its data is compressed in a way this program does not read (Compression %1).").arg(compression));
}

// A palette's colours (their opacity left to the pixels), its 16-bit
// levels narrowed to 8 bits with rounding. A map whose levels all lie
// below 256 was written by an old writer as 8-bit levels, and is read as
// such, as libtiff reads it.
std::vector<uint32_t> PaletteColours16(TIFF* tiff, int bits) {
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) == 0 || red == nullptr || green == nullptr || blue == nullptr)
        return {};
    const size_t count = size_t{1} << bits;
    bool eightBit = true;
    for (size_t i = 0; i < count && eightBit; ++i) eightBit = red[i] < 256 && green[i] < 256 && blue[i] < 256;
    const auto level = [eightBit](uint16_t v) { return eightBit ? uint32_t(v) : Narrow16(v); };
    std::vector<uint32_t> colours(count);
    for (size_t i = 0; i < count; ++i) colours[i] = level(red[i]) << 16 | level(green[i]) << 8 | level(blue[i]);
    return colours;
}

}  // namespace

qint64 TiffPicturesSetAside() { return picturesSetAside.load(); }

namespace {

// libtiff's conversion of a file's colours, begun and ended with it.
struct TiffConversion {
    TIFFRGBAImage image{};
    bool begun = false;
    ~TiffConversion() {
        if (begun) TIFFRGBAImageEnd(&image);
    }
};

// The format Qt's reader gives the pixels libtiff converts: opaque under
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

// libtiff's conversion narrows a palette's 16-bit levels to their high
// byte; its table of the pixels each byte of packed indices (1, 2 or 4
// bits) stands for is remade here from `colours`, narrowed with rounding
// as every 16-bit level is.
void RoundPaletteOfConversion(TIFFRGBAImage& image, const std::vector<uint32_t>& colours) {
    const int bits = image.bitspersample;
    if (image.PALmap == nullptr || colours.empty() || bits < 1 || bits > 4) return;
    const int perByte = 8 / bits;
    const uint32_t mask = (1u << bits) - 1;
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t* pixels = image.PALmap[byte];
        for (int k = 0; k < perByte; ++k) {
            const uint32_t c = colours[(byte >> (8 - bits * (k + 1))) & mask];
            // As libtiff packs them: red in the low byte, opaque.
            pixels[k] = (c >> 16 & 0xFFu) | (c & 0xFF00u) | (c & 0xFFu) << 16 | 0xFF000000u;
        }
    }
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

OwnPictureRead ReadOwnTiff(const QString& path, const TiffReaderChoice& choice) {
    OwnPictureRead read;
    if (!choice.form) {
        read.error = choice.refusal.isEmpty() ? TiffReadFault(QStringLiteral("its kind is not known.")) : choice.refusal;
        return read;
    }
    const TiffForm& form = *choice.form;
    TiffWarnings warnings;
    const TiffHandle tiff = OpenTiffQuietly(path, QFile(path).size(), &warnings);
    // libtiff must see the samples as the choice did.
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0, planar = 0, format = SAMPLEFORMAT_UINT;
    if (tiff != nullptr) {
        TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_PLANARCONFIG, &planar);
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLEFORMAT, &format);
    }
    const int kind = form.kind == TiffSampleKind::Float ? SAMPLEFORMAT_IEEEFP
                     : form.kind == TiffSampleKind::Signed ? SAMPLEFORMAT_INT
                                                           : SAMPLEFORMAT_UINT;
    const QString undescribed = TiffReadFault(QStringLiteral("the description of its picture cannot be read."));
    if (tiff == nullptr || qint64(width) != form.width || qint64(height) != form.height || bits != form.bits ||
        samples != form.samples || (planar == PLANARCONFIG_SEPARATE && samples > 1) != form.planar ||
        (format == SAMPLEFORMAT_VOID ? SAMPLEFORMAT_UINT : format) != kind) {
        read.error = undescribed;
        return read;
    }
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    if (TIFFIsCODECConfigured(compression) == 0) {
        read.error = UnknownCompressionFault(compression);
        return read;
    }
    std::vector<uint32_t> colours;
    if (form.colour == C::Palette && !form.converted && (colours = PaletteColours16(tiff.get(), form.bits)).empty()) {
        read.error = undescribed;
        return read;
    }
    TiffDecode decode(tiff.get(), form, std::move(colours));
    TiffConversion conversion;
    if (form.converted) {
        // libtiff's conversion sets the decoding of its data up (JPEG data
        // decoded as RGB, LogL and LogLuv as 8-bit levels) before the
        // pieces are measured.
        std::array<char, 1024> message{};
        if (TIFFRGBAImageOK(tiff.get(), message.data()) == 0 ||
            TIFFRGBAImageBegin(&conversion.image, tiff.get(), 0, message.data()) == 0) {
            read.error = TiffReadFault(QStringLiteral("its picture data cannot be read."));
            return read;
        }
        conversion.begun = true;
        // As libtiff hands the picture to Qt's reader: as the file stores
        // it (the loader turns it upright).
        conversion.image.req_orientation = conversion.image.orientation;
        decode.convertWith(&conversion.image, ColourBlock(tiff.get(), conversion.image), ConvertedFormat(tiff.get(), form.samples));
        if (form.colour == C::Palette) RoundPaletteOfConversion(conversion.image, PaletteColours16(tiff.get(), form.bits));
        if (conversion.image.isContig == 0 && conversion.image.bitspersample != 8) {
            read.error = TiffReadFault(QStringLiteral("its picture data cannot be read."));
            return read;
        }
    }
    if (!decode.measure()) {
        read.error = TiffReadFault(QStringLiteral("its tiles are far larger than its picture."));
        return read;
    }
    PieceBuffer buffer(decode.inPlace() ? 0 : size_t(decode.pieceBytes()));
    qint64 decoded = 0;
    warnings.watching = true;
    if (form.converted) {
        decoded = decode.decodeConverted(buffer) ? decode.finish() : 0;
    } else {
        switch (form.kind) {
    case TiffSampleKind::Unsigned:
        decoded = form.bits == 8    ? DecodeTiffSamples<uint8_t>(decode, form, buffer)
                  : form.bits == 16 ? DecodeTiffSamples<uint16_t>(decode, form, buffer)
                                    : DecodeTiffSamples<uint32_t>(decode, form, buffer);
        break;
    case TiffSampleKind::Signed:
        decoded = form.bits == 8    ? DecodeTiffSamples<int8_t>(decode, form, buffer)
                  : form.bits == 16 ? DecodeTiffSamples<int16_t>(decode, form, buffer)
                                    : DecodeTiffSamples<int32_t>(decode, form, buffer);
        break;
    case TiffSampleKind::Float:
        decoded = form.bits == 16 ? DecodeTiffSamples<qfloat16>(decode, form, buffer)
                                  : DecodeTiffSamples<float>(decode, form, buffer);
        break;
    }
    }
    warnings.watching = false;
    // Data libtiff cannot decode for most of the picture is damage, not a
    // picture: refused as Qt's reader's failure is.
    if (decoded * 4 < qint64(form.width) * form.height) {
        read.error = TiffReadFault(UndecodableText());
        return read;
    }
    read.damaged = decode.damaged() || warnings.damaged;
    read.image = decode.picture();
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
