#include "platform/picture/pixel_memory.h"

#include <cstdlib>
#include <new>

namespace pq {

uint32_t* PixelMemory(qint64 count) {
    auto* pixels = static_cast<uint32_t*>(std::malloc(size_t(count) * 4));
    if (pixels == nullptr) throw std::bad_alloc();
    return pixels;
}

// The picture of `pixels` (from PixelMemory), which it frees.
QImage PictureOf(uint32_t* pixels, int width, int height, QImage::Format format) {
    return QImage(reinterpret_cast<uchar*>(pixels), width, height, qsizetype(width) * 4, format,
                  [](void* p) { std::free(p); }, pixels);
}

}  // namespace pq
