#include "platform/picture/pixel_memory.h"

#include <QFile>

#include <cstdlib>
#include <new>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace pq {

namespace {

#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
constexpr uintptr_t kLargePage = uintptr_t{2} << 20;

// The bytes the kernel holds free in blocks of a large page or more
// (/proc/buddyinfo: for each zone, the free blocks of 2^k pages of 4 KB, k
// from 0 on); -1 where it does not tell.
qint64 FreeLargePageBytes() {
    QFile buddies(QStringLiteral("/proc/buddyinfo"));
    if (!buddies.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    qint64 free = 0;
    for (QByteArray line = buddies.readLine(); !line.isEmpty(); line = buddies.readLine()) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // "Node 0, zone Normal" and then the counts.
        for (qsizetype k = 9; k + 4 < fields.size(); ++k) free += fields[k + 4].toLongLong() * (qint64{4096} << k);
    }
    return free;
}
#endif

}  // namespace

// A large picture's memory is asked for in the system's large pages where
// the kernel has them free: touched 4 KB at a time, the pages of a picture
// of some hundred MB cost as much as decoding it (an 8000 x 8000 float or
// planar TIFF opens in about half the time with them). Where free blocks
// that large are lacking the kernel would compact memory to make them at
// every touch, at a cost far beyond what they save: there the hint is not
// given.
uint32_t* PixelMemory(qint64 count) {
    const size_t bytes = size_t(count) * 4;
    auto* pixels = static_cast<uint32_t*>(std::malloc(bytes));
    if (pixels == nullptr) throw std::bad_alloc();
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    const uintptr_t from = (reinterpret_cast<uintptr_t>(pixels) + kLargePage - 1) / kLargePage * kLargePage;
    const uintptr_t to = (reinterpret_cast<uintptr_t>(pixels) + bytes) / kLargePage * kLargePage;
    if (to - from >= 16 * kLargePage && FreeLargePageBytes() >= qint64(to - from) * 2)
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);  // a hint only
#endif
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
