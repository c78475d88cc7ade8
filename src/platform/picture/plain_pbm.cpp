#include "platform/picture/plain_pbm.h"

#include "platform/picture/pixel_memory.h"

#include <QFile>

#include <algorithm>

namespace pq {

OwnPictureRead ReadPlainPbm(const QString& path, const PnmHeader& h) {
    OwnPictureRead read;
    QFile file(path);
    const uchar* bytes = file.open(QIODevice::ReadOnly) && file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (bytes == nullptr) {
        read.error = QStringLiteral("The image file could not be read: %1").arg(file.errorString());
        return read;
    }
    const qint64 size = file.size();
    const int width = int(h.width), height = int(h.height);
    const qint64 count = qint64(width) * height;
    uint32_t* pixels = PixelMemory(count);
    qint64 filled = 0;
    PlainBits bits;
    bits.feed(reinterpret_cast<const char*>(bytes) + std::min(h.end, size), size - std::min(h.end, size), [&](bool black) {
        pixels[filled++] = black ? 0xFF000000u : 0xFFFFFFFFu;
        return filled < count;
    });
    read.damaged = filled < count;
    std::fill(pixels + filled, pixels + count, 0xFFFFFFFFu);
    read.palette = PaletteColours::Grey;
    read.image = PictureOf(pixels, width, height, QImage::Format_RGB32);
    return read;
}

}  // namespace pq
