/*
 * Carries positions between image and window pixels and builds the stretched picture. The
 * conversions scale by the ratio of the two sizes, shift by a rounding offset and end in
 * WholePixels; the X and Y forms take sizes and offsets from the shared globals at each call.
 * Stretching first works out the source span of each target column and row, then sums and averages
 * over them.
 */
#include "digitizer/engine/image_view.h"

#include "common/globals_digitizer.h"
#include "common/globals_main.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pq {

namespace {

// Just under a half, so nearest rounding acts almost as rounding up (or down when negative): 5.5 +
// 0.49999 gives 6, while an exact 5 stays 5.
constexpr float kOffset = 0.49999f;

}  // namespace

int32_t WholePixels(double v) {
    // Catches infinities as well as NaN, so a division by a zero size in the conversions below
    // yields 0. The clamp then keeps finite values within int32_t.
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::lround(std::clamp(v, -2147483648.0, 2147483647.0)));
}

float RoundingOffsetX(int32_t areaWidth, int32_t imageWidth) { return areaWidth < imageWidth ? kOffset : -kOffset; }

float RoundingOffsetY(int32_t areaHeight, int32_t imageHeight) {
    return areaHeight < imageHeight ? -kOffset : kOffset;
}

int32_t ImageToWindow(double p, int32_t imageSize, int32_t areaSize, float offset) {
    return WholePixels(p / imageSize * areaSize + static_cast<double>(offset));
}

int32_t WindowToImage(double p, int32_t imageSize, int32_t areaSize, float offset) {
    return WholePixels((p - static_cast<double>(offset)) / areaSize * imageSize);
}

int32_t ImageLengthToWindow(double d, int32_t imageSize, int32_t areaSize) {
    // Halves go upwards here, unlike in WholePixels: -2.5 becomes -2, not -3.
    return static_cast<int32_t>(std::floor(d / imageSize * areaSize + 0.5));
}

int32_t ImageToWindowX(double x) { return ImageToWindow(x, iWidth, SSX, CXF); }
int32_t ImageToWindowY(double y) { return ImageToWindow(y, iDepth, SSY, CYF); }
int32_t WindowToImageX(double x) { return WindowToImage(x, iWidth, SSX, CXF); }
int32_t WindowToImageY(double y) { return WindowToImage(y, iDepth, SSY, CYF); }

namespace {

// The source span [first, last) that each target pixel shows along one axis:
// the pixels it covers when the axis is shrunk, the one under its centre
// when it is enlarged.
struct Spans {
    std::vector<int> first, last;
};

Spans SpansOf(int source, int target) {
    Spans s{std::vector<int>(static_cast<size_t>(target)), std::vector<int>(static_cast<size_t>(target))};
    for (int t = 0; t < target; ++t) {
        int a = 0, b = 0;
        if (source > target) {
            a = static_cast<int>(static_cast<long long>(t) * source / target);
            // Spans adjoin without gap or overlap: 10 source pixels on 4 targets give 0-2, 2-5,
            // 5-7 and 7-10, ends excluded. The 64-bit product keeps large sizes from overflowing.
            b = std::max(a + 1, static_cast<int>(static_cast<long long>(t + 1) * source / target));
        } else {
            a = static_cast<int>((2LL * t + 1) * source / (2LL * target));
            b = a + 1;
        }
        s.first[static_cast<size_t>(t)] = a;
        s.last[static_cast<size_t>(t)] = b;
    }
    return s;
}

}  // namespace

QImage StretchPicture(const ImageRows& source, QSize size) {
    if (source.isNull() || size.isEmpty()) return {};
    QImage target(size, QImage::Format_RGB32);
    if (target.isNull()) return {};
    const int tw = size.width(), th = size.height();
    const Spans columns = SpansOf(source.width, tw);
    const Spans rows = SpansOf(source.height, th);
    // A shrunk axis averages the pixels each target pixel covers, so thin
    // lines stay visible; the source is read row after row, once.
    std::vector<uint64_t> red(static_cast<size_t>(tw)), green(red), blue(red);
    for (int ty = 0; ty < th; ++ty) {
        // The sums belong to one target row and must start again from zero.
        std::fill(red.begin(), red.end(), 0);
        std::fill(green.begin(), green.end(), 0);
        std::fill(blue.begin(), blue.end(), 0);
        const int r0 = rows.first[static_cast<size_t>(ty)], r1 = rows.last[static_cast<size_t>(ty)];
        for (int sy = r0; sy < r1; ++sy) {
            const uint32_t* from = source.row(sy);
            for (size_t tx = 0; tx < static_cast<size_t>(tw); ++tx) {
                uint64_t r = 0, g = 0, b = 0;
                for (int sx = columns.first[tx]; sx < columns.last[tx]; ++sx) {
                    const uint32_t p = from[sx];
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                }
                red[tx] += r;
                green[tx] += g;
                blue[tx] += b;
            }
        }
        auto* to = reinterpret_cast<uint32_t*>(target.scanLine(ty));
        for (size_t tx = 0; tx < static_cast<size_t>(tw); ++tx) {
            // The spans hold at least one pixel, so n is never 0. Adding n / 2 rounds to nearest:
            // 0 and 255 average to 128.
            const uint64_t n = static_cast<uint64_t>(r1 - r0) * static_cast<uint64_t>(columns.last[tx] - columns.first[tx]);
            to[tx] = 0xFF000000u | static_cast<uint32_t>((red[tx] + n / 2) / n) << 16 |
                     static_cast<uint32_t>((green[tx] + n / 2) / n) << 8 | static_cast<uint32_t>((blue[tx] + n / 2) / n);
        }
    }
    return target;
}

// Dropping the view makes the next view() call rebuild it; the rebuild count is kept.
void StretchedView::clear() {
    view_.reset();
    source_.reset();
    size_ = QSize();
}

}  // namespace pq
