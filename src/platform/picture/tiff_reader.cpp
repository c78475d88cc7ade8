// Our reader of the TIFF samples Qt's reader shows wrong or refuses: colour
// planes stored apart (16-bit RGB, RGB with alpha, grey with alpha), 32-bit
// integer and 16- or 32-bit floating-point samples, signed samples. Qt's
// reader reads a plane-separated file of wide samples as if its planes were
// interleaved (the first plane squeezed across the picture, the rest memory
// it never wrote), refuses 32-bit grey, and takes signed samples for
// unsigned ones. Every other TIFF goes to Qt's reader as before.
//
// libtiff decodes the file one strip (or tile, or for very large strips one
// row) at a time, each plane of a plane-separated file after the other,
// straight into the 32-bit picture: no second picture of wide samples is
// ever held. Samples that are not levels of a fixed range (floating-point,
// 32-bit and signed integers) are mapped linearly by the range the picture
// holds, found in a first pass over the data (see LinearLevels).
#include "platform/picture/own_readers.h"

#include "platform/picture/layout.h"

#include <QFile>
#include <QImage>
#include <qfloat16.h>

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace pq {

namespace {

enum class TiffSampleKind { Unsigned, Signed, Float };

// A TIFF our reader reads.
struct TiffForm {
    int width = 0;
    int height = 0;
    int bits = 0;  // bits a sample
    TiffSampleKind kind = TiffSampleKind::Unsigned;
    int samples = 1;      // samples a pixel, as stored
    int colours = 1;      // 1 grey, 3 red, green and blue
    bool alpha = false;   // the sample after the colours is the pixel's opacity
    bool premultiplied = false;  // the colours are stored multiplied by it
    bool planar = false;  // each sample in a plane of its own
    bool whiteIsZero = false;
    int depth() const { return bits * samples; }
    // Samples that are not levels of a fixed range.
    bool linear() const { return kind != TiffSampleKind::Unsigned || bits == 32; }
};

// Either a form our reader reads, or why the file is refused; neither when
// Qt's reader reads it.
struct TiffChoice {
    std::optional<TiffForm> form;
    QString refusal;
};

QString SampleText(const TiffTags& t) {
    const QString bits = QStringLiteral("%1-bit").arg(t.bits);
    switch (t.sampleFormat) {
    case 2: return bits + QStringLiteral(" signed integer");
    case 3: return bits + QStringLiteral(" floating-point");
    case 5: return bits + QStringLiteral(" complex integer");
    case 6: return bits + QStringLiteral(" complex floating-point");
    default: return bits + QStringLiteral(" integer");
    }
}

QString RefusalText(const QString& holds) {
    return QStringLiteral("The image file could not be read: its picture is stored as %1, which this program does not read.")
        .arg(holds);
}

TiffChoice ChooseTiffReader(const TiffTags& t) {
    TiffChoice choice;
    if (t.width <= 0 || t.height <= 0 || t.width > INT_MAX || t.height > INT_MAX) return choice;  // Qt's reader judges
    // SampleFormat 4 is "untyped": read as unsigned, as libtiff does.
    const int format = t.sampleFormat == 4 ? 1 : t.sampleFormat;
    if (format == 5 || format == 6) {
        choice.refusal = RefusalText(SampleText(t) + QStringLiteral(" samples"));
        return choice;
    }
    if (format < 1 || format > 3) {
        choice.refusal = RefusalText(QStringLiteral("samples of a kind not known (SampleFormat %1)").arg(t.sampleFormat));
        return choice;
    }
    const bool floating = format == 3;
    if (t.bits == 64 || (floating && t.bits != 16 && t.bits != 32) ||
        (t.bits != 1 && t.bits != 2 && t.bits != 4 && t.bits != 8 && t.bits != 16 && t.bits != 32)) {
        choice.refusal = RefusalText(SampleText(t) + QStringLiteral(" samples"));
        return choice;
    }
    const bool separate = t.planar == 2 && t.samples > 1;
    if (t.photometric == 3 && separate) {
        choice.refusal = RefusalText(QStringLiteral("palette indices with %1 samples a pixel in separate planes").arg(t.samples));
        return choice;
    }
    // The forms Qt's reader reads wrong or not at all: wide samples in
    // separate planes, 8-bit grey with alpha in separate planes, 32-bit
    // and floating-point samples, signed samples.
    const bool wide = t.bits == 32 || floating || (format == 2 && t.bits >= 8);
    const bool planes = separate && (t.bits == 16 || (t.bits == 8 && t.samples == 2 && t.photometric != 2));
    if (!wide && !planes) return choice;
    const int photometric = t.photometric >= 0 ? t.photometric : (t.samples >= 3 ? 2 : 1);
    const QString holds = SampleText(t) + QStringLiteral(" samples");
    if (photometric > 2) {
        choice.refusal = RefusalText(holds + QStringLiteral(" of a colour kind not read here (Photometric %1)").arg(photometric));
        return choice;
    }
    TiffForm form;
    form.width = int(t.width);
    form.height = int(t.height);
    form.bits = t.bits;
    form.kind = floating ? TiffSampleKind::Float : format == 2 ? TiffSampleKind::Signed : TiffSampleKind::Unsigned;
    form.samples = t.samples;
    form.colours = photometric == 2 ? 3 : 1;
    form.planar = separate;
    form.whiteIsZero = photometric == 0;
    if (t.samples < form.colours || t.samples > form.colours + 1) {
        choice.refusal = RefusalText(holds + QStringLiteral(", %1 a pixel").arg(t.samples));
        return choice;
    }
    if (t.samples == form.colours + 1) {
        // An extra sample of no stated kind is read as opacity, as Qt's
        // reader reads it.
        form.alpha = true;
        form.premultiplied = t.firstExtra == 1;
    }
    choice.form = form;
    return choice;
}

// ---- libtiff ----

// libtiff's messages for this reader are its own: a part it cannot decode
// shows in what the reading returns.
int QuietTiffMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

TiffHandle OpenTiffQuietly(const QString& path, qint64 fileSize) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, QuietTiffMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, QuietTiffMessage, nullptr);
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

// The parts libtiff decodes the picture in: strips (of `height` rows, the
// full width), tiles, or single rows where a strip is very large.
struct TiffPieces {
    bool tiled = false;
    bool rows = false;  // row by row
    int width = 0;      // of a piece, in pixels
    int height = 0;
    qint64 bytes = 0;   // of a whole decoded piece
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
    TiffDecode(TIFF* tiff, const TiffForm& form, uint32_t* pixels) : tiff_(tiff), form_(form), pixels_(pixels) {}

    // How the picture is cut into pieces; false when its tiles are far
    // larger than its picture.
    bool measure() {
        const qint64 pictureBytes = qint64(form_.width) * form_.height * 4;
        pieces_.tiled = TIFFIsTiled(tiff_) != 0;
        if (pieces_.tiled) {
            uint32_t w = 0, h = 0;
            TIFFGetField(tiff_, TIFFTAG_TILEWIDTH, &w);
            TIFFGetField(tiff_, TIFFTAG_TILELENGTH, &h);
            pieces_.width = int(std::min<uint32_t>(w, INT_MAX));
            pieces_.height = int(std::min<uint32_t>(h, INT_MAX));
            pieces_.bytes = qint64(TIFFTileSize64(tiff_));
            return pieces_.width > 0 && pieces_.height > 0 && pieces_.bytes > 0 &&
                   pieces_.bytes <= std::max<qint64>(kLargestStrip, pictureBytes);
        }
        uint32_t rows = uint32_t(form_.height);
        TIFFGetFieldDefaulted(tiff_, TIFFTAG_ROWSPERSTRIP, &rows);
        pieces_.width = form_.width;
        pieces_.height = int(std::clamp<uint32_t>(rows, 1, uint32_t(form_.height)));
        pieces_.bytes = qint64(TIFFStripSize64(tiff_));
        if (pieces_.bytes <= 0 || pieces_.bytes > kLargestStrip) {
            pieces_.rows = true;
            pieces_.height = 1;
            pieces_.bytes = qint64(TIFFScanlineSize64(tiff_));
        }
        return pieces_.bytes > 0;
    }
    qint64 pieceBytes() const { return pieces_.bytes; }

    // The range of the colour samples the data holds.
    template <class T>
    SampleRange range(std::vector<uchar>& buffer) {
        SampleRange r;
        const int colours = form_.planar ? 1 : form_.colours, step = form_.planar ? 1 : form_.samples;
        eachPiece(form_.planar ? form_.colours : 1, buffer,
                  [&](int, size_t, int, int, int cols, int, int pitch, const uchar* data, int held) {
                      const auto* s = reinterpret_cast<const T*>(data);
                      for (int y = 0; y < held; ++y)
                          for (int c = 0; c < colours; ++c) r.addRow(s + qint64(y) * pitch + c, cols, step);
                  });
        return r;
    }

    // Decodes every piece into the picture; the parts libtiff could not
    // decode are white. Returns the pixels decoded.
    template <class T>
    qint64 decode(std::vector<uchar>& buffer, const TiffLevels<T>& levels) {
        const bool grey = form_.colours == 1;
        const uint32_t opaque = form_.alpha ? 0u : 0xFF000000u;
        const uint32_t invert = form_.whiteIsZero ? 255 : 0;
        const auto colour = [&](T v) { return levels.colour(v) ^ invert; };
        eachPiece(form_.planar ? form_.samples : 1, buffer,
                  [&](int plane, size_t piece, int x0, int y0, int cols, int, int pitch, const uchar* data, int held) {
                      Part& part = parts_[piece];
                      part.held = std::min(part.held, held);
                      const auto* s = reinterpret_cast<const T*>(data);
                      for (int y = 0; y < held; ++y) {
                          const T* from = s + qint64(y) * pitch;
                          uint32_t* to = pixels_ + qint64(y0 + y) * form_.width + x0;
                          if (!form_.planar) {
                              const int n = form_.samples;
                              for (int x = 0; x < cols; ++x, from += n) {
                                  const uint32_t a = form_.alpha ? levels.alpha(from[form_.colours]) << 24 : opaque;
                                  to[x] = grey ? a | colour(from[0]) * 0x010101u
                                               : a | colour(from[0]) << 16 | colour(from[1]) << 8 | colour(from[2]);
                              }
                          } else if (plane == 0) {
                              for (int x = 0; x < cols; ++x)
                                  to[x] = grey ? opaque | colour(from[x]) * 0x010101u : opaque | colour(from[x]) << 16;
                          } else if (plane < form_.colours) {
                              const int shift = plane == 1 ? 8 : 0;
                              for (int x = 0; x < cols; ++x) to[x] |= colour(from[x]) << shift;
                          } else {
                              for (int x = 0; x < cols; ++x) to[x] |= levels.alpha(from[x]) << 24;
                          }
                      }
                  });
        return finish();
    }

    // One 32-bit sample a pixel, in strips: decoded straight into the
    // picture's own rows, its range found as each strip arrives, then
    // mapped where it lies; the file is decoded once.
    template <class T>
    qint64 decodeInPlace(const TiffForm& form) {
        static_assert(sizeof(T) == 4);
        SampleRange range;
        std::vector<uchar> none;
        eachPiece(1, none, [&](int, size_t piece, int, int y0, int cols, int, int, const uchar*, int held) {
            parts_[piece].held = held;
            for (int y = y0; y < y0 + held; ++y)
                range.addRow(reinterpret_cast<const T*>(pixels_ + qint64(y) * form_.width), cols, 1);
        });
        const LinearLevels levels = LevelsFor(form, range);
        const qint64 count = qint64(form_.width) * form_.height;
        const uint32_t invert = form_.whiteIsZero ? 0xFFFFFFu : 0u;
        if (levels.scale == 0) {
            for (qint64 i = 0; i < count; ++i) {
                T v;
                std::memcpy(&v, pixels_ + i, 4);
                pixels_[i] = (0xFF000000u | levels(double(v)) * 0x010101u) ^ invert;
            }
        } else {
            // The same levels as LinearLevels gives, in a loop without
            // branches (a NaN fails both comparisons).
            const double from = levels.from, scale = levels.scale;
            for (qint64 i = 0; i < count; ++i) {
                T v;
                std::memcpy(&v, pixels_ + i, 4);
                double level = (double(v) - from) * scale + 0.5;
                level = level > 0 ? level : 0.0;
                level = level < 255 ? level : 255.0;
                pixels_[i] = (0xFF000000u | uint32_t(int32_t(level)) * 0x010101u) ^ invert;
            }
        }
        return finish();
    }

    bool inPlace() const { return !pieces_.tiled && !form_.planar && form_.samples == 1 && form_.bits == 32; }
    bool damaged() const { return damaged_; }

private:
    // A piece's place in the picture, and how many of its rows every
    // plane decoded whole.
    struct Part {
        int x, y, cols, rows, held;
    };

    // What no plane could decode is white. Returns the pixels decoded.
    qint64 finish() {
        qint64 decoded = 0;
        for (const Part& part : parts_) {
            for (int y = part.y + part.held; y < part.y + part.rows; ++y)
                std::fill_n(pixels_ + qint64(y) * form_.width + part.x, part.cols, 0xFFFFFFFFu);
            decoded += qint64(part.cols) * part.held;
            damaged_ = damaged_ || part.held < part.rows;
        }
        if (form_.premultiplied) Unpremultiply();
        return decoded;
    }

    // Hands each piece of the first `planes` planes to `visit(plane, piece,
    // x, y, cols, rows, pitch, data, held)`: the piece's number, its place
    // and size in the picture, the samples between its rows, its decoded
    // data, and how many of its rows were decoded whole. The planes of a
    // piece come one after the other, so that the picture's rows are
    // still at hand for the next plane; read row by row, a plane comes
    // whole before the next (libtiff decodes a strip from its start again
    // for a row before the last one it decoded). With no `buffer`, a strip
    // (or row) is decoded straight into the picture's rows.
    template <class Visit>
    void eachPiece(int planes, std::vector<uchar>& buffer, Visit visit) {
        const int sampleBytes = form_.bits / 8;
        const int perPixel = form_.planar ? 1 : form_.samples;
        const qint64 rowBytes = qint64(pieces_.width) * perPixel * sampleBytes;
        const int pitch = pieces_.width * perPixel;
        const int across = (form_.width + pieces_.width - 1) / pieces_.width;
        const int down = (form_.height + pieces_.height - 1) / pieces_.height;
        if (parts_.empty()) {
            parts_.reserve(size_t(across) * size_t(down));
            for (int y = 0; y < form_.height; y += pieces_.height)
                for (int x = 0; x < form_.width; x += pieces_.width)
                    parts_.push_back({x, y, std::min(pieces_.width, form_.width - x), std::min(pieces_.height, form_.height - y),
                                      std::min(pieces_.height, form_.height - y)});
        }
        const auto one = [&](int plane, size_t piece) {
            const Part& part = parts_[piece];
            uchar* into = buffer.empty() ? reinterpret_cast<uchar*>(pixels_ + qint64(part.y) * form_.width) : buffer.data();
            const tmsize_t room = buffer.empty() ? tmsize_t(rowBytes * part.rows) : tmsize_t(buffer.size());
            tmsize_t got = -1;
            if (pieces_.rows) {
                got = TIFFReadScanline(tiff_, into, uint32_t(part.y), uint16_t(plane)) == 1 ? tmsize_t(rowBytes) : -1;
            } else if (pieces_.tiled) {
                const uint32_t tile = TIFFComputeTile(tiff_, uint32_t(part.x), uint32_t(part.y), 0, uint16_t(plane));
                if (tile < TIFFNumberOfTiles(tiff_)) got = TIFFReadEncodedTile(tiff_, tile, into, room);
            } else {
                const uint32_t strip = TIFFComputeStrip(tiff_, uint32_t(part.y), uint16_t(plane));
                if (strip < TIFFNumberOfStrips(tiff_)) got = TIFFReadEncodedStrip(tiff_, strip, into, room);
            }
            const int held = got < 0 ? 0 : int(std::min<qint64>(part.rows, qint64(got) / rowBytes));
            visit(plane, piece, part.x, part.y, part.cols, part.rows, pitch, into, held);
        };
        if (pieces_.rows) {
            for (int plane = 0; plane < planes; ++plane)
                for (size_t piece = 0; piece < parts_.size(); ++piece) one(plane, piece);
        } else {
            for (size_t piece = 0; piece < parts_.size(); ++piece)
                for (int plane = 0; plane < planes; ++plane) one(plane, piece);
        }
    }

    void Unpremultiply() {
        const qint64 count = qint64(form_.width) * form_.height;
        for (qint64 i = 0; i < count; ++i) {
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
    uint32_t* pixels_;
    TiffPieces pieces_;
    std::vector<Part> parts_;
    bool damaged_ = false;
};

template <class T>
qint64 DecodeTiffSamples(TiffDecode& decode, const TiffForm& form, std::vector<uchar>& buffer) {
    TiffLevels<T> levels;
    if constexpr (sizeof(T) == 4) {
        if (decode.inPlace()) return decode.decodeInPlace<T>(form);
    }
    if (form.linear()) levels.linear = LevelsFor(form, decode.range<T>(buffer));
    return decode.decode<T>(buffer, levels);
}

QString TiffReadFault(const QString& why) { return QStringLiteral("The image file could not be read: %1").arg(why); }

TiffChoice ChooseForFile(const FileLayout& layout) {
    return layout.tiff ? ChooseTiffReader(*layout.tiff) : TiffChoice{};
}

}  // namespace

std::optional<OwnPictureHeader> OwnTiffHeader(const FileLayout& layout) {
    const TiffChoice choice = ChooseForFile(layout);
    if (!choice.refusal.isEmpty()) {
        OwnPictureHeader header;
        header.refusal = choice.refusal;
        return header;
    }
    if (!choice.form) return std::nullopt;
    return OwnPictureHeader{QSize(choice.form->width, choice.form->height), choice.form->depth(), {}};
}

int WideTiffDepth(const FileLayout& layout) {
    const std::optional<TiffTags>& tags = layout.tiff;
    return tags && tags->bits > 8 && tags->bits <= 64 && tags->samples >= 1 && tags->samples <= 16 ? tags->bits * tags->samples : 0;
}

OwnPictureRead ReadOwnTiff(const QString& path, const FileLayout& layout) {
    OwnPictureRead read;
    const TiffChoice choice = ChooseForFile(layout);
    if (!choice.form) {
        read.error = choice.refusal.isEmpty() ? TiffReadFault(QStringLiteral("its kind is not known.")) : choice.refusal;
        return read;
    }
    const TiffForm& form = *choice.form;
    const TiffHandle tiff = OpenTiffQuietly(path, QFile(path).size());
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
    if (tiff == nullptr || qint64(width) != form.width || qint64(height) != form.height || bits != form.bits ||
        samples != form.samples || (planar == PLANARCONFIG_SEPARATE && samples > 1) != form.planar ||
        (format == SAMPLEFORMAT_VOID ? SAMPLEFORMAT_UINT : format) != kind) {
        read.error = TiffReadFault(QStringLiteral("the description of its picture cannot be read."));
        return read;
    }
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
    if (TIFFIsCODECConfigured(compression) == 0) {
        read.error = TiffReadFault(QStringLiteral("its data is compressed in a way this program does not read (Compression %1).").arg(compression));
        return read;
    }
    const qint64 count = qint64(form.width) * form.height;
    uint32_t* pixels = PixelMemory(count);
    QImage image(reinterpret_cast<uchar*>(pixels), form.width, form.height, qsizetype(form.width) * 4,
                 form.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32, [](void* p) { std::free(p); }, pixels);
    TiffDecode decode(tiff.get(), form, pixels);
    if (!decode.measure()) {
        read.error = TiffReadFault(QStringLiteral("its tiles are far larger than its picture."));
        return read;
    }
    std::vector<uchar> buffer(size_t(decode.pieceBytes()));
    qint64 decoded = 0;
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
    // Data libtiff cannot decode for most of the picture is damage, not a
    // picture: refused as Qt's reader's failure is.
    if (decoded * 4 < count) {
        read.error = TiffReadFault(QStringLiteral("the file is damaged: part of its picture data cannot be decoded."));
        return read;
    }
    read.damaged = decode.damaged();
    read.image = std::move(image);
    return read;
}

}  // namespace pq
