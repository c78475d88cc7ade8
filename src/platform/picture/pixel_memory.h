// The memory our own readers decode their pictures' 32-bit pixels into.
#pragma once

#include <QImage>

#include <cstdint>

namespace pq {

// Memory for `count` 32-bit pixels, not cleared; throws std::bad_alloc
// where there is none. The picture made of it by PictureOf frees it.
uint32_t* PixelMemory(qint64 count);
QImage PictureOf(uint32_t* pixels, int width, int height, QImage::Format format);

// A picture of `size` and `format` whose bytes are all 0, in memory the
// system maps only as it is written (calloc's large blocks are fresh
// pages): a reader that gives up after its first rows costs those rows,
// not the picture. Throws std::bad_alloc where there is no memory for it.
QImage ZeroedPicture(QSize size, QImage::Format format);

}  // namespace pq
