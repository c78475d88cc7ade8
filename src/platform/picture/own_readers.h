// What our own readers share, for the picture files Qt's readers do not
// read whole (which reader reads a file is chosen in reader_choice.h; each
// reader has a header of its own): the header they read and the picture
// they give, each decoded straight into the 32-bit picture. The structure
// walk (walk.h, one file for each format) counts what such a file can fill
// by the rules of its reader, so that the walk and the reader agree pixel
// for pixel on what a file cut short holds.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/picture.h"
#include "platform/picture/pixel_memory.h"

#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

#include <algorithm>
#include <optional>
#include <span>

namespace pq {

// A file one of our readers reads: its picture's size and its colour depth
// as stored.
struct OwnPictureHeader {
    QSize size;
    int depth = 0;
    // Why the file is refused, where it holds samples no reader here reads
    // right (size and depth then tell nothing).
    QString refusal;
};

struct OwnPictureRead {
    QImage image;  // Format_RGB32, or ARGB32 where the file holds alpha; null when not read
    PaletteColours palette = PaletteColours::None;
    // The data ended before the picture did; the rest of the picture is white.
    bool damaged = false;
    QString error;  // why the picture is null, when it is not for want of memory
};

struct ReaderChoice;

// The whole of the file `file` names, opened and mapped read-only; empty,
// with `read`'s error told, where it cannot be (an empty file too).
std::span<const uchar> MappedWhole(QFile& file, OwnPictureRead& read);

// What our readers of a file mapped whole share: the opaque picture of
// `width` x `height` pixels set aside, `decode(bytes, pixels, count)`
// writing its pixels from the first on and telling how many it wrote,
// and the rest made white (the file then damaged).
template <class Decode>
OwnPictureRead ReadMappedPixels(const QString& path, int width, int height, Decode&& decode) {
    OwnPictureRead read;
    QFile file(path);
    const std::span<const uchar> bytes = MappedWhole(file, read);
    if (bytes.empty()) return read;
    const qint64 count = qint64(width) * height;
    uint32_t* pixels = PixelMemory(count);
    const qint64 filled = decode(bytes, pixels, count);
    read.damaged = filled < count;
    std::fill(pixels + filled, pixels + count, 0xFFFFFFFFu);
    read.image = PictureOf(pixels, width, height, QImage::Format_RGB32);
    return read;
}

// Reads the picture of a file that one of our readers reads, with the
// reader `choice` names (ChooseReader); an error for any other file.
// Throws std::bad_alloc when there is no memory for the picture.
OwnPictureRead ReadOwnPicture(const QString& path, const FileLayout& layout, const ReaderChoice& choice, int maxSide);
// The same, with the reader chosen for `layout`.
OwnPictureRead ReadOwnPicture(const QString& path, const FileLayout& layout, int maxSide = 32000);

}  // namespace pq
