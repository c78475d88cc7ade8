// Our own readers' pictures checked against an independent decoder of the
// same file: where our reader and another both open a picture without a
// caution, the two agree within one level a channel, once the other's
// picture has been through what the loader does after every reader (put
// over white, turned upright). The others: for GIF, Qt's own GIF reader;
// for TIFF, libtiff's RGBA reading; for TGA, PBM/PGM/PPM, PNG, BMP and ICO,
// Qt's reader of that format. Where no other decoder here reads a form
// as ours does on purpose (a choice the README names), the form stands in
// the table of exceptions below with its reason, and is not compared.
// Used by the test over every picture the project holds
// (tests/platform/test_picture_against_others.cpp) and by the
// differential fuzz target (fuzz_image_differential.cpp).
#pragma once

#include "platform/picture/gif_reader.h"
#include "platform/picture/layout.h"
#include "platform/picture/loader.h"
#include "platform/picture/reader_choice.h"
#include "platform/picture/walk.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPoint>
#include <QRect>
#include <QString>

#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace pq::fuzz {

enum class Agreement {
    NotOurs,      // a reader of Qt's read it: nothing to check it against here
    NotCompared,  // ours and no other, or the other refused it, or a caution: `why` says which
    Agree,        // within one level a channel: `why` names our reader
    Differ,       // a finding: `why` says where and how
};

struct Comparison {
    Agreement agreement = Agreement::NotOurs;
    QString why;
};

// The forms where the check cannot apply, each with its reason: another
// decoder here does not read them, or reads them otherwise on purpose of
// ours (the README names each choice).
struct OracleSubject {
    const QString& path;
    const FileLayout& layout;
    const ReaderChoice& choice;
};
struct OracleException {
    const char* form;
    bool (*applies)(const OracleSubject&);
    const char* reason;
};

namespace oracle {

inline bool TiffTagIs(const FileLayout& layout, int photometric) {
    return layout.tiff && layout.tiff->photometric == photometric;
}
inline bool OwnTiffForm(const ReaderChoice& choice, bool (*test)(const TiffForm&)) {
    return choice.tiff && choice.tiff->form && test(*choice.tiff->form);
}

}  // namespace oracle

namespace oracle {

// A TIFF in tiles whose last tile of a row reaches past the picture's
// right edge.
inline bool TilesPastRightEdge(const FileLayout& l) {
    return l.tiff && l.tiff->tileWidth > 0 && l.tiff->width % l.tiff->tileWidth != 0;
}
inline bool GreyTiff(const FileLayout& l) {
    return l.tiff && (l.tiff->photometric == 0 || l.tiff->photometric == 1 || (l.tiff->photometric < 0 && l.tiff->samples < 3));
}
// The file opened by libtiff, telling nothing of what it finds; null where
// it does not open.
inline TIFF* QuietlyOpened(const QString& path) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, [](TIFF*, void*, const char*, const char*, va_list) { return 1; }, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, [](TIFF*, void*, const char*, const char*, va_list) { return 1; }, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(256) << 20);
    TIFF* tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "r", options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

// Subsampled YCbCr whose last block of a row reaches past the picture's
// right edge, or lies in a tile that does.
inline bool YCbCrBlocksPastRightEdge(const OracleSubject& s) {
    if (!TiffTagIs(s.layout, 6)) return false;
    TIFF* tiff = QuietlyOpened(s.path);
    if (tiff == nullptr) return false;
    uint16_t across = 2, down = 2;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_YCBCRSUBSAMPLING, &across, &down);
    TIFFClose(tiff);
    return across > 1 && (s.layout.tiff->width % across != 0 || TilesPastRightEdge(s.layout));
}

// Whether a Deflate TIFF has a piece whose data, inflated whole by zlib,
// gives more than the piece's rows hold.
inline bool DeflatePastRows(const OracleSubject& s) {
    if (!s.layout.tiff) return false;
    TIFF* tiff = QuietlyOpened(s.path);
    if (tiff == nullptr) return false;
    uint16_t compression = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    bool past = false;
    if (compression == COMPRESSION_ADOBE_DEFLATE || compression == COMPRESSION_DEFLATE) {
        const bool tiled = TIFFIsTiled(tiff) != 0;
        const uint32_t pieces = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
        uint32_t height = 0, rowsPerStrip = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        // Strips a plane (at least 1: a strip may hold far more rows than
        // the picture, as the default 2^32 - 1 does).
        const uint64_t strips = rowsPerStrip > 0 ? std::max<uint64_t>(1, (uint64_t(height) + rowsPerStrip - 1) / rowsPerStrip) : 1;
        uint64_t* counts = nullptr;
        TIFFGetField(tiff, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS, &counts);
        std::vector<unsigned char> raw, out(1 << 16);
        for (uint32_t k = 0; k < pieces && !past; ++k) {
            // The bytes the piece's rows hold, as libtiff decodes it.
            const tmsize_t holds =
                tiled ? TIFFTileSize(tiff)
                      : TIFFVStripSize(tiff, uint32_t(std::min<uint64_t>(rowsPerStrip, height - std::min<uint64_t>(
                                                                                       height, k % strips * rowsPerStrip))));
            const tmsize_t size = counts != nullptr ? tmsize_t(std::min<uint64_t>(counts[k], uint64_t(64) << 20)) : 0;
            if (size <= 0) continue;
            raw.resize(size_t(size));
            const tmsize_t got = tiled ? TIFFReadRawTile(tiff, k, raw.data(), size) : TIFFReadRawStrip(tiff, k, raw.data(), size);
            if (got <= 0) continue;
            z_stream stream{};
            if (inflateInit(&stream) != Z_OK) break;
            stream.next_in = raw.data();
            stream.avail_in = uInt(got);
            int status = Z_OK;
            while (status == Z_OK && stream.total_out <= uLong(holds)) {
                stream.next_out = out.data();
                stream.avail_out = uInt(out.size());
                status = inflate(&stream, Z_NO_FLUSH);
            }
            past = stream.total_out > uLong(holds);
            inflateEnd(&stream);
        }
    }
    TIFFClose(tiff);
    return past;
}

// A plain PBM with two digits of its pixels side by side (past the
// header's sides; comments, from # to the line's end, pass over).
inline bool PlainPbmDigitsTogether(const OracleSubject& s) {
    if (s.choice.reader != Reader::PlainPbm) return false;
    QFile file(s.path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    int numbers = 0;  // the sides read so far
    bool digit = false;
    for (qsizetype i = 2; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '#') {
            while (i + 1 < bytes.size() && bytes[i + 1] != '\n' && bytes[i + 1] != '\r') ++i;
            if (digit && numbers < 2) ++numbers;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            if (digit && numbers >= 2) return true;
            digit = true;
        } else {
            if (digit && numbers < 2) ++numbers;
            digit = false;
        }
    }
    return false;
}

// Whether the codes of a GIF's first picture give more pixels than the
// picture holds (the walk's count of them, as the reader decodes them).
inline bool GifCodesPastItsPicture(const OracleSubject& s) {
    const auto& gif = s.layout.gif;
    if (s.choice.reader != Reader::Gif || !gif) return false;
    QFile file(s.path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    const qint64 at = gif->codeSizeAt;
    if (at < 0 || at >= bytes.size()) return false;
    const int codeSize = quint8(bytes[at]);
    if (codeSize < 1 || codeSize > 11) return false;
    const std::vector<uchar> gathered =
        GifDataOf(std::span(reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size())), at + 1);
    const std::span data(gathered.data(), gathered.size() - 8);
    const qint64 area = qint64(gif->place.width()) * gif->place.height();
    return area > 0 && walk::GifCodesGive(data, codeSize, area + 1) > area;
}

// What an icon file's entry, the one the file opens at, and its bitmap's
// header tell: the entry's sides (0 stands for 256), the bitmap's sides
// (its height counting its mask's rows too), bits and colours used; none
// where the entry is not a bitmap of the 40-byte header.
struct IconEntry {
    int width = 0, height = 0;
    qint32 bitmapWidth = 0, bitmapHeight = 0;
    int bits = 0;
    quint32 colours = 0;
};
inline std::optional<IconEntry> IconEntryOf(const OracleSubject& s) {
    if (s.choice.reader != Reader::IconBitmap || s.layout.form.format != FileFormat::Ico) return std::nullopt;
    QFile file(s.path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    const auto at = [&](qint64 k) { return k >= 0 && k < bytes.size() ? quint8(bytes[k]) : 0; };
    const auto word = [&](qint64 k) { return quint32(at(k) | at(k + 1) << 8 | at(k + 2) << 16 | at(k + 3) << 24); };
    const qint64 entry = 6 + 16 * qint64(std::max(0, s.layout.iconIndex));
    const qint64 bitmap = word(entry + 12);
    if (word(bitmap) != 40) return std::nullopt;
    return IconEntry{at(entry) == 0 ? 256 : at(entry), at(entry + 1) == 0 ? 256 : at(entry + 1), qint32(word(bitmap + 4)),
                     qint32(word(bitmap + 8)), at(bitmap + 14) | at(bitmap + 15) << 8, word(bitmap + 32)};
}
inline bool IconSidesDisagree(const OracleSubject& s) {
    const auto e = IconEntryOf(s);
    return e && (e->bitmapWidth != e->width || e->bitmapHeight != 2 * e->height);
}
inline bool IconPaletteNotOfItsBits(const OracleSubject& s) {
    const auto e = IconEntryOf(s);
    return e && e->bits >= 1 && e->bits <= 8 && e->colours > 0 && e->colours != (1u << e->bits);
}

}  // namespace oracle

inline constexpr OracleException kOracleExceptions[] = {
    // Choices of ours the README names.
    {"TIFF CIELab", [](const OracleSubject& s) { return oracle::TiffTagIs(s.layout, 8); },
     "shown by its WhitePoint adapted to D65 by Bradford's transform; libtiff's RGBA reading adapts no white"},
    {"TIFF of floating-point, signed or 32-bit samples",
     [](const OracleSubject& s) { return oracle::OwnTiffForm(s.choice, [](const TiffForm& f) { return f.linear(); }); },
     "mapped linearly to 256 levels over the picture's range; libtiff's RGBA reading takes their bits as "
     "unsigned levels or refuses them"},
    {"TIFF of a palette, of CMYK or of 16-bit grey, with an extra sample",
     [](const OracleSubject& s) {
         const auto paletteOrCmyk = [](const TiffForm& f) {
             return f.samples > f.colours && (f.colour == TiffColour::Palette || f.colour == TiffColour::Cmyk);
         };
         return oracle::OwnTiffForm(s.choice, paletteOrCmyk) ||
                (oracle::GreyTiff(s.layout) && s.layout.tiff->bits == 16 && s.layout.tiff->samples > 1);
     },
     "its first extra sample is the pixel's opacity; libtiff's RGBA reading passes it over"},
    {"TIFF of three samples or more with no Photometric field",
     [](const OracleSubject& s) { return s.layout.tiff && s.layout.tiff->photometric < 0 && s.layout.tiff->samples >= 3; },
     "RGB; libtiff's RGBA reading takes it as grey beside extra samples"},
    {"TIFF beside an extra sample of no kind given",
     [](const OracleSubject& s) {
         const bool unsaid = s.layout.tiff && s.layout.tiff->firstExtra <= 0;
         return unsaid && (oracle::TiffTagIs(s.layout, 2) ||
                           oracle::OwnTiffForm(s.choice, [](const TiffForm& f) { return f.alpha; }));
     },
     "the extra sample is the pixel's opacity, the colours stored as they are (as Qt's reader takes them); "
     "libtiff's RGBA reading takes the colours as multiplied by it, or, beside grey, passes it over"},
    {"TIFF of Deflate pieces whose data holds more than their rows", oracle::DeflatePastRows,
     "every byte of a piece is read, as zlib reads it; libtiff's decoder (over libdeflate) drops the last match "
     "that runs past a piece's rows"},
    {"deep PNG with a transparent colour",
     [](const OracleSubject& s) { return s.choice.reader == Reader::DeepColourPng && s.layout.png && s.layout.png->key; },
     "its transparent colour is white; Qt's PNG reader drops the transparent colour of 16-bit samples"},
    {"BMP of bit fields wider than 8 bits",
     [](const OracleSubject& s) { return s.choice.reader == Reader::BmpFields && s.layout.form.depth > 8; },
     "each field narrowed to 8 bits; Qt's BMP reader reads such fields as 0"},
    {"BMP whose pixel data begins where its masks stand",
     [](const OracleSubject& s) { return s.choice.reader == Reader::BmpFields && s.layout.form.dataOverMasks; },
     "read from the place its header gives; Qt's BMP reader reads its pixels from past the masks"},
    {"OS/2 BMP of a short palette",
     [](const OracleSubject& s) {
         return s.choice.reader == Reader::IconBitmap && s.layout.form.format == FileFormat::Bmp;
     },
     "its palette holds the colours up to its pixel data; Qt's BMP reader reads a whole palette and the pixels "
     "from past it"},
    {"ICO or CUR of 24-bit colour or 32-bit colour beside its mask",
     [](const OracleSubject& s) {
         return s.choice.reader == Reader::IconBitmap && s.layout.form.format == FileFormat::Ico &&
                s.layout.form.samples != SampleLayout::Palette;
     },
     "clear where its mask says; Qt's icon reader reads no mask beside 24-bit colour or an alpha, and drops the "
     "colours of a 32-bit bitmap whose alpha is 0 everywhere"},
    {"plain PBM whose digits stand together", oracle::PlainPbmDigitsTogether,
     "each digit is a pixel, as the format has it; Qt's PBM reader takes a run of digits for one number"},
    {"ICO or CUR whose directory gives its picture other sides than its bitmap's header",
     oracle::IconSidesDisagree,
     "the bitmap's header's sides, as the bitmap is stored; Qt's icon reader takes the directory's"},
    {"ICO or CUR of other than as many colours as its bits index", oracle::IconPaletteNotOfItsBits,
     "an index past a shorter palette's end is black, and a longer palette (of up to 256 colours) stands before "
     "the rows; Qt's icon reader makes such an index clear, and reads the rows from past as many colours as the "
     "bits index"},
    {"ICO or CUR whose mask runs past its entry's bytes",
     [](const OracleSubject& s) {
         const auto& b = s.layout.bitmap;
         return s.choice.reader == Reader::IconBitmap && s.layout.form.format == FileFormat::Ico && b && b->maskAt >= 0 &&
                b->maskAt + b->maskRowBytes * s.layout.extent.height() > b->end;
     },
     "opaque where the entry holds no mask; Qt's icon reader reads the mask on past the entry, from the bytes after "
     "it"},
    {"TGA of 15 or 16 bits a pixel",
     [](const OracleSubject& s) {
         const auto& tga = s.layout.tga;
         return s.choice.reader == Reader::Tga && tga && (tga->imageType & ~8) == 2 && tga->pixelBytes() == 2;
     },
     "5-bit levels spread over the full range (31 is 255); Qt's TGA reader leaves them as they are (31 reads 31)"},
    // Faults of the other decoder.
    {"TIFF of 16-bit grey in tiles past the right edge",
     [](const OracleSubject& s) {
         return oracle::GreyTiff(s.layout) && s.layout.tiff->bits == 16 && oracle::TilesPastRightEdge(s.layout);
     },
     "libtiff's RGBA reading misplaces the rows after the first of a tile that reaches past the picture's right edge"},
    {"TIFF of subsampled YCbCr whose blocks reach past the right edge", oracle::YCbCrBlocksPastRightEdge,
     "libtiff's RGBA reading gives the last block of a row that reaches past the picture's right edge, and the "
     "blocks after the first row of a tile that does, colours of other blocks"},
    {"TIFF of grey whose 0 is white, in planes beside an extra sample",
     [](const OracleSubject& s) {
         return oracle::TiffTagIs(s.layout, 0) && s.layout.tiff->planar == 2 && s.layout.tiff->samples > 1;
     },
     "libtiff's RGBA reading takes its levels as though 0 were black"},
    {"TGA with an ID field",
     [](const OracleSubject& s) { return s.choice.reader == Reader::Tga && s.layout.tga && s.layout.tga->idLength > 0; },
     "Qt's TGA reader reads its pixels from a place the ID field moves them past"},
    {"GIF whose first picture has a side of no pixels",
     [](const OracleSubject& s) {
         const auto& gif = s.layout.gif;
         return s.choice.reader == Reader::Gif && gif && (gif->place.width() <= 0 || gif->place.height() <= 0);
     },
     "the picture holds no pixels, its screen is all background; Qt's GIF reader draws its codes as a picture a "
     "pixel wide"},
    {"GIF whose first picture is wider than its screen",
     [](const OracleSubject& s) {
         const auto& gif = s.layout.gif;
         return s.choice.reader == Reader::Gif && gif && gif->place.right() >= gif->screen.width() &&
                gif->place.width() > gif->screen.width();
     },
     "Qt's GIF reader carries each row's pixels past the screen's right side on into the rows below"},
    {"GIF whose first picture's codes give more pixels than it holds", oracle::GifCodesPastItsPicture,
     "the pixels past the picture's last are no pixel's; Qt's GIF reader draws some of them on the screen in rows "
     "below the picture"},
    {"interlaced GIF of fewer than 8 rows, or reaching past its screen",
     [](const OracleSubject& s) {
         const auto& gif = s.layout.gif;
         return s.choice.reader == Reader::Gif && gif && gif->interlaced &&
                (gif->place.height() < 8 || !QRect(QPoint(0, 0), gif->screen).contains(gif->place));
     },
     "Qt's GIF reader puts rows of such a picture's passes in other rows than the format's passes give"},
};

namespace oracle {

// The colour over white of a straight alpha, or of one premultiplied.
inline QRgb StraightOverWhite(QRgb c) {
    const int a = qAlpha(c);
    const auto over = [a](int v) { return (v * a + 255 * (255 - a) + 127) / 255; };
    return qRgb(over(qRed(c)), over(qGreen(c)), over(qBlue(c)));
}
inline QRgb PremultipliedOverWhite(int r, int g, int b, int a) {
    const auto over = [a](int v) { return std::min(255, v + 255 - a); };
    return qRgb(over(r), over(g), over(b));
}

// `stored` turned to stand as `orientation` (EXIF's and TIFF's numbering:
// see over_white_upright.h) says it is meant to be seen. Written out pixel
// by pixel here, apart from the loader's turn, so that the two are checked
// against each other too.
inline QImage Upright(const QImage& stored, int orientation) {
    if (orientation < 2 || orientation > 8) return stored;
    const int w = stored.width(), h = stored.height();
    const bool swaps = orientation >= 5;
    QImage upright(swaps ? h : w, swaps ? w : h, QImage::Format_RGB32);
    const int uw = upright.width(), uh = upright.height();
    for (int y = 0; y < uh; ++y) {
        auto* row = reinterpret_cast<QRgb*>(upright.scanLine(y));
        for (int x = 0; x < uw; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = uw - 1 - x; break;
            case 7: sx = uh - 1 - y; sy = uw - 1 - x; break;
            case 8: sx = uh - 1 - y; sy = x; break;
            default: break;
            }
            row[x] = reinterpret_cast<const QRgb*>(stored.constScanLine(sy))[sx];
        }
    }
    return upright;
}

// A picture of Qt's reader of `format`, the `index`th of the file's (an
// icon file's entry), put over white: null where it reads none.
inline QImage QtPicture(const QString& path, const char* format, int index) {
    QImageReader reader(path, format);
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(false);
    if (index > 0 && !reader.jumpToImage(index)) return {};
    QImage image = reader.read();
    if (image.isNull()) return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) row[x] = StraightOverWhite(row[x]);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

inline void QuietTiff(TIFF*, void* failed, const char*, const char*, va_list) {
    if (failed != nullptr) *static_cast<bool*>(failed) = true;
}
inline int QuietTiffError(TIFF* tiff, void* failed, const char* module, const char* text, va_list list) {
    QuietTiff(tiff, failed, module, text, list);
    return 1;
}
inline int QuietTiffWarning(TIFF* tiff, void*, const char* module, const char* text, va_list list) {
    QuietTiff(tiff, nullptr, module, text, list);
    return 1;
}

// The first directory's picture as libtiff's RGBA reading gives it, put
// over white (its colours come premultiplied by their alpha) and turned
// upright by the orientation libtiff reads: null where it reads none, or
// tells an error on the way.
inline QImage LibtiffPicture(const QString& path) {
    bool failed = false;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, QuietTiffError, &failed);
    TIFFOpenOptionsSetWarningHandlerExtR(options, QuietTiffWarning, nullptr);
    // No block larger than the largest picture the loader holds beside it
    // (a piece of a file our reader opened is no larger than its picture).
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(256) << 20);
    TIFF* tiff = TIFFOpenExt(QFile::encodeName(path).constData(), "r", options);
    TIFFOpenOptionsFree(options);
    if (tiff == nullptr) return {};
    QImage image;
    char message[1024] = {};
    uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // A field of one short as libtiff reads it, `otherwise` where it gives none.
    const auto field = [tiff](ttag_t tag, uint16_t otherwise) {
        uint16_t value = otherwise;
        TIFFGetFieldDefaulted(tiff, tag, &value);
        return value;
    };
    uint16_t extras = 0;
    uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &extras, &extraKinds);
    const uint16_t orientation = field(TIFFTAG_ORIENTATION, 1), samples = field(TIFFTAG_SAMPLESPERPIXEL, 1);
    // A file that gives no Photometric field libtiff's reading takes for
    // grey where a pixel holds one sample of colour.
    const uint16_t photometric =
        field(TIFFTAG_PHOTOMETRIC, samples - extras == 1 ? uint16_t(PHOTOMETRIC_MINISBLACK) : uint16_t(0xFFFF));
    // libtiff's RGBA reading premultiplies every colour by its alpha but
    // 8-bit grey's in one plane, which it hands over as stored: straight
    // where the file stores it so.
    const bool straight = (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) &&
                          field(TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) == PLANARCONFIG_CONTIG &&
                          samples == 2 && field(TIFFTAG_BITSPERSAMPLE, 1) == 8 && extras >= 1 &&
                          extraKinds != nullptr && extraKinds[0] == EXTRASAMPLE_UNASSALPHA;
    if (!failed && width > 0 && height > 0 && TIFFRGBAImageOK(tiff, message) != 0) {
        // Read as stored (libtiff's own turn flips rows and columns, but
        // does not swap the sides), turned upright below.
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, uint16_t(ORIENTATION_TOPLEFT));
        std::vector<uint32_t> raster(size_t(width) * height);
        if (TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 1) != 0 && !failed) {
            image = QImage(int(width), int(height), QImage::Format_RGB32);
            for (uint32_t y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
                const uint32_t* from = raster.data() + size_t(y) * width;
                for (uint32_t x = 0; x < width; ++x) {
                    const int r = int(TIFFGetR(from[x])), g = int(TIFFGetG(from[x])), b = int(TIFFGetB(from[x])),
                              a = int(TIFFGetA(from[x]));
                    row[x] = straight ? StraightOverWhite(qRgba(r, g, b, a)) : PremultipliedOverWhite(r, g, b, a);
                }
            }
        }
    }
    TIFFClose(tiff);
    return image.isNull() ? image : Upright(image, orientation);
}

// Qt's name of the reader of a PBM, PGM or PPM by its first bytes.
inline const char* PnmFormat(const FileLayout& layout) {
    const char kind = layout.head.size() >= 2 ? layout.head[1] : '0';
    return kind == '1' || kind == '4' ? "pbm" : kind == '2' || kind == '5' ? "pgm" : "ppm";
}

// Our reader's name, and the other decoder's picture of the file, for a
// file one of our readers reads; no name for one of Qt's.
struct Other {
    const char* ours = nullptr;
    QImage picture;
};

inline Other OtherPicture(const QString& path, const FileLayout& layout, const ReaderChoice& choice) {
    const auto qt = [&](const char* ours, const char* format, int index = 0) {
        return Other{ours, QtPicture(path, format, index)};
    };
    switch (choice.reader) {
    case Reader::Gif: return qt("GIF", "gif");
    case Reader::Tga: return qt("TGA", "tga");
    case Reader::PlainPbm: return qt("plain PBM", "pbm");
    case Reader::WidePnm: return qt("wide PGM or PPM", PnmFormat(layout));
    case Reader::DeepColourPng: return qt("deep PNG", "png");
    case Reader::BmpFields: return qt("BMP fields", "bmp");
    case Reader::IconBitmap:
        return layout.form.format == FileFormat::Ico ? qt("icon bitmap", "ico", std::max(0, layout.iconIndex))
                                                      : qt("icon bitmap", "bmp");
    case Reader::Tiff: return Other{"TIFF", LibtiffPicture(path)};
    default: return {};
    }
}

}  // namespace oracle

// The exception whose form `path`'s file is of, if any.
inline const OracleException* OracleExceptionOf(const OracleSubject& subject) {
    for (const OracleException& exception : kOracleExceptions)
        if (exception.applies(subject)) return &exception;
    return nullptr;
}

// `load` (the loader's of the file at `path`) against the other decoder's
// picture of the file; with `exceptions` off, files of the forms the table
// of exceptions names are compared too (to show that each is one where
// the two differ).
inline Comparison CompareWithOthers(const QString& path, const PictureLoad& load, bool exceptions = true) {
    Comparison result;
    const FileLayout layout = InspectLayout(path);
    if (!layout.fault.isEmpty()) return result;
    const ReaderChoice choice = ChooseReader(layout);
    // A cut file's readers read what no other decoder does (ours, and Qt's
    // over the file padded): only whole files are compared.
    if (choice.reader == Reader::CutPng || choice.reader == Reader::Refused) return result;
    if (choice.reader == Reader::Tiff && !(choice.tiff && choice.tiff->form)) return result;
    if (choice.reader == Reader::QtReader || choice.reader == Reader::QtGreyOrPalette ||
        choice.reader == Reader::PaddedPnm)
        return result;
    result.agreement = Agreement::NotCompared;
    if (load.picture == nullptr) {
        result.why = QStringLiteral("ours refuses it");
        return result;
    }
    if (load.damaged || layout.damaged) {
        result.why = QStringLiteral("ours opens it with the caution");
        return result;
    }
    if (const OracleException* exception = exceptions ? OracleExceptionOf({path, layout, choice}) : nullptr) {
        result.why = QLatin1String(exception->form);
        return result;
    }
    const oracle::Other other = oracle::OtherPicture(path, layout, choice);
    const QString ours = QLatin1String(other.ours);
    if (other.picture.isNull()) {
        result.why = QStringLiteral("the other decoder of %1 reads none").arg(ours);
        return result;
    }
    // Qt's readers of the formats that have orientation fields hand them
    // over as stored; libtiff's picture is upright already.
    const QImage theirs = choice.reader == Reader::Tiff ? other.picture : oracle::Upright(other.picture, layout.orientation);
    const QImage mine = load.picture->image().convertToFormat(QImage::Format_RGB32);
    result.agreement = Agreement::Differ;
    if (theirs.size() != mine.size()) {
        result.why = QStringLiteral("%1: ours %2x%3, the other's %4x%5")
                         .arg(ours)
                         .arg(mine.width())
                         .arg(mine.height())
                         .arg(theirs.width())
                         .arg(theirs.height());
        return result;
    }
    // A GIF's screen around a first picture that brings a colour table of
    // its own is white (Qt's reader fills it with a colour of the screen's
    // table, or black): only the picture is compared.
    QRect compared = mine.rect();
    if (choice.reader == Reader::Gif && layout.gif && layout.gif->ownColours) compared &= layout.gif->place;
    qint64 differing = 0;
    int most = 0, firstX = -1, firstY = -1;
    QRgb firstOurs = 0, firstTheirs = 0;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(mine.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(theirs.constScanLine(y));
        for (int x = compared.left(); x <= compared.right(); ++x) {
            // A wide PGM or PPM sample above the header's largest value is
            // white (clamped to it); Qt's reader takes it past the largest.
            const bool clamps = choice.reader == Reader::WidePnm;
            const auto apart = [clamps](int ours, int theirs) { return clamps && ours == 255 ? 0 : std::abs(ours - theirs); };
            const int d = std::max({apart(qRed(a[x]), qRed(b[x])), apart(qGreen(a[x]), qGreen(b[x])),
                                    apart(qBlue(a[x]), qBlue(b[x]))});
            if (d <= 1) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
                firstOurs = a[x];
                firstTheirs = b[x];
            }
            most = std::max(most, d);
        }
    }
    if (differing == 0) {
        result.agreement = Agreement::Agree;
        result.why = ours;
        return result;
    }
    result.why = QStringLiteral("%1: %2 of %3 pixels differ by more than one level, by up to %4; the first at (%5, %6): "
                                "ours #%7, the other's #%8")
                     .arg(ours)
                     .arg(differing)
                     .arg(qint64(mine.width()) * mine.height())
                     .arg(most)
                     .arg(firstX)
                     .arg(firstY)
                     .arg(firstOurs & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                     .arg(firstTheirs & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return result;
}

}  // namespace pq::fuzz
