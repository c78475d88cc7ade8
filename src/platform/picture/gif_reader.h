// Our reader of GIF files: the first picture's LZW codes decoded once,
// straight into the 32-bit picture of its screen (interlaced rows in their
// places, the picture's own colours or the screen's, the index that stands
// for clear over white, the screen around the picture in its background
// colour, white around a picture of its own colours), white where no code
// reaches. The structure walk (walk_gif.cpp) read the file's blocks and
// counted the codes as far as the picture needs to open; the reader
// decodes them all and tells where they end.
#pragma once

#include "platform/picture/layout.h"
#include "platform/picture/own_readers.h"

#include <QString>

#include <span>
#include <vector>

namespace pq {

// The picture of the GIF file at `path` whose first picture the walk read
// as `gif`; `cut`: the file ends before that picture's data does. Throws std::bad_alloc when there is no memory for the picture.
OwnPictureRead ReadGif(const QString& path, const GifFirstPicture& gif, bool cut);

// The colour depth a GIF is told as stored: its screen's colour table's
// (`storedDepth`, 0 where it has none), or that of 32-bit colour where its
// first picture has a clear index, of 24-bit colour otherwise.
int GifStoredDepth(const GifFirstPicture& gif, int storedDepth);

// The sub-blocks of a GIF picture's data from `at` on (the byte after its
// code size), up to the empty one that ends them or the file's end,
// gathered into one run of bytes, and 8 bytes of 0 past it, which a code's
// read may take but no code uses.
std::vector<uchar> GifDataOf(std::span<const uchar> file, qint64 at);

// The palette indices the LZW codes of a GIF picture's data (its
// sub-blocks' bytes gathered) of code size `codeSize` (1 to 11) decode to,
// at most `most` of them, by the decoding ReadGif runs: its fuzz target
// checks them against the walk's count.
std::vector<uchar> GifIndicesOf(std::span<const uchar> data, int codeSize, qint64 most);

}  // namespace pq
