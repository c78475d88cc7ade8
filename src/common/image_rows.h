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
    const uint8_t* bits = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;

    // Row y (0 <= y < height) as pixel words.
    const uint32_t* row(int y) const {
        return reinterpret_cast<const uint32_t*>(bits + static_cast<qsizetype>(y) * stride);
    }
    // 0xRRGGBB of one pixel; (x, y) must lie inside the image.
    uint32_t rgb(int x, int y) const { return row(y)[x] & 0xFFFFFFu; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool isNull() const { return bits == nullptr || width <= 0 || height <= 0; }
};

// The rows of any picture type that offers scanLine(y), width(), height()
// and its image's bytesPerLine(); keeps this header free of that type.
template <class PictureType>
ImageRows RowsOf(const PictureType& picture) {
    ImageRows rows;
    if (picture.width() <= 0 || picture.height() <= 0) return rows;
    rows.bits = reinterpret_cast<const uint8_t*>(picture.scanLine(0));
    rows.stride = picture.image().bytesPerLine();
    rows.width = picture.width();
    rows.height = picture.height();
    return rows;
}

}  // namespace pq
