// Our own readers' pictures checked against independent decoders of the
// same file, once each other's picture has been through what the loader
// does after every reader (put over white, turned upright): where ours
// opens a picture without a caution, it agrees within one level a channel
// with one of them at least. The others, two or more a form where two
// exist: for GIF, Qt's reader, giflib, gdk-pixbuf's loader and stb_image;
// for BMP, Qt's reader, gdk-pixbuf's and stb_image; for TGA, the same
// three; for PBM, PGM and PPM, Qt's readers, gdk-pixbuf's and stb_image
// (of stored samples); for ICO and CUR, XBM and ICNS, Qt's reader and
// gdk-pixbuf's; for 16-bit PNG, Qt's reader and stb_image; for TIFF,
// libtiff's RGBA reading alone. All but Qt's and libtiff's run in a
// process of their own (OtherDecoders below). Where ours reads a form
// otherwise on purpose (a choice the README names), the form stands in the
// table of exceptions below with its reason, and is not compared.
// Used by the test over every picture the project holds
// (tests/platform/test_picture_against_others.cpp), by the differential
// fuzz target (fuzz_image_differential.cpp) and by the code-stream targets
// that write a whole file.
#pragma once

#include "platform/picture/bmp_runs.h"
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

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

extern char** environ;

namespace pq::fuzz {

enum class Agreement {
    NotOurs,      // a reader of Qt's read it: nothing to check it against here
    NotCompared,  // ours and no other, or the other refused it, or a caution: `why` says which
    Agree,        // within one level a channel: `why` names our reader
    Differ,       // a finding: `why` says where and how
    Unsettled,    // ours agrees with none of the others, nor they with each other: `why` tells, no finding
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

// What an icon file's entry, the one the file opens at, and its bitmap's
// header tell: the entry's sides (0 stands for 256), the bitmap's sides
// (its height counting its mask's rows too), bits and colours used, the
// header's length; none where the entry is not a bitmap of a header of 40
// bytes or more.
struct IconEntry {
    int width = 0, height = 0;
    qint32 bitmapWidth = 0, bitmapHeight = 0;
    int bits = 0;
    quint32 colours = 0;
    quint32 header = 40;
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
    if (word(bitmap) < 40 || word(bitmap) > 124) return std::nullopt;
    return IconEntry{at(entry) == 0 ? 256 : at(entry), at(entry + 1) == 0 ? 256 : at(entry + 1), qint32(word(bitmap + 4)),
                     qint32(word(bitmap + 8)), at(bitmap + 14) | at(bitmap + 15) << 8, word(bitmap + 32),
                     word(bitmap)};
}
inline bool IconPaletteNotOfItsBits(const OracleSubject& s) {
    const auto e = IconEntryOf(s);
    return e && e->bits >= 1 && e->bits <= 8 && e->colours > 0 && e->colours != (1u << e->bits);
}

// The bytes of the file at `path` (none where it does not open).
inline QByteArray BytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A run-length coded BMP whose codes give an index past its palette.
inline bool BmpRunsPastPalette(const OracleSubject& s) {
    if (s.choice.reader != Reader::BmpRuns || !s.layout.bitmap) return false;
    const BitmapRows& rows = *s.layout.bitmap;
    const QByteArray bytes = BytesOf(s.path);
    if (rows.at >= bytes.size()) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    BmpCodeBytes codes({data + rows.at, size_t(std::min<qint64>(rows.end, bytes.size()) - rows.at)});
    struct Past {
        size_t colours;
        bool past = false;
        void run(int64_t, int64_t, int64_t, int a, int b) { past = past || size_t(std::max(a, b)) >= colours; }
        void one(int64_t, int64_t, int index) { past = past || size_t(index) >= colours; }
    } past{rows.colours.size()};
    WalkBmpRuns(codes, BmpRunForm{s.layout.extent.width(), s.layout.extent.height(), rows.bits == 8}, past);
    return past.past;
}

// What the LZW codes of a GIF's first picture hold before they give the
// picture's pixels or end: whether they stop being codes of the table (a
// code past the next entry to be made), and the highest palette index of
// the pixels they give. Decoded here apart from the reader's decoding,
// each entry of the table as its length, its first index and its highest.
struct GifCodes {
    bool leaveTheTable = false;
    int highestIndex = -1;
};
inline GifCodes GifCodesOf(const OracleSubject& s) {
    GifCodes codes;
    const auto& gif = s.layout.gif;
    if (s.choice.reader != Reader::Gif || !gif) return codes;
    const QByteArray bytes = BytesOf(s.path);
    const auto at = [&](qint64 k) { return k >= 0 && k < bytes.size() ? quint8(bytes[k]) : 0; };
    const int root = at(gif->codeSizeAt);
    if (root < 1 || root > 11 || gif->codeSizeAt >= bytes.size()) return codes;
    std::vector<uchar> data;
    for (qint64 k = gif->codeSizeAt + 1; k < bytes.size() && at(k) != 0; k += 1 + at(k))
        for (qint64 i = k + 1; i <= k + at(k) && i < bytes.size(); ++i) data.push_back(at(i));
    const int clear = 1 << root, end = clear + 1;
    const qint64 area = qint64(gif->place.width()) * gif->place.height();
    int size = root + 1, next = clear + 2, previous = -1;
    struct Entry {
        qint64 length = 1;
        int first = 0, highest = 0;
    };
    std::vector<Entry> table(4096);
    for (int c = 0; c < clear; ++c) table[size_t(c)] = {1, c & 0xFF, c & 0xFF};
    qint64 bit = 0, given = 0;
    while (given < area && bit + size <= qint64(data.size()) * 8) {
        int code = 0;
        for (int i = 0; i < size; ++i, ++bit) code |= (data[size_t(bit / 8)] >> (bit % 8) & 1) << i;
        if (code == clear) {
            size = root + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end) break;
        if (code > next || (code == next && previous < 0)) {
            codes.leaveTheTable = true;
            break;
        }
        Entry got;
        if (code < next) {
            got = table[size_t(code)];
        } else {
            const Entry& p = table[size_t(previous)];
            got = {p.length + 1, p.first, std::max(p.highest, p.first)};
        }
        if (previous >= 0 && next < 4096) {
            const Entry& p = table[size_t(previous)];
            table[size_t(next++)] = {p.length + 1, p.first, std::max(p.highest, got.first)};
        }
        if (next == 1 << size && size < 12) ++size;
        given += got.length;
        codes.highestIndex = std::max(codes.highestIndex, got.highest);
        previous = code;
    }
    return codes;
}

// Each pixel a TGA's data stores, as far as it reaches (its runs
// unfolded): `visit` is given the pixel's bytes, and stops the walk by
// returning false.
template <typename Visit>
inline void ForEachTgaPixel(const QByteArray& bytes, const TgaHeader& tga, Visit visit) {
    const int size = tga.pixelBytes();
    const qint64 pixels = qint64(tga.width) * tga.height;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    qint64 k = tga.dataOffset(), done = 0;
    while (done < pixels && k + size <= bytes.size()) {
        if (!tga.runCoded()) {
            if (!visit(data + k)) return;
            k += size;
            ++done;
            continue;
        }
        // A packet that runs past the picture's last pixel gives no more
        // of it: what lies past it is no pixel's.
        const int head = data[k++], n = int(std::min<qint64>((head & 0x7F) + 1, pixels - done));
        for (int i = 0; i < n && k + qint64(head & 0x80 ? 0 : i) * size + size <= bytes.size(); ++i)
            if (!visit(data + k + qint64(head & 0x80 ? 0 : i) * size)) return;
        k += qint64(head & 0x80 ? 1 : n) * size;
        done += n;
    }
}

// A TGA whose pixels (or the colour map's entries) have room for alpha
// (16 or 32 bits): what the file holds of it.
struct TgaAlpha {
    bool room = false;    // 16 or 32 bits a colour
    bool given = false;   // the descriptor gives alpha bits
    bool nought = false;  // every pixel's alpha, as far as the data reaches, is 0 (colour-mapped: every entry's)
};
inline TgaAlpha TgaAlphaOf(const OracleSubject& s) {
    TgaAlpha alpha;
    const auto& tga = s.layout.tga;
    if (s.choice.reader != Reader::Tga || !tga) return alpha;
    const int kind = tga->imageType & ~8;
    const int colourBits = kind == 1 ? tga->mapEntryBits : tga->pixelBits;
    alpha.room = colourBits == 16 || colourBits == 32;
    alpha.given = (tga->descriptor & 0x0F) != 0;
    if (!alpha.room) return alpha;
    const QByteArray bytes = BytesOf(s.path);
    // The alpha of a colour of `size` bytes: a grey pixel's second byte,
    // 16-bit colour's top bit, 32-bit colour's last byte.
    const auto nought = [kind](const uchar* p, int size) {
        return size == 4 ? p[3] == 0 : kind == 3 ? p[1] == 0 : (p[1] & 0x80) == 0;
    };
    alpha.nought = true;
    if (kind == 1) {
        const int size = tga->mapEntryBytes();
        const qint64 at = 18 + tga->idLength;
        for (qint64 i = 0; i < tga->mapLength && alpha.nought && at + (i + 1) * size <= bytes.size(); ++i)
            alpha.nought = nought(reinterpret_cast<const uchar*>(bytes.constData()) + at + i * size, size);
        return alpha;
    }
    ForEachTgaPixel(bytes, *tga, [&](const uchar* p) { return alpha.nought = nought(p, tga->pixelBytes()); });
    return alpha;
}

// A colour-mapped TGA with a pixel whose index lies outside its map.
inline bool TgaIndexPastItsMap(const OracleSubject& s) {
    const auto& tga = s.layout.tga;
    if (s.choice.reader != Reader::Tga || !tga || (tga->imageType & ~8) != 1) return false;
    bool past = false;
    ForEachTgaPixel(BytesOf(s.path), *tga, [&](const uchar* p) {
        past = *p < tga->mapFirst || *p >= tga->mapFirst + tga->mapLength;
        return !past;
    });
    return past;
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
         // An ExtraSamples field whose first kind is 0, or none where the
         // pixel holds more samples than its colour (a plain RGB or grey
         // TIFF has no extra sample at all).
         const auto& t = s.layout.tiff;
         const bool extra = oracle::OwnTiffForm(s.choice, [](const TiffForm& f) { return f.samples > f.colours; });
         const bool unsaid = t && extra && t->firstExtra <= 0;
         return unsaid && (oracle::TiffTagIs(s.layout, 2) ||
                           oracle::OwnTiffForm(s.choice, [](const TiffForm& f) { return f.alpha; }));
     },
     "the extra sample is the pixel's opacity, the colours stored as they are (as Qt's reader takes them); "
     "libtiff's RGBA reading takes the colours as multiplied by it, or, beside grey, passes it over"},
    {"TIFF of Deflate pieces whose data holds more than their rows", oracle::DeflatePastRows,
     "every byte of a piece is read, as zlib reads it; libtiff's decoder (over libdeflate) drops the last match "
     "that runs past a piece's rows"},
    {"BMP of bit fields wider than 8 bits",
     [](const OracleSubject& s) { return s.choice.reader == Reader::BmpFields && s.layout.form.depth > 8; },
     "each field narrowed to 8 bits; Qt's BMP reader reads such fields as 0"},
    {"BMP of 32 bits a pixel whose top byte is 0 in every pixel",
     [](const OracleSubject& s) {
         if (s.layout.form.format != FileFormat::Bmp) return false;
         const QByteArray bytes = oracle::BytesOf(s.path);
         const auto at = [&](qint64 k) { return k >= 0 && k < bytes.size() ? quint8(bytes[k]) : 0; };
         const qint64 data = at(10) | at(11) << 8 | at(12) << 16 | qint64(at(13)) << 24;
         if ((at(28) | at(29) << 8) != 32 || data <= 0 || data >= bytes.size()) return false;
         for (qint64 k = data + 3; k < bytes.size(); k += 4)
             if (at(k) != 0) return false;
         return true;
     },
     "opaque: an alpha that is 0 everywhere was never set; gdk-pixbuf's and stb_image's BMP readers make it clear"},
    {"BMP whose pixel data begins where its masks stand",
     [](const OracleSubject& s) { return s.choice.reader == Reader::BmpFields && s.layout.form.dataOverMasks; },
     "read from the place its header gives; Qt's and gdk-pixbuf's BMP readers read its pixels from past the masks"},
    {"run-length coded BMP with an index past its palette", oracle::BmpRunsPastPalette,
     "such an index is white; gdk-pixbuf's BMP loader shows it black, Qt's reader clear"},
    {"ICO or CUR whose bitmap's header is longer than 40 bytes",
     [](const OracleSubject& s) {
         const auto e = oracle::IconEntryOf(s);
         return e && e->header > 40;
     },
     "its palette, or its rows, follow the header where its length says; Qt's and gdk-pixbuf's icon readers read "
     "them from 40 bytes past its start"},
    {"ICO or CUR of other than as many colours as its bits index", oracle::IconPaletteNotOfItsBits,
     "an index past a shorter palette's end is black, and a longer palette (of up to 256 colours) stands before "
     "the rows; Qt's and gdk-pixbuf's icon readers make such an index clear"},
    {"ICO or CUR whose mask runs past its entry's bytes",
     [](const OracleSubject& s) {
         const auto& b = s.layout.bitmap;
         return s.choice.reader == Reader::IconBitmap && s.layout.form.format == FileFormat::Ico && b && b->maskAt >= 0 &&
                b->maskAt + b->maskRowBytes * s.layout.extent.height() > b->end;
     },
     "opaque where the entry holds no mask; Qt's and gdk-pixbuf's icon readers read the mask on past the entry, "
     "from the bytes after it"},
    {"ICO or CUR of 24-bit colour or 32-bit colour beside its mask",
     [](const OracleSubject& s) {
         return s.choice.reader == Reader::IconBitmap && s.layout.form.format == FileFormat::Ico &&
                s.layout.form.samples != SampleLayout::Palette;
     },
     "clear where its mask says; Qt's icon reader reads no mask beside 24-bit colour or an alpha, and drops the "
     "colours of a 32-bit bitmap whose alpha is 0 everywhere"},
    {"GIF of code size 0",
     [](const OracleSubject& s) {
         const auto& gif = s.layout.gif;
         if (s.choice.reader != Reader::Gif || !gif) return false;
         const QByteArray bytes = oracle::BytesOf(s.path);
         return gif->codeSizeAt >= 0 && gif->codeSizeAt < bytes.size() && bytes[gif->codeSizeAt] == 0;
     },
     "no picture the format describes (a table of one root index): its pixels white, with the caution; giflib "
     "and gdk-pixbuf's GIF loader decode its codes all the same"},
    {"GIF whose codes stop being codes of the table",
     [](const OracleSubject& s) { return oracle::GifCodesOf(s).leaveTheTable; },
     "the pixels before such a code are shown, white after them, with the caution; giflib and gdk-pixbuf's GIF "
     "loader read on, each code past the table taken for some entry"},
    {"GIF with an index past its colour table",
     [](const OracleSubject& s) { return s.layout.gif && oracle::GifCodesOf(s).highestIndex >= s.layout.gif->colours; },
     "such an index is white; gdk-pixbuf's GIF loader draws it black (and giflib's indices are drawn here so)"},
    {"TGA of 15 or 16 bits a pixel",
     [](const OracleSubject& s) {
         const auto& tga = s.layout.tga;
         return s.choice.reader == Reader::Tga && tga && (tga->imageType & ~8) == 2 && tga->pixelBytes() == 2;
     },
     "5-bit levels spread over the full range (31 is 255); Qt's TGA reader leaves them as they are (31 reads 31)"},
    {"TGA of alpha its descriptor gives no bits of, or alpha nought everywhere",
     [](const OracleSubject& s) {
         const oracle::TgaAlpha alpha = oracle::TgaAlphaOf(s);
         return alpha.room && (!alpha.given || alpha.nought);
     },
     "opaque: alpha counts where the descriptor gives its bits, and alpha that is nought everywhere was never set; "
     "gdk-pixbuf's and stb_image's TGA loaders take the byte as alpha whatever the descriptor says, and make such "
     "a picture clear"},
    {"TGA whose descriptor sets right to left",
     [](const OracleSubject& s) { return s.choice.reader == Reader::Tga && s.layout.tga && (s.layout.tga->descriptor & 0x10); },
     "its rows are read right to left, as the descriptor says; Qt's and stb_image's TGA readers pass the bit over"},
    {"colour-mapped TGA with an index outside its map", oracle::TgaIndexPastItsMap,
     "such an index is black, as past an icon's palette; gdk-pixbuf's and stb_image's TGA loaders make it clear"},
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

// Where the sub-blocks of a GIF picture's data whose code size stands at
// `codeSizeAt` end (past the empty one); 0 where they run past the file.
inline qint64 GifFirstPictureEnd(const QString& path, qint64 codeSizeAt) {
    QFile file(path);
    if (codeSizeAt <= 0 || !file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = file.readAll();
    for (qint64 at = codeSizeAt + 1; at < bytes.size(); at += 1 + quint8(bytes[at]))
        if (bytes[at] == 0) return at + 1;
    return 0;
}

// Qt's name of the reader of a PBM, PGM or PPM by its first bytes.
inline const char* PnmFormat(const FileLayout& layout) {
    const char kind = layout.head.size() >= 2 ? layout.head[1] : '0';
    return kind == '1' || kind == '4' ? "pbm" : kind == '2' || kind == '5' ? "pgm" : "ppm";
}

// The decoders that run in a process of their own (fuzz/other_decoders.cpp:
// giflib, gdk-pixbuf's loaders, stb_image), started on the first request
// and again after it ended: what it had not answered when it ended, or
// when it took longer than `kOtherDecodersSeconds`, counts as refused.
// Built where PQ_OTHER_DECODERS names its program; elsewhere none is asked.
struct Decoded {
    QString name;
    QImage picture;      // null where it refused
    bool whole = false;  // it told no fault on the way
    QRect region;        // where it speaks for the picture (null: everywhere)
    QSize sides;         // of the picture it gave, where no pixels came with them
};

inline constexpr int kOtherDecodersSeconds = 10;

class OtherDecoders {
public:
    static OtherDecoders& Instance() {
        static OtherDecoders decoders;
        return decoders;
    }
    ~OtherDecoders() { Stop(); }

    // The pictures of `path`'s file that the decoders of `format` give, of
    // the sides `wanted` (a picture of other sides comes as its sides, with
    // no pixels); with none wanted, of up to 2^20 pixels.
    // `first`: a GIF's bytes up to its first picture's end (0: all).
    std::vector<Decoded> Ask(const char* format, const QString& path, QSize wanted, qint64 first = 0) {
        std::vector<Decoded> answers;
#ifdef PQ_OTHER_DECODERS
        if (socket_ < 0 && !Start()) return answers;
        const QByteArray request = QByteArray(format) + '\t' + QByteArray::number(std::max(0, wanted.width())) + '\t' +
                                   QByteArray::number(std::max(0, wanted.height())) + '\t' + QByteArray::number(first) + '\t' +
                                   QFile::encodeName(path) +
                                   '\n';
        if (::send(socket_, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size()) {
            Stop();
            return answers;
        }
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(kOtherDecodersSeconds);
        for (;;) {
            char name[16];
            uint32_t words[5];
            if (!Read(name, sizeof name) || !Read(words, sizeof words)) break;
            name[15] = 0;
            if (std::strcmp(name, "end") == 0) return answers;
            Decoded answer{QLatin1String(name), {}, words[1] != 0, {}, {}};
            if (words[0] != 0) answer.sides = QSize(int(std::min<uint32_t>(words[2], INT32_MAX)), int(std::min<uint32_t>(words[3], INT32_MAX)));
            if (words[4] != 0) {
                QImage image(static_cast<int>(words[2]), static_cast<int>(words[3]), QImage::Format_RGB32);
                if (image.isNull()) break;
                for (int y = 0; y < image.height(); ++y)
                    if (!Read(image.scanLine(y), size_t(image.width()) * 4)) {
                        Stop();
                        return answers;
                    }
                answer.picture = image;
            }
            answers.push_back(std::move(answer));
        }
        Stop();
#else
        (void)format;
        (void)path;
#endif
        return answers;
    }

private:
#ifdef PQ_OTHER_DECODERS
    bool Start() {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char program[] = PQ_OTHER_DECODERS;
        char* argv[] = {program, nullptr};
        const int failed = posix_spawn(&pid_, program, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (failed != 0) {
            ::close(ends[0]);
            pid_ = -1;
            return false;
        }
        socket_ = ends[0];
        return true;
    }
    bool Read(void* into, size_t size) {
        auto* at = static_cast<char*>(into);
        while (size > 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
            pollfd wait{socket_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wait, 1, int(left.count())) <= 0) return false;
            const ssize_t got = ::read(socket_, at, size);
            if (got <= 0) return false;
            at += got;
            size -= size_t(got);
        }
        return true;
    }
#endif
    void Stop() {
#ifdef PQ_OTHER_DECODERS
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
#endif
    }

    int socket_ = -1;
    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point deadline_{};
};


// Our reader's name, and the other decoders' pictures of the file, for a
// file one of our readers reads; no name for one of Qt's. Qt's readers
// tell no fault reliably (they hand over what they decoded of a file cut
// short): none of theirs counts as read whole.
struct Others {
    const char* ours = nullptr;
    std::vector<Decoded> pictures;  // one a decoder asked, those that refused too
};

// With `apartOnly`, only the decoders apart are asked (for a file ours
// refuses: Qt's readers would set aside in this process what a hostile
// file's sides ask for).
inline Others OtherPictures(const QString& path, const FileLayout& layout, const ReaderChoice& choice, QSize wanted,
                            bool apartOnly = false) {
    Others others;
    // The decoders apart are asked for the sides as stored.
    if (layout.orientation >= 5) wanted.transpose();
    const auto qt = [&](const char* format, int index = 0) {
        if (apartOnly) return;
        others.pictures.push_back({QStringLiteral("Qt's %1 reader").arg(QLatin1String(format)),
                                   QtPicture(path, format, index), false, {}, {}});
    };
    const auto apart = [&](const char* format, qint64 first = 0) {
        for (Decoded& d : OtherDecoders::Instance().Ask(format, path, wanted, first))
            others.pictures.push_back(std::move(d));
    };
    switch (choice.reader) {
    case Reader::Gif: {
        others.ours = "GIF";
        qt("gif");
        apart("gif", layout.gif ? GifFirstPictureEnd(path, layout.gif->codeSizeAt) : 0);
        // Qt's reader fills the screen around a first picture of a colour
        // table of its own with a colour of the screen's table, or black,
        // and gdk-pixbuf's and stb_image's leave it clear: only the
        // picture's place is theirs. giflib's screen is drawn as ours.
        const auto& gif = layout.gif;
        if (gif) {
            const QRect place = gif->place & QRect(QPoint(0, 0), gif->screen);
            for (Decoded& d : others.pictures)
                if (d.name != QLatin1String("giflib") && (gif->ownColours || !d.name.startsWith(QLatin1String("Qt"))))
                    d.region = place;
        }
        break;
    }
    case Reader::Tga: others.ours = "TGA"; qt("tga"); apart("tga"); break;
    case Reader::PlainPbm: others.ours = "plain PBM"; qt("pbm"); apart("pnm"); break;
    case Reader::WidePnm: others.ours = "wide PGM or PPM"; qt(PnmFormat(layout)); apart("pnm"); break;
    case Reader::DeepColourPng: others.ours = "deep PNG"; qt("png"); apart("png"); break;
    case Reader::BmpFields: others.ours = "BMP fields"; qt("bmp"); apart("bmp"); break;
    // Qt's reader reads many forms of the codes otherwise (a run past its
    // row's end carried on into the next row), and stb_image reads no
    // run-length codes: gdk-pixbuf's loader alone, the one decoder of the
    // form, whose picture ours must then agree with.
    case Reader::BmpRuns:
        others.ours = "BMP runs";
        apart("bmp");
        std::erase_if(others.pictures, [](const Decoded& d) { return d.name == QLatin1String("stb_image"); });
        break;
    case Reader::QtReader:
    case Reader::QtGreyOrPalette:
        // A BMP Qt's reader decodes over the walk's count of what its data
        // writes: against the others apart.
        if (layout.form.format != FileFormat::Bmp) return others;
        others.ours = "BMP (Qt's reader, our walk)";
        apart("bmp");
        break;
    case Reader::IconBitmap:
        others.ours = "icon bitmap";
        if (layout.form.format == FileFormat::Ico) {
            qt("ico", std::max(0, layout.iconIndex));
            apart("ico");
        } else {
            qt("bmp");
            apart("bmp");
        }
        break;
    case Reader::Xbm: others.ours = "XBM"; qt("xbm"); apart("xbm"); break;
    case Reader::Icns: others.ours = "ICNS"; qt("icns"); apart("icns"); break;
    case Reader::Tiff: {
        // gdk-pixbuf's TIFF loader is libtiff's RGBA reading again: not asked.
        others.ours = "TIFF";
        QImage picture = LibtiffPicture(path);
        others.pictures.push_back({QStringLiteral("libtiff's RGBA reading"), picture, !picture.isNull(), {}, {}});
        return others;
    }
    default: return others;
    }
    // Qt's readers, and the decoders apart, hand pictures over as stored:
    // turned upright here as the loader turns ours (libtiff's is upright).
    for (Decoded& d : others.pictures)
        if (!d.picture.isNull()) d.picture = Upright(d.picture, layout.orientation);
    return others;
}

// How two pictures of the same sides differ over `region` (null: all of
// it): by more than one level a channel in `differing` pixels. `clamps`:
// a sample of 255 in `a` matches any at or past it in `b` (a PGM or PPM
// sample above the header's largest value is white in ours, and others
// take it past the largest).
struct Apart {
    qint64 differing = 0;
    int most = 0;
    QPoint first;
    QRgb a = 0, b = 0;
};
inline Apart Compared(const QImage& a, const QImage& b, QRect region, bool clamps) {
    Apart apart;
    region = region.isNull() ? a.rect() : region & a.rect();
    for (int y = region.top(); y <= region.bottom(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = region.left(); x <= region.right(); ++x) {
            const auto level = [clamps](int u, int v) { return clamps && u == 255 ? 0 : std::abs(u - v); };
            const int d = std::max({level(qRed(p[x]), qRed(q[x])), level(qGreen(p[x]), qGreen(q[x])),
                                    level(qBlue(p[x]), qBlue(q[x]))});
            if (d <= 1) continue;
            if (apart.differing++ == 0) {
                apart.first = QPoint(x, y);
                apart.a = p[x];
                apart.b = q[x];
            }
            apart.most = std::max(apart.most, d);
        }
    }
    return apart;
}
// The region two decoders both speak for.
inline QRect BothSpeakFor(const Decoded& a, const Decoded& b) {
    if (a.region.isNull()) return b.region;
    if (b.region.isNull()) return a.region;
    const QRect both = a.region & b.region;
    return both.isNull() ? QRect(0, 0, 0, 0) : both;
}
inline bool Same(const Decoded& a, const Decoded& b) {
    if (a.picture.isNull() || b.picture.isNull() || a.picture.size() != b.picture.size()) return false;
    const QRect region = BothSpeakFor(a, b);
    return (region.isNull() || !region.isEmpty()) && Compared(a.picture, b.picture, region, false).differing == 0;
}
// Two of `others` that agree with each other (one of them at least
// telling no fault on the way, where `whole`), if any.
inline std::optional<std::pair<const Decoded*, const Decoded*>> TwoAgreeing(const std::vector<Decoded>& others,
                                                                            bool whole) {
    for (size_t i = 0; i < others.size(); ++i)
        for (size_t j = i + 1; j < others.size(); ++j) {
            const Decoded &a = others[i], &b = others[j];
            if (whole && !a.whole && !b.whole) continue;
            if (Same(a, b)) return std::pair{&a, &b};
        }
    return std::nullopt;
}

inline QString Names(const std::vector<Decoded>& others) {
    QStringList names;
    for (const Decoded& d : others) {
        const QSize sides = d.picture.isNull() ? d.sides : d.picture.size();
        names.append(d.name + (sides.isEmpty() ? QStringLiteral(" refuses it")
                                               : QStringLiteral(" %1x%2").arg(sides.width()).arg(sides.height())));
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace oracle

// The exception whose form `path`'s file is of, if any.
inline const OracleException* OracleExceptionOf(const OracleSubject& subject) {
    for (const OracleException& exception : kOracleExceptions)
        if (exception.applies(subject)) return &exception;
    return nullptr;
}

// `load` (the loader's of the file at `path`) against the other decoders'
// pictures of the file. Ours agrees where it is within one level a channel
// of any of them. It differs (a finding) where two or more of them agree
// with each other and ours with none, or where only one decoder here reads
// the form at all and ours does not agree with it; and where ours refuses
// the file or opens it with the caution while two others agree on its
// picture, one of them at least telling no fault on the way (Qt's readers
// never tell one). Where the others disagree among
// themselves and with ours, the outcome is Unsettled: told, not a finding.
// With `exceptions` off, files of the forms the table of exceptions names
// are compared too (to show that each is one where ours differs).
//
// With `qtBmps`, a BMP Qt's reader decodes is compared too (over the walk's
// count of what its data writes: a fault of the walk's count shows as the
// caution where the others read the picture whole), and so is a
// run-length coded BMP, which our reader decodes and gdk-pixbuf's loader
// alone reads beside it. The differential fuzzing leaves both out: it
// finds Qt's own faults in the first (a 4-bit BMP of a palette shorter
// than its bits index, a 32-bit one of a 108-byte header with bit fields),
// which no reader of ours would mend, and gdk-pixbuf's in the second (an
// end of the bitmap a few rows up, whose rows it shows none of), where no
// second decoder can tell whose fault it is; fuzz_bmp_runs compares the
// codes' every picture with gdk-pixbuf's over the forms they agree on.
inline Comparison CompareWithOthers(const QString& path, const PictureLoad& load, bool exceptions = true,
                                    bool qtBmps = false) {
    Comparison result;
    const FileLayout layout = InspectLayout(path);
    if (!layout.fault.isEmpty()) return result;
    const ReaderChoice choice = ChooseReader(layout);
    // A cut file's readers read what no other decoder does (ours, and Qt's
    // over the file padded): only whole files are compared.
    if (choice.reader == Reader::CutPng || choice.reader == Reader::Refused) return result;
    if (choice.reader == Reader::Tiff && !(choice.tiff && choice.tiff->form)) return result;
    const bool qtBmp = qtBmps && (choice.reader == Reader::QtReader || choice.reader == Reader::QtGreyOrPalette) &&
                       layout.form.format == FileFormat::Bmp;
    if ((choice.reader == Reader::QtReader || choice.reader == Reader::QtGreyOrPalette || choice.reader == Reader::PaddedPnm) &&
        !qtBmp)
        return result;
    if (choice.reader == Reader::BmpRuns && !qtBmps) return result;
    result.agreement = Agreement::NotCompared;
    const bool refused = load.picture == nullptr, caution = load.damaged || layout.damaged;
    if (refused || caution) {
        result.why = refused ? QStringLiteral("ours refuses it") : QStringLiteral("ours opens it with the caution");
        // The others are asked for a picture of the sides ours opened, or
        // of those the file declares; not for one of more than 2^20 pixels
        // (each would set aside and fill it), nor of a side above 4000
        // (which a load's side limit may refuse). Where ours refuses the
        // file, Qt's readers are not asked (they would set aside in this
        // process what a hostile file's sides ask for).
        const QSize sides = load.picture                 ? load.picture->image().size()
                            : !load.storedSize.isEmpty() ? load.storedSize
                            : layout.gif                 ? layout.gif->screen
                                                         : QSize();
        // TIFF has one other decoder here: no two to agree.
        if (choice.reader == Reader::Tiff || sides.isEmpty() ||
            qint64(sides.width()) * sides.height() > (qint64(1) << 20) || sides.width() > 4000 || sides.height() > 4000)
            return result;
        if (const OracleException* exception = exceptions ? OracleExceptionOf({path, layout, choice}) : nullptr) {
            result.why = QLatin1String(exception->form);
            return result;
        }
        const oracle::Others others = oracle::OtherPictures(path, layout, choice, sides, refused);
        if (const auto two = oracle::TwoAgreeing(others.pictures, true)) {
            result.agreement = Agreement::Differ;
            result.why = QStringLiteral("%1: %2, where %3 and %4 read the same %5x%6 picture, %7 telling no fault")
                             .arg(QLatin1String(others.ours), result.why, two->first->name, two->second->name)
                             .arg(two->first->picture.width())
                             .arg(two->first->picture.height())
                             .arg(two->first->whole ? two->first->name : two->second->name);
        }
        return result;
    }
    if (const OracleException* exception = exceptions ? OracleExceptionOf({path, layout, choice}) : nullptr) {
        result.why = QLatin1String(exception->form);
        return result;
    }
    const QImage mine = load.picture->image().convertToFormat(QImage::Format_RGB32);
    const oracle::Others others = oracle::OtherPictures(path, layout, choice, mine.size());
    const QString ours = QLatin1String(others.ours);
    const bool clamps = choice.reader == Reader::WidePnm;
    const oracle::Decoded* nearest = nullptr;  // the other of our sides that differs least, with how
    oracle::Apart nearestApart;
    QStringList agreeing;
    int read = 0;
    for (const oracle::Decoded& other : others.pictures) {
        if (other.picture.isNull() && other.sides.isEmpty()) continue;
        ++read;
        if (other.picture.size() != mine.size()) continue;
        const oracle::Apart apart = oracle::Compared(mine, other.picture, other.region, clamps);
        if (apart.differing == 0) agreeing.append(other.name);
        else if (nearest == nullptr || apart.differing < nearestApart.differing) {
            nearest = &other;
            nearestApart = apart;
        }
    }
    if (!agreeing.isEmpty()) {
        result.agreement = Agreement::Agree;
        result.why = ours;
        return result;
    }
    if (read == 0) {
        result.why = QStringLiteral("no other decoder of %1 reads it").arg(ours);
        return result;
    }
    const auto two = oracle::TwoAgreeing(others.pictures, false);
    const bool settled = others.pictures.size() == 1 || two;
    result.agreement = settled ? Agreement::Differ : Agreement::Unsettled;
    const oracle::Decoded& against = two ? *two->first : nearest != nullptr ? *nearest : others.pictures.front();
    const QString who = two ? QStringLiteral("%1 (as %2)").arg(two->first->name, two->second->name) : against.name;
    const QSize theirs = against.picture.isNull() ? against.sides : against.picture.size();
    if (theirs != mine.size()) {
        result.why = QStringLiteral("%1: ours %2x%3, %4 %5x%6")
                         .arg(ours)
                         .arg(mine.width())
                         .arg(mine.height())
                         .arg(who)
                         .arg(theirs.width())
                         .arg(theirs.height());
    } else {
        const oracle::Apart apart = oracle::Compared(mine, against.picture, against.region, clamps);
        result.why = QStringLiteral("%1: %2 of %3 pixels differ from %4's by more than one level, by up to %5; the "
                                    "first at (%6, %7): ours #%8, theirs #%9")
                         .arg(ours)
                         .arg(apart.differing)
                         .arg(qint64(mine.width()) * mine.height())
                         .arg(who)
                         .arg(apart.most)
                         .arg(apart.first.x())
                         .arg(apart.first.y())
                         .arg(apart.a & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                         .arg(apart.b & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    }
    if (!settled) result.why += QStringLiteral(" (the others: %1)").arg(oracle::Names(others.pictures));
    return result;
}

// The file at `path` loaded as the program loads it, against the others.
inline Comparison CompareWithOthers(const QString& path) { return CompareWithOthers(path, LoadPictureFile(path)); }

}  // namespace pq::fuzz
