// A plain view of an image's pixel rows: what a pixel engine needs to read
// an image and nothing of the window system's picture type. The pixels are
// 32-bit 0xAARRGGBB words; `stride` is the number of bytes from the start of
// one row to the start of the next. The view owns nothing: the image it was
// taken from must outlive it.
#pragma once

#include <QtGlobal>

#include <cstdint>

namespace pq {

struct ImageRows {
    // What the colours of a palette image's pixels are (None: no palette),
    // in the order of the picture type's own palette answer.
    enum class Palette : uint8_t { None, Grey, Colour };

    const uint8_t* bits = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;
    Palette palette = Palette::None;

    ImageRows() = default;
    ImageRows(const uint8_t* rowBits, qsizetype rowStride, int rowWidth, int rowHeight)
        : bits(rowBits), stride(rowStride), width(rowWidth), height(rowHeight) {}
    // The rows of any picture type that offers scanLine(y), width(), height()
    // and its image's bytesPerLine(); implicit, so that a window hands its
    // picture to an engine as it is, and this header needs no such type.
    template <class PictureType>
        requires requires(const PictureType& p) {
            p.scanLine(0);
            p.width();
            p.height();
            p.image().bytesPerLine();
        }
    ImageRows(const PictureType& picture) {  // NOLINT(google-explicit-constructor)
        if (picture.width() <= 0 || picture.height() <= 0) return;
        bits = reinterpret_cast<const uint8_t*>(picture.scanLine(0));
        stride = picture.image().bytesPerLine();
        width = picture.width();
        height = picture.height();
        if constexpr (requires { picture.palette(); }) palette = static_cast<Palette>(picture.palette());
    }

    // Row y (0 <= y < height) as pixel words.
    const uint32_t* row(int y) const {
        return reinterpret_cast<const uint32_t*>(bits + static_cast<qsizetype>(y) * stride);
    }
    // 0xRRGGBB of one pixel; (x, y) must lie inside the image.
    uint32_t rgb(int x, int y) const { return row(y)[x] & 0xFFFFFFu; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool isNull() const { return bits == nullptr || width <= 0 || height <= 0; }
};

}  // namespace pq
