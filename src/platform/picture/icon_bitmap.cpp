#include "platform/picture/icon_bitmap.h"

#include "platform/picture/pixel_memory.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace pq {

OwnPictureRead ReadIconBitmap(const QString& path, const FileLayout& layout) {
    OwnPictureRead read;
    QFile file(path);
    const qint64 at = layout.iconBitmapAt;
    const qint64 end = std::min(layout.iconBitmapEnd, file.open(QIODevice::ReadOnly) ? file.size() : 0);
    const uchar* bytes = at >= 0 && end - at >= 40 ? file.map(at, end - at) : nullptr;
    if (bytes == nullptr) {
        read.error = QStringLiteral("The image file could not be read: %1").arg(file.errorString());
        return read;
    }
    const qint64 size = end - at;
    const qint64 headerSize = qFromLittleEndian<quint32>(bytes);
    const int width = layout.extent.width(), height = layout.extent.height();
    const qint64 rowBytes = qint64(width) * 4;
    const qint64 maskRowBytes = (qint64(width) + 31) / 32 * 4;
    const qint64 data = std::min(size, headerSize);
    const qint64 rows = std::min<qint64>(height, (size - data) / rowBytes);
    const qint64 maskAt = data + qint64(height) * rowBytes;
    const qint64 maskRows = maskAt < size ? std::min<qint64>(height, (size - maskAt) / maskRowBytes) : 0;

    uint32_t* pixels = PixelMemory(qint64(width) * height);
    bool alphaUsed = false;
    // Rows from the bottom up; the colour's bytes blue, green, red, alpha.
    for (qint64 r = 0; r < rows; ++r) {
        const uchar* from = bytes + data + r * rowBytes;
        uint32_t* to = pixels + (height - 1 - r) * qint64(width);
        for (int x = 0; x < width; ++x) {
            to[x] = qFromLittleEndian<quint32>(from + 4 * x);
            alphaUsed = alphaUsed || to[x] >= 0x01000000u;
        }
    }
    if (!alphaUsed) {
        // The mask tells what is clear; where it is missing, opaque.
        for (qint64 r = 0; r < rows; ++r) {
            const uchar* mask = r < maskRows ? bytes + maskAt + r * maskRowBytes : nullptr;
            uint32_t* to = pixels + (height - 1 - r) * qint64(width);
            for (int x = 0; x < width; ++x) {
                const bool clear = mask != nullptr && (mask[x / 8] & (0x80 >> (x % 8))) != 0;
                to[x] = clear ? to[x] & 0xFFFFFFu : to[x] | 0xFF000000u;
            }
        }
    }
    // What the data does not reach is white.
    read.damaged = rows < height;
    std::fill_n(pixels, (height - rows) * qint64(width), 0xFFFFFFFFu);
    read.image = PictureOf(pixels, width, height, QImage::Format_ARGB32);
    return read;
}

}  // namespace pq
