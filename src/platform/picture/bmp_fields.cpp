#include "platform/picture/bmp_fields.h"

#include "platform/picture/pixel_memory.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

namespace pq {

namespace {

// One field of a pixel word: its mask's place, its bits and the 8-bit
// level of each of its values (a table up to 16 bits, worked out beyond).
class BmpField {
public:
    explicit BmpField(quint32 mask) : mask_(mask) {
        if (mask == 0) return;
        shift_ = std::countr_zero(mask);
        top_ = mask >> shift_;
        if (top_ <= 0xFFFFu) {
            levels_.resize(size_t(top_) + 1);
            for (quint32 k = 0; k <= top_; ++k) levels_[k] = Level(k);
        }
    }
    bool present() const { return mask_ != 0; }
    uint32_t level(quint32 word) const {
        const quint32 k = (word & mask_) >> shift_;
        return levels_.empty() ? Level(k) : levels_[k];
    }

private:
    // round(k * 255 / top), halves up.
    uint32_t Level(quint32 k) const { return uint32_t((quint64(k) * 510 + top_) / (quint64(top_) * 2)); }
    quint32 mask_ = 0;
    int shift_ = 0;
    quint32 top_ = 1;
    std::vector<uint8_t> levels_;
};

}  // namespace

OwnPictureRead ReadBmpFields(const QString& path, const FileLayout& layout) {
    OwnPictureRead read;
    const BitmapRows& stored = *layout.bitmap;
    QFile file(path);
    const qint64 size = file.open(QIODevice::ReadOnly) ? std::min(file.size(), stored.end) : 0;
    const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
    if (bytes == nullptr) {
        read.error = QStringLiteral("The image file could not be read: %1").arg(file.errorString());
        return read;
    }
    const qint64 offset = stored.at;
    const int bits = stored.bits;
    const bool fromTop = stored.fromTop;
    const int width = layout.extent.width(), height = layout.extent.height();
    std::array<BmpField, 4> fields{BmpField(stored.masks[0]), BmpField(stored.masks[1]), BmpField(stored.masks[2]),
                                   BmpField(stored.masks[3])};
    const int pixelBytes = bits / 8;
    const qint64 rowBytes = stored.rowBytes;
    const qint64 rows = offset < size ? std::min<qint64>(height, (size - offset) / rowBytes) : 0;
    const bool alpha = fields[3].present();

    uint32_t* pixels = PixelMemory(qint64(width) * height);
    bool alphaUsed = false;
    for (qint64 r = 0; r < rows; ++r) {
        const uchar* from = bytes + offset + r * rowBytes;
        uint32_t* to = pixels + (fromTop ? r : height - 1 - r) * qint64(width);
        for (int x = 0; x < width; ++x, from += pixelBytes) {
            const quint32 word = pixelBytes == 4 ? qFromLittleEndian<quint32>(from) : qFromLittleEndian<quint16>(from);
            const uint32_t a = alpha ? fields[3].level(word) : 255u;
            alphaUsed = alphaUsed || a != 0;
            to[x] = a << 24 | fields[0].level(word) << 16 | fields[1].level(word) << 8 | fields[2].level(word);
        }
    }
    // An alpha that is 0 everywhere was never set: the picture is opaque.
    const bool transparent = alpha && alphaUsed;
    if (alpha && !alphaUsed)
        for (qint64 i = 0, n = rows * width; i < n; ++i) pixels[(fromTop ? 0 : (height - rows) * qint64(width)) + i] |= 0xFF000000u;
    // What the data does not reach is white.
    read.damaged = rows < height;
    std::fill_n(pixels + (fromTop ? rows * qint64(width) : 0), (height - rows) * qint64(width), 0xFFFFFFFFu);
    read.image = PictureOf(pixels, width, height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return read;
}

}  // namespace pq
