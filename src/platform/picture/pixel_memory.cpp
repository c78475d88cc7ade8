#include "platform/picture/pixel_memory.h"

#include <cstdlib>
#include <new>

namespace pq {

// A large picture's memory in the system's usual pages, which the kernel
// maps as the reader writes them. Large pages were asked for here once:
// in a benchmark's loop, which opens the same picture again at once, they
// map faster, but on a machine that hands its free memory back to its host
// (a virtual machine's) a picture opened after a pause cost three to four
// times the system time in them (a 16000 x 16000 TIFF 3.5 s against 0.9 s,
// an 8000 x 8000 one 1 s against 0.25 s), more than its decoding.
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

QImage ZeroedPicture(QSize size, QImage::Format format) {
    const int bits = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype rowBytes = (qsizetype(size.width()) * bits + 31) / 32 * 4;
    void* bytes = size.isEmpty() ? nullptr : std::calloc(size_t(size.height()), size_t(rowBytes));
    if (bytes == nullptr) throw std::bad_alloc();
    QImage image(static_cast<uchar*>(bytes), size.width(), size.height(), rowBytes, format,
                 [](void* p) { std::free(p); }, bytes);
    if (image.isNull()) {
        std::free(bytes);
        throw std::bad_alloc();
    }
    return image;
}

}  // namespace pq
