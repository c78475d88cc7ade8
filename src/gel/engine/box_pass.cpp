/*
 * Reads all pixels of a box through a kernel and hands them to a consumer row by row, top to
 * bottom. BoxPass picks the route: tile by tile when the caller wants to hear of each tile,
 * otherwise whole rows with a timed yield. Both routes can feed a saturation check on the side,
 * which wants its values in tile order and therefore needs a band of rows buffered. Either route
 * can be stopped by its hook, and then the result stays incomplete and boxRead is not called.
 */
#include "gel/engine/box_pass.h"

#include "gel/engine/zoom_box.h"

#include <algorithm>
#include <chrono>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pq {

// Right and bottom belong to the box, so in an image 100 wide the largest allowed right is 99.
bool BoxOutsideImage(const GelBox& box, int32_t imageWidth, int32_t imageDepth) {
    return box.left < 0 || box.top < 0 || box.right >= imageWidth || box.bottom >= imageDepth;
}

// Sums 16 bytes at a time where SSE2 is there and the rest singly: 35 values are two blocks and a
// tail of three. Without SSE2 the tail loop does all of it. The pointer needs no alignment.
uint64_t SumOf(const uint8_t* values, int32_t count) {
    uint64_t total = 0;
    int32_t i = 0;
#ifdef __SSE2__
    __m128i sums = _mm_setzero_si128();  // two 64-bit sums
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + i));
        // The sum of absolute differences from zero is the plain sum of each 8 bytes, already
        // widened, so the byte values cannot overflow.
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
    // The 16 lane maxima must be folded into one before the tail loop goes on comparing with it.
    for (uint8_t lane : lanes) result.largest = std::max(result.largest, lane);
#endif
    for (; i < count; ++i) {
        result.sum += values[i];
        result.largest = std::max(result.largest, values[i]);
    }
    return result;
}

namespace {

// The saturation check over the rows of one band of tiles: tile by tile,
// each tile's rows top to bottom, for the first `columnsRead` columns.
class BandCheck {
public:
    // Keeps a reference to the hooks, which must outlive the check. Without a saturation hook it
    // is off from the start.
    BandCheck(const BoxPassHooks& hooks, int32_t columns, int32_t tileColumns)
        : hooks_(hooks), columns_(columns), tileColumns_(tileColumns), checking_(hooks.saturation != nullptr) {}
    bool on() const { return checking_; }
    // The band is stored row by row with a stride of `columns_`, even when only the first
    // `columnsRead` columns are filled. With 10 columns and tiles of 4 the spans are 4, 4 and 2.
    void operator()(const uint8_t* band, int32_t bandRows, int32_t columnsRead) {
        for (int32_t c0 = 0; c0 < columnsRead && checking_; c0 += tileColumns_) {
            const int32_t span = std::min(tileColumns_, columnsRead - c0);
            for (int32_t r = 0; r < bandRows; ++r) {
                const uint8_t* values = band + static_cast<size_t>(r) * columns_ + c0;
                const int32_t at = hooks_.saturation->feed(values, span, hooks_.saturationThreshold);
                // A result of 0 or more is the place of the hit within the span. The first hit
                // switches the check off for the rest of the box, so `saturated` is called at most
                // once.
                if (at >= 0) {
                    checking_ = false;
                    if (hooks_.saturated) hooks_.saturated(hooks_.saturationThreshold, values[at]);
                    break;
                }
            }
        }
    }

private:
    const BoxPassHooks& hooks_;
    int32_t columns_, tileColumns_;
    bool checking_;
};

// The paging loop: each band of tile rows read tile after tile as the zoom
// box pages through them, then handed on row by row.
BoxPassResult ReadTileByTile(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, const BoxPassHooks& hooks,
                        const std::function<void(int32_t y, const uint8_t* values)>& consume) {
    BoxPassResult result;
    const int32_t columns = box.width() + 1, rows = box.height() + 1;
    const int32_t tileColumns = TileStep(hooks.tileWidth), tileRows = TileStep(hooks.tileHeight);
    BandCheck check(hooks, columns, tileColumns);
    // With a separate saturation kernel the pixels are read twice: `band` for the consumer,
    // `asRead` for the check. Each reading carries its own last colour so that neither disturbs
    // the other.
    const bool apart = check.on() && hooks.saturationKernel != nullptr;
    const size_t bandSize = static_cast<size_t>(columns) * std::min(rows, tileRows);
    std::vector<uint8_t> band(bandSize), asRead(apart ? bandSize : 0);
    uint32_t last = hooks.colourBefore, lastAsRead = hooks.colourBefore;
    for (int32_t r0 = 0; r0 < rows; r0 += tileRows) {
        const int32_t bandRows = std::min(tileRows, rows - r0);
        for (int32_t c0 = 0; c0 < columns; c0 += tileColumns) {
            if (!hooks.tileBegins(box.left + c0, box.top + r0)) {
                // On a stop only the tiles read so far, columns 0 to c0 - 1, are checked. This
                // band never reaches the consumer, though earlier bands already have.
                check(apart ? asRead.data() : band.data(), bandRows, c0);
                return result;
            }
            const int32_t span = std::min(tileColumns, columns - c0);
            for (int32_t r = 0; r < bandRows; ++r) {
                const size_t at = static_cast<size_t>(r) * columns + c0;
                const int32_t y = box.top + r0 + r, x = box.left + c0;
                if (kernel.rowKeeping(picture, y, x, span, band.data() + at, last)) result.highDensity = true;
                if (apart) hooks.saturationKernel->rowKeeping(picture, y, x, span, asRead.data() + at, lastAsRead);
            }
        }
        check(apart ? asRead.data() : band.data(), bandRows, columns);
        // Rows can be handed on only now, because a row is whole only after the last tile of the
        // band.
        for (int32_t r = 0; r < bandRows; ++r) consume(box.top + r0 + r, band.data() + static_cast<size_t>(r) * columns);
    }
    result.complete = true;
    if (hooks.boxRead) hooks.boxRead();
    return result;
}

// The row loop: every row read whole and handed on, the window let breathe
// on a clock between rows.
BoxPassResult ReadRowByRow(const ImageRows& picture, const GelKernel& kernel, const GelBox& box,
                           const BoxPassHooks& hooks,
                           const std::function<void(int32_t y, const uint8_t* values)>& consume) {
    BoxPassResult result;
    const int32_t columns = box.width() + 1, rows = box.height() + 1;
    const int32_t tileColumns = std::max(1, hooks.tileWidth - 1), tileRows = std::max(1, hooks.tileHeight - 1);
    BandCheck check(hooks, columns, tileColumns);
    const bool checking = check.on();
    // One band of tile rows is kept while the saturation check runs.
    std::vector<uint8_t> band(static_cast<size_t>(columns) * (checking ? std::min(rows, tileRows) : 0));
    std::vector<uint8_t> line(static_cast<size_t>(columns));
    const auto checkBand = [&](int32_t bandRows) {
        if (check.on()) check(band.data(), bandRows, columns);
    };
    using Clock = std::chrono::steady_clock;
    auto lastYield = Clock::now();
    const auto yieldAfter = std::chrono::duration<double, std::milli>(hooks.yieldMs);
    int32_t bandRow = 0;
    constexpr int64_t kClockPixels = 1 << 16;
    int64_t pixelsSinceClock = 0;
    uint32_t last = hooks.colourBefore, lastAsRead = hooks.colourBefore;
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t y = box.top + r;
        uint8_t* checked = band.data() + static_cast<size_t>(bandRow) * columns;
        // Asked anew for each row, since a hit in the last band turns the check off; later rows
        // then go to `line` alone.
        const bool on = check.on();
        const bool apart = on && hooks.saturationKernel != nullptr;
        // With one kernel for both purposes the row is read straight into the band, which spares a
        // copy. The consumer must use the values during the call, as the buffer is written again
        // later.
        uint8_t* values = on && !apart ? checked : line.data();
        if (kernel.rowKeeping(picture, y, box.left, columns, values, last)) result.highDensity = true;
        if (apart) hooks.saturationKernel->rowKeeping(picture, y, box.left, columns, checked, lastAsRead);
        consume(y, values);
        // With 10 rows and tiles of 4 the check runs after rows 4 and 8; the last two wait for the
        // call after the loop.
        if (on && ++bandRow == tileRows) {
            checkBand(bandRow);
            bandRow = 0;
        }
        // The clock is read about every 64K pixels, not every row.
        pixelsSinceClock += columns;
        // At 1000 columns the clock is first looked at after 66 rows (66000 of 65536 pixels). With
        // yieldMs of 0 or less it is looked at after every row, and each row yields.
        if (hooks.yield && (hooks.yieldMs <= 0 || pixelsSinceClock >= kClockPixels)) {
            pixelsSinceClock = 0;
            if (Clock::now() - lastYield >= yieldAfter) {
                if (!hooks.yield(r + 1, rows)) {
                    // The rows of the unfinished band were already consumed, so they are still
                    // checked before leaving. A stop after the very last row also leaves the
                    // result incomplete.
                    checkBand(bandRow);
                    return result;
                }
                // Taken after the hook returns, so the time spent in it does not count towards the
                // next wait.
                lastYield = Clock::now();
            }
        }
    }
    checkBand(bandRow);
    result.complete = true;
    if (hooks.boxRead) hooks.boxRead();
    return result;
}

}  // namespace

// A width of 0 is still one column, so only a negative width or height makes the box empty. An
// empty box counts as completely read: boxRead is called, the consumer is not.
BoxPassResult BoxPass(const ImageRows& picture, const GelKernel& kernel, const GelBox& box, const BoxPassHooks& hooks,
                      const std::function<void(int32_t y, const uint8_t* values)>& consume) {
    BoxPassResult result;
    const int32_t columns = box.width() + 1, rows = box.height() + 1;
    if (columns <= 0 || rows <= 0) {
        result.complete = true;
        if (hooks.boxRead) hooks.boxRead();
        return result;
    }
    if (hooks.tileBegins) return ReadTileByTile(picture, kernel, box, hooks, consume);
    return ReadRowByRow(picture, kernel, box, hooks, consume);
}

}  // namespace pq
