#include "gel/engine/box_pass.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace pq {

bool BoxOutsideImage(const GelBox& box, int32_t imageWidth, int32_t imageDepth) {
    return box.left < 0 || box.top < 0 || box.right >= imageWidth || box.bottom >= imageDepth;
}

uint64_t SumOf(const uint8_t* values, int32_t count) {
    // Blocks of 32-bit sums vectorise well and cannot overflow.
    uint64_t total = 0;
    int32_t i = 0;
    while (i < count) {
        const int32_t end = std::min(count, i + (1 << 20));
        uint32_t block = 0;
        for (; i < end; ++i) block += values[i];
        total += block;
    }
    return total;
}

uint8_t LargestOf(const uint8_t* values, int32_t count) {
    uint8_t largest = 0;
    for (int32_t i = 0; i < count; ++i) largest = std::max(largest, values[i]);
    return largest;
}

BoxPassResult BoxPass(const Picture& picture, const GelKernel& kernel, const GelBox& box, BoxPassHooks& hooks,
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
    std::vector<uint8_t> band(static_cast<size_t>(columns) * (checking ? std::min(rows, tileRows) : 1));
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
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t y = box.top + r;
        uint8_t* values = checking ? band.data() + static_cast<size_t>(bandRow) * columns : line.data();
        if (kernel.row(picture, y, box.left, columns, values)) result.highDensity = true;
        consume(y, values);
        if (checking && ++bandRow == tileRows) {
            checkBand(bandRow);
            bandRow = 0;
        }
        if (hooks.yield && Clock::now() - lastYield >= yieldAfter) {
            if (!hooks.yield(r + 1, rows)) {
                checkBand(bandRow);
                return result;
            }
            lastYield = Clock::now();
        }
    }
    checkBand(bandRow);
    result.complete = true;
    return result;
}

}  // namespace pq
