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

// One field of a pixel word: its mask's place and the 8-bit level of each
// of its values, round(k * 255 / top) (halves up), already at the field's
// place in the 32-bit pixel (`to`: 16 red, 8 green, 0 blue, 24 alpha). A
// table up to 16 bits; wider fields work each level out.
class BmpField {
public:
    // A missing field is a table of one level, 0, so that every field of
    // up to 16 bits reads through its table.
    BmpField(quint32 mask, int to) : mask_(mask), to_(to) {
        if (mask == 0) {
            levels_.assign(1, 0);
            return;
        }
        shift_ = std::countr_zero(mask);
        top_ = mask >> shift_;
        if (top_ <= 0xFFFFu) {
            levels_.resize(size_t(top_) + 1);
            for (quint32 k = 0; k <= top_; ++k) levels_[k] = Level(k) << to_;
        }
    }
    bool present() const { return mask_ != 0; }
    bool tabled() const { return !levels_.empty(); }
    // The field's level of `word` at its place; 0 for no field.
    uint32_t level(quint32 word) const {
        const quint32 k = (word & mask_) >> shift_;
        return levels_.empty() ? Level(k) << to_ : levels_[k];
    }
    // The same, for a field known to hold a table.
    uint32_t tabledLevel(quint32 word) const { return levels_[(word & mask_) >> shift_]; }

private:
    uint32_t Level(quint32 k) const { return uint32_t((quint64(k) * 510 + top_) / (quint64(top_) * 2)); }
    quint32 mask_ = 0;
    int to_ = 0;
    int shift_ = 0;
    quint32 top_ = 1;
    std::vector<uint32_t> levels_;
};

// The stored rows `rows` of `bytes`, `kBytes` bytes a pixel, into their
// 32-bit pixels (an alpha field where `kAlpha`, opaque otherwise), each
// field through its table where `kTabled` (every field of up to 16 bits:
// the loop then holds no test a pixel but the data's own), worked out as
// it comes otherwise; the levels of alpha that occur, or'ed together.
template <int kBytes, bool kAlpha, bool kTabled>
uint32_t ReadFieldRows(const uchar* bytes, qint64 rowBytes, qint64 rows, int width, int height, bool fromTop,
                       const std::array<BmpField, 4>& fields, uint32_t* pixels) {
    const auto level = [&](int f, quint32 word) {
        if constexpr (kTabled) {
            return fields[f].tabledLevel(word);
        } else {
            return fields[f].level(word);
        }
    };
    uint32_t alphas = 0;
    for (qint64 r = 0; r < rows; ++r) {
        const uchar* from = bytes + r * rowBytes;
        uint32_t* to = pixels + (fromTop ? r : height - 1 - r) * qint64(width);
        for (int x = 0; x < width; ++x, from += kBytes) {
            const quint32 word = kBytes == 4 ? qFromLittleEndian<quint32>(from) : qFromLittleEndian<quint16>(from);
            uint32_t p = level(0, word) | level(1, word) | level(2, word);
            if constexpr (kAlpha) {
                const uint32_t a = level(3, word);
                alphas |= a;
                p |= a;
            } else {
                p |= 0xFF000000u;
            }
            to[x] = p;
        }
    }
    return alphas;
}

// `ReadFieldRows` for pixels of `pixelBytes` (2 or 4), with or without alpha.
template <bool kTabled>
uint32_t ReadFieldRowsOf(int pixelBytes, bool alpha, const uchar* bytes, qint64 rowBytes, qint64 rows, int width, int height,
                         bool fromTop, const std::array<BmpField, 4>& fields, uint32_t* pixels) {
    if (pixelBytes == 4)
        return alpha ? ReadFieldRows<4, true, kTabled>(bytes, rowBytes, rows, width, height, fromTop, fields, pixels)
                     : ReadFieldRows<4, false, kTabled>(bytes, rowBytes, rows, width, height, fromTop, fields, pixels);
    return alpha ? ReadFieldRows<2, true, kTabled>(bytes, rowBytes, rows, width, height, fromTop, fields, pixels)
                 : ReadFieldRows<2, false, kTabled>(bytes, rowBytes, rows, width, height, fromTop, fields, pixels);
}

}  // namespace

OwnPictureRead ReadBmpFields(const QString& path, const FileLayout& layout) {
    OwnPictureRead read;
    const BitmapRows& stored = *layout.bitmap;
    QFile file(path);
    const qint64 size = file.open(QIODevice::ReadOnly) ? std::min(file.size(), stored.end) : 0;
    const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
    if (bytes == nullptr) {
        read.error = ImageReadFault(file.errorString());
        return read;
    }
    const qint64 offset = stored.at;
    const bool fromTop = stored.fromTop;
    const int width = layout.extent.width(), height = layout.extent.height();
    const std::array<BmpField, 4> fields{BmpField(stored.masks[0], 16), BmpField(stored.masks[1], 8),
                                         BmpField(stored.masks[2], 0), BmpField(stored.masks[3], 24)};
    const int pixelBytes = stored.bits / 8;
    const qint64 rowBytes = stored.rowBytes;
    const qint64 rows = offset < size ? std::min<qint64>(height, (size - offset) / rowBytes) : 0;
    const bool alpha = fields[3].present();

    uint32_t* pixels = PixelMemory(qint64(width) * height);
    const bool tabled = std::all_of(fields.begin(), fields.end(), [](const BmpField& f) { return f.tabled(); });
    const uchar* data = bytes + offset;
    const uint32_t alphas =
        tabled ? ReadFieldRowsOf<true>(pixelBytes, alpha, data, rowBytes, rows, width, height, fromTop, fields, pixels)
               : ReadFieldRowsOf<false>(pixelBytes, alpha, data, rowBytes, rows, width, height, fromTop, fields, pixels);
    // An alpha that is 0 everywhere was never set: the picture is opaque.
    const bool transparent = alpha && alphas != 0;
    if (alpha && !transparent)
        for (qint64 i = 0, n = rows * width; i < n; ++i) pixels[(fromTop ? 0 : (height - rows) * qint64(width)) + i] |= 0xFF000000u;
    // What the data does not reach is white.
    read.damaged = rows < height;
    std::fill_n(pixels + (fromTop ? rows * qint64(width) : 0), (height - rows) * qint64(width), 0xFFFFFFFFu);
    read.image = PictureOf(pixels, width, height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return read;
}

}  // namespace pq
