// Readers of our own for the picture files Qt's readers do not read whole:
// TGA in the forms common tools write (run-length coded, grey,
// colour-mapped, true colour of 15 to 32 bits, with or without the footer
// of the format's second version, from either corner) and plain PBM whose
// digits run together (the TIFF reader is declared in tiff_reader.h). Each
// decodes straight into the 32-bit picture.
//
// The structure walk (walk.h, one file for each format) counts what such a file can fill by
// the rules given here, so that the walk and the reader agree pixel for
// pixel on what a file cut short holds.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/picture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cctype>
#include <optional>

namespace pq {

// Memory for `count` 32-bit pixels, asked for in the system's large pages
// where it has them; throws std::bad_alloc where there is none. The
// picture made of it by PictureOf frees it.
uint32_t* PixelMemory(qint64 count);
QImage PictureOf(uint32_t* pixels, int width, int height, QImage::Format format);

// ---- TGA ----

// A TGA file's 18-byte header.
struct TgaHeader {
    int idLength = 0;      // bytes of the ID field after the header
    int mapType = 0;       // 1: a colour map follows the ID field
    int imageType = 0;     // 1 colour-mapped, 2 true colour, 3 grey; 9, 10, 11 the same run-length coded
    int mapFirst = 0;      // the index of the colour map's first entry
    int mapLength = 0;     // entries in the colour map
    int mapEntryBits = 0;  // 15, 16, 24 or 32
    int width = 0;
    int height = 0;
    int pixelBits = 0;
    int descriptor = 0;  // bits 0-3: alpha bits a pixel holds; bit 4: right to left; bit 5: from the top

    bool runCoded() const { return imageType >= 9; }
    int pixelBytes() const { return (pixelBits + 7) / 8; }
    int mapEntryBytes() const { return (mapEntryBits + 7) / 8; }
    qint64 mapBytes() const { return mapType == 1 ? qint64(mapLength) * mapEntryBytes() : 0; }
    // Where the pixel data begins: after the header, the ID field and the colour map.
    qint64 dataOffset() const { return 18 + idLength + mapBytes(); }
};

// The header of a TGA file of a kind that holds pixels (types 1, 2, 3, 9,
// 10 and 11), from its first bytes; none for anything else.
std::optional<TgaHeader> ParseTgaHeader(const QByteArray& head);

// A run-length coded packet starts with one byte: its low 7 bits + 1 are the
// pixels it fills; with the high bit set one pixel value follows, repeated,
// otherwise one value for each pixel.
inline qint64 TgaPacketPixels(quint8 first) { return (first & 0x7F) + 1; }
inline bool TgaPacketIsRun(quint8 first) { return (first & 0x80) != 0; }

// ---- PBM, PGM and PPM ----

// A PBM, PGM or PPM header: "P" and the kind's digit, then the width, the
// height and (but for bitmaps) the largest sample value, as numbers written
// out, with white space and comments from '#' to the line's end between.
struct PnmHeader {
    char kind = 0;      // '1' to '6'
    qint64 width = 0;
    qint64 height = 0;
    qint64 top = 1;     // the largest sample value; 1 for bitmaps
    qint64 end = 0;     // just past the header's last digit
    bool bits() const { return kind == '1' || kind == '4'; }
};

// The header held in `head`, a file's first bytes; none when it is not
// whole there, with at least one byte after it.
std::optional<PnmHeader> ParsePnmHeader(const QByteArray& head);

// The pixels of a plain PBM's data, given a block of the file at a time:
// each '0' (white) or '1' (black) is one pixel; white space, and comments
// from '#' to the line's end, may come anywhere between; any other
// character ends the data.
class PlainBits {
public:
    // Hands each pixel of `data` to `pixel(bool black)` while it answers
    // true; false once the data has ended or `pixel` said no more.
    template <class Pixel>
    bool feed(const char* data, qint64 size, Pixel&& pixel) {
        for (qint64 i = 0; i < size && !ended_; ++i) {
            const char c = data[i];
            if (comment_) {
                comment_ = c != '\n' && c != '\r';
            } else if (c == '0' || c == '1') {
                if (!pixel(c == '1')) return false;
            } else if (c == '#') {
                comment_ = true;
            } else if (std::isspace(static_cast<unsigned char>(c)) == 0) {
                ended_ = true;
            }
        }
        return !ended_;
    }

private:
    bool comment_ = false;
    bool ended_ = false;
};

// ---- the readers ----

// A file one of our readers reads: its picture's size and its colour depth
// as stored.
struct OwnPictureHeader {
    QSize size;
    int depth = 0;
    // Why the file is refused, where it holds samples no reader here reads
    // right (size and depth then tell nothing).
    QString refusal;
};

// The header of the file at `path`, walked as `layout` tells, when one of
// our readers reads it; none when Qt's readers do.
std::optional<OwnPictureHeader> OwnReaderHeader(const QString& path, const FileLayout& layout);

struct OwnPictureRead {
    QImage image;  // Format_RGB32, or ARGB32 where the file holds alpha; null when not read
    PaletteColours palette = PaletteColours::None;
    // The data ended before the picture did; the rest of the picture is white.
    bool damaged = false;
    QString error;  // why the picture is null, when it is not for want of memory
};

// Reads the picture of a file OwnReaderHeader answered for. Throws
// std::bad_alloc when there is no memory for the picture.
OwnPictureRead ReadOwnPicture(const QString& path, const FileLayout& layout);

// Reads the rows of a PNG file whose data ends early (a download cut short)
// as Qt's reader reads those of a whole file, the rest of the picture
// white; `damaged` where the rows do not reach the picture's end. An
// interlaced picture is read only where all its data is there (its end
// chunk alone missing): its rows come in several passes over the whole
// picture, and cut short they are not whole, so it is refused. Throws
// std::bad_alloc when there is no memory for the picture.
OwnPictureRead ReadCutPng(const QString& path, int maxSide);

}  // namespace pq
