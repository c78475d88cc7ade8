#include "gel/engine/box_pass.h"

#include <algorithm>
#include <chrono>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pq {

bool BoxOutsideImage(const GelBox& box, int32_t imageWidth, int32_t imageDepth) {
    return box.left < 0 || box.top < 0 || box.right >= imageWidth || box.bottom >= imageDepth;
}

uint64_t SumOf(const uint8_t* values, int32_t count) {
    uint64_t total = 0;
    int32_t i = 0;
#ifdef __SSE2__
    __m128i sums = _mm_setzero_si128();  // two 64-bit sums
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(v, _mm_setzero_si128()));
    }
    alignas(16) uint64_t halves[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(halves), sums);
    total = halves[0] + halves[1];
#endif
    for (; i < count; ++i) total += values[i];
    return total;
}

SumAndLargest SumAndLargestOf(const uint8_t* values, int32_t count) {
    SumAndLargest result;
    int32_t i = 0;
#ifdef __SSE2__
    __m128i sums = _mm_setzero_si128(), most = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(v, _mm_setzero_si128()));
        most = _mm_max_epu8(most, v);
    }
    alignas(16) uint64_t halves[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(halves), sums);
    result.sum = halves[0] + halves[1];
    alignas(16) uint8_t lanes[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), most);
    for (uint8_t lane : lanes) result.largest = std::max(result.largest, lane);
#endif
    for (; i < count; ++i) {
        result.sum += values[i];
        result.largest = std::max(result.largest, values[i]);
    }
    return result;
}

BoxPassResult BoxPass(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, const BoxPassHooks& hooks,
                      const std::function<void(int32_t y, const uint8_t* values)>& consume) {
    BoxPassResult result;
    const int32_t columns = box.width() + 1, rows = box.height() + 1;
    if (columns <= 0 || rows <= 0) {
        result.complete = true;
        return result;
    }
    const int32_t tileColumns = std::max(1, hooks.tileWidth - 1), tileRows = std::max(1, hooks.tileHeight - 1);
    bool checking = hooks.saturation != nullptr;
    // One band of tile rows is kept while the saturation check runs.
    std::vector<uint8_t> band(static_cast<size_t>(columns) * (checking ? std::min(rows, tileRows) : 0));
    std::vector<uint8_t> line(static_cast<size_t>(columns));
    const auto checkBand = [&](int32_t bandRows) {
        if (!checking) return;
        for (int32_t c0 = 0; c0 < columns && checking; c0 += tileColumns) {
            const int32_t span = std::min(tileColumns, columns - c0);
            for (int32_t r = 0; r < bandRows; ++r) {
                const uint8_t* values = band.data() + static_cast<size_t>(r) * columns + c0;
                const int32_t at = hooks.saturation->feed(values, span, hooks.saturationThreshold);
                if (at >= 0) {
                    checking = false;
                    if (hooks.saturated) hooks.saturated(hooks.saturationThreshold, values[at]);
                    break;
                }
            }
        }
    };
    using Clock = std::chrono::steady_clock;
    auto lastYield = Clock::now();
    const auto yieldAfter = std::chrono::duration<double, std::milli>(hooks.yieldMs);
    int32_t bandRow = 0;
    constexpr int64_t kClockPixels = 1 << 16;
    int64_t pixelsSinceClock = 0;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t y = box.top + r;
        uint8_t* checked = band.data() + static_cast<size_t>(bandRow) * columns;
        const bool apart = checking && hooks.saturationKernel != nullptr;
        uint8_t* values = checking && !apart ? checked : line.data();
        if (kernel.row(picture, y, box.left, columns, values)) result.highDensity = true;
        if (apart) hooks.saturationKernel->row(picture, y, box.left, columns, checked);
        consume(y, values);
        if (checking && ++bandRow == tileRows) {
            checkBand(bandRow);
            bandRow = 0;
        }
        // The clock is read about every 64K pixels, not every row.
        pixelsSinceClock += columns;
        if (hooks.yield && (hooks.yieldMs <= 0 || pixelsSinceClock >= kClockPixels)) {
            pixelsSinceClock = 0;
            if (Clock::now() - lastYield >= yieldAfter) {
                if (!hooks.yield(r + 1, rows)) {
                    checkBand(bandRow);
                    return result;
                }
                lastYield = Clock::now();
            }
        }
    }
    checkBand(bandRow);
    result.complete = true;
    return result;
}

}  // namespace pq
