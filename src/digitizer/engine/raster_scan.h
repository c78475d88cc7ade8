// The raster scan (family SM 3): the raster area swept column by column,
// every data pixel on the raster grid stored as a point ("Shapes/Drawings",
// SM2 7), or every symbol gathered and stored at its centre ("Symbols/
// Scatter Plot", SM2 8).
//
// The scan point is XA + TXA, YA + TYA as everywhere. The verdicts come from
// the picture as bits, worked out row by row for a group of columns and kept
// column by column, so that sweeping down the columns of a large picture
// reads it in rows, and runs of pixels are passed a word at a time.
#pragma once

#include "common/globals_digitizer.h"
#include "common/image_rows.h"
#include "digitizer/engine/pixel_test.h"
#include "digitizer/engine/trace_host.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pq {

// `moves` moves of `step` pixels each of the offset `offset` from the tile
// centre `centre`, each followed by the re-centring rule for one axis (an
// offset of `limit` or more folds into the centre). Returns whether any move
// folded; `lastFolded` tells whether the last one did.
bool AdvanceOffset(int32_t& centre, int32_t& offset, int32_t step, int64_t moves, int32_t limit, bool& lastFolded);

// The number of set bits; in plain arithmetic where the instruction set may
// lack a single instruction for it.
inline int32_t Ones(uint64_t v) {
#if defined(__POPCNT__) || !defined(__x86_64__)
    return __builtin_popcountll(v);
#else
    v -= (v >> 1) & 0x5555555555555555ULL;
    v = (v & 0x3333333333333333ULL) + ((v >> 2) & 0x3333333333333333ULL);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int32_t>((v * 0x0101010101010101ULL) >> 56);
#endif
}

// Data pixel verdicts of the rows top..bottom of any column. A pixel outside
// the picture takes the verdict of the pixel read before it, as the data
// pixel test does.
class ColumnVerdicts {
public:
    // Columns are worked out in groups whose bits take at most `groupBytes`
    // (whole rows of the area when they fit), at least 1024 columns.
    ColumnVerdicts(const ImageRows& picture, const DataPixelSettings& settings, int32_t top, int32_t bottom,
                   size_t groupBytes = size_t{16} << 20);

    bool at(int32_t x, int32_t y) {
        const int32_t r = y - top_;
        if (current_ == nullptr || x < current_->left || x >= current_->left + current_->columns || r < 0 ||
            r >= rows_)
            return slowAt(x, y);
        return last_ = bit(current_->bits.data() + static_cast<size_t>(x - current_->left) * words_, r);
    }
    // Of the positions y + step, y + 2 step, ... (`count` of them) in column
    // x: the number of the first that is data (1 for the first), 0 for none.
    int32_t firstData(int32_t x, int32_t y, int32_t step, int32_t count);
    // How many of those positions are data before the first that is not
    // (`count` when all are).
    int32_t dataRun(int32_t x, int32_t y, int32_t step, int32_t count);
    // Rectangles (left, right, top, bottom; edges included) that the search
    // for a new symbol passes over, and their end.
    void hide(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void showAll();
    // As firstData, but passing over the hidden rectangles where the
    // column's bits are kept (elsewhere just as firstData). Having found
    // nothing, the last reading is the verdict of the last position.
    int32_t firstSeen(int32_t x, int32_t y, int32_t step, int32_t count);
    // As at, but false inside a hidden rectangle where the bits are kept.
    bool seen(int32_t x, int32_t y);
    // Whether the last answer of firstSeen or seen came from the kept bits
    // with every hidden rectangle left out.
    bool seenKept() const { return seenKept_; }
    // As at into `data`; returns whether (x, y) lies in a hidden rectangle:
    // 1 or 0, or -1 where that is not known (the bits are not kept). With
    // nothing hidden, 0.
    int32_t atHidden(int32_t x, int32_t y, bool& data);
    // The data positions among y, y + step, ... (`count` of them), in order.
    template <class F>
    void eachData(int32_t x, int32_t y, int32_t step, int32_t count, F&& use) {
        eachDataWord(x, y, step, count, [&](int32_t base, uint64_t word) { EachBit(base, word, step, use); }, use);
    }
    // The same a word at a time where the column's bits are kept: `word` gets
    // a row base and the bits of the positions base + b, the words in the
    // order of the positions (the bits' order within a word is the caller's
    // to keep); elsewhere `one` gets each position.
    template <class W, class F>
    void eachDataWord(int32_t x, int32_t y, int32_t step, int32_t count, W&& word, F&& one) {
        if (count <= 0) return;
        const uint64_t* bits = (step == 1 || step == -1) && within(y - step, step, count) ? column(x) : nullptr;
        if (bits == nullptr) {
            for (int32_t k = 0; k < count; ++k)
                if (at(x, y + k * step)) one(y + k * step);
            return;
        }
        eachDataWordIn(bits, y, step, count, word);
    }
    // The bits of column x where the rows low..high are all kept, else null
    // (the group that holds it is worked out when need be).
    const uint64_t* keptColumn(int32_t x, int32_t low, int32_t high) {
        return low <= high && low >= top_ && high < top_ + rows_ ? column(x) : nullptr;
    }
    // As dataRun and eachDataWord, on the bits of a column kept for every
    // position read (a step of 1 or -1 for the words).
    int32_t dataRunIn(const uint64_t* bits, int32_t y, int32_t step, int32_t count) {
        if (count <= 0) return 0;
        const int32_t gap = firstBit(bits, y, step, count, false);
        last_ = gap == 0;
        return gap == 0 ? count : gap - 1;
    }
    template <class W>
    void eachDataWordIn(const uint64_t* bits, int32_t y, int32_t step, int32_t count, W&& word) {
        if (count <= 0) return;
        const int32_t first = y - top_, last = first + step * (count - 1);
        const int32_t low = std::min(first, last), high = std::max(first, last);
        for (int32_t w = step == 1 ? low >> 6 : high >> 6; w >= low >> 6 && w <= high >> 6; w += step) {
            uint64_t masked = bits[w];
            if (w == low >> 6) masked &= ~uint64_t{0} << (low & 63);
            if (w == high >> 6 && (high & 63) != 63) masked &= (uint64_t{1} << ((high & 63) + 1)) - 1;
            if (masked != 0) word(top_ + 64 * w, masked);
        }
        last_ = bit(bits, last);
    }
    // The rows y .. y + 63 of a kept column as a word, bit b for row y + b,
    // where the rows y .. y + 64 are all kept; false elsewhere.
    static constexpr int32_t kWindow = 64;
    bool window(const uint64_t* bits, int32_t y, uint64_t& word) const { return Window(bits, y - top_, rows_, word); }
    // The same from row r of a column of `rows` rows.
    static bool Window(const uint64_t* bits, int32_t r, int32_t rows, uint64_t& word) {
        if (r < 0 || r >= rows - kWindow) return false;
        const int32_t w = r >> 6, s = r & 63;
        word = bits[w] >> s | (bits[w + 1] << 1) << (63 - s);
        return true;
    }
    // The words around row y of column x fetched ahead, where the group at
    // hand keeps them; nothing is worked out.
    void fetch(int32_t x, int32_t y) const {
        const int32_t r = y - top_;
        if (current_ == nullptr || x < current_->left || x >= current_->left + current_->columns || r < 0 ||
            r >= rows_)
            return;
        const uint64_t* words = current_->bits.data() + static_cast<size_t>(x - current_->left) * words_ + (r >> 6);
        __builtin_prefetch(words);
        __builtin_prefetch(words + 1);
    }
    // The bits of the group that holds column x (worked out when need be):
    // `count` columns from `left`, `words` words each, for the rows top ..
    // top + rows - 1. Null bits where x lies outside the picture.
    struct Kept {
        const uint64_t* bits = nullptr;
        int32_t left = 0, count = 0, words = 0, top = 0, rows = 0;
        bool holds(int32_t x) const { return x >= left && x < left + count; }
        const uint64_t* column(int32_t x) const { return bits + static_cast<size_t>(x - left) * static_cast<size_t>(words); }
        // As ColumnVerdicts::window, on a column of this group.
        bool window(const uint64_t* column, int32_t y, uint64_t& word) const {
            return Window(column, y - top, rows, word);
        }
    };
    Kept keptGroup(int32_t x) {
        if (column(x) == nullptr) return {};
        return {current_->bits.data(), current_->left, current_->columns, words_, top_, rows_};
    }
    // Whether the rows low..high are all kept.
    bool keeps(int32_t low, int32_t high) const { return low <= high && low >= top_ && high < top_ + rows_; }
    // The last reading was a verdict read from a Kept view.
    void setLast(bool data) { last_ = data; }
    // The last reading made the verdict of row y of a kept column.
    void readLast(const uint64_t* bits, int32_t y) { last_ = bit(bits, y - top_); }
    // The positions base + b of the set bits b of `word`, upwards for a
    // step of 1, downwards for -1.
    template <class F>
    static void EachBit(int32_t base, uint64_t word, int32_t step, F&& use) {
        while (word != 0) {
            const int b = step == 1 ? __builtin_ctzll(word) : 63 - __builtin_clzll(word);
            word &= ~(uint64_t{1} << b);
            use(base + b);
        }
    }

private:
    // Words left unset until written: every word of a group's bits is
    // written when the group is worked out, a column's copy when it is made.
    // A finished scan leaves its buffers to the next one (a few, within a
    // bound), whose first writes then find their pages already in place.
    struct Words {
        std::unique_ptr<uint64_t[]> words;
        size_t size = 0;
        Words() = default;
        Words(Words&& other) noexcept : words(std::move(other.words)), size(std::exchange(other.size, 0)) {}
        Words& operator=(Words&&) = delete;
        ~Words();
        uint64_t* data() const { return words.get(); }
        void resize(size_t n);
    };
    struct Group {
        int32_t left = -1, columns = 0;
        Words bits;  // column after column, 64 rows to a word
        // The words a hidden rectangle reaches, without it: a word of `seen`
        // is the column's own where its bit in `own` is set (a column's
        // masks side by side; `own` is empty while nothing is hidden),
        // elsewhere the word is as in bits.
        Words seen;
        std::vector<uint64_t> own;
        std::vector<uint8_t> filled;  // per column: whether any of its bits is set
        void showAll() { own.clear(); }
    };
    struct Rectangle {
        int32_t left, right, top, bottom;
    };
    // A column's words as the search for new symbols sees them.
    struct SeenWords {
        const uint64_t *bits, *seen, *own;
        // A word without data has none hidden: only words with data look further.
        uint64_t operator[](int32_t w) const {
            const uint64_t word = bits[w];
            return word != 0 && own != nullptr && (own[w >> 6] >> (w & 63) & 1) != 0 ? seen[w] : word;
        }
    };
    // Of column x, whose bits `column` the group at hand keeps.
    SeenWords seenColumn(int32_t x, const uint64_t* column) const {
        const Group& g = *current_;
        if (g.own.empty()) return {column, nullptr, nullptr};
        const auto c = static_cast<size_t>(x - g.left);
        return {column, g.seen.data() + c * static_cast<size_t>(words_), g.own.data() + c * static_cast<size_t>(masks_)};
    }
    template <class Column>
    static bool bit(const Column& column, int32_t r) { return (column[r >> 6] >> (r & 63) & 1) != 0; }
    // Whether the positions y + step .. y + count step all lie within the rows kept.
    bool within(int32_t y, int32_t step, int32_t count) const {
        const int64_t near = int64_t{y} + step, far = int64_t{y} + int64_t{step} * count;
        return std::min(near, far) >= top_ && std::max(near, far) < int64_t{top_} + rows_;
    }
    bool slowAt(int32_t x, int32_t y);
    // The bits of column x, null outside the picture; the group that holds
    // it is worked out when neither kept group does.
    const uint64_t* column(int32_t x) {
        if (current_ != nullptr && x >= current_->left && x < current_->left + current_->columns)
            return current_->bits.data() + static_cast<size_t>(x - current_->left) * words_;
        return groupColumn(x);
    }
    const uint64_t* groupColumn(int32_t x);
    // Whether column x of the current group has no data at all.
    bool empty(int32_t x) const { return current_->filled[static_cast<size_t>(x - current_->left)] == 0; }
    void workOut(Group& group, int32_t left);
    void clear(Group& group, const Rectangle& r) const;
    template <class Column>
    int32_t firstBit(const Column& bits, int32_t y, int32_t step, int32_t count, bool value);

    ImageRows picture_;
    DataPixelTest test_;
    int32_t top_ = 0, rows_ = 0, words_ = 0;  // the rows of the picture kept
    int32_t masks_ = 0;                        // words of a column's `own` masks
    int32_t groupColumns_ = 0;
    std::array<Group, 2> groups_;
    Group* current_ = nullptr;
    std::vector<uint64_t> row_;  // one row's bits
    std::vector<Rectangle> hidden_;  // for the groups still to be worked out
    bool hiding_ = false;            // some rectangle is hidden
    bool seenKept_ = false;
    bool last_ = false;
};

// The first of the positions y + step, ... (`count`) whose bit is `value`:
// its number (1 for the first), 0 for none. All lie within the rows kept.
template <class Column>
[[gnu::always_inline]] inline int32_t ColumnVerdicts::firstBit(const Column& bits, int32_t y, int32_t step, int32_t count, bool value) {
    const int32_t from = y - top_ + step, to = from + step * (count - 1);
    const uint64_t flip = value ? 0 : ~uint64_t{0};
    int32_t found = -1;
    if (step == 1) {
        for (int32_t w = from >> 6; w <= to >> 6 && found < 0; ++w) {
            uint64_t word = (bits[w] ^ flip);
            if (w == from >> 6) word &= ~uint64_t{0} << (from & 63);
            if (word != 0) found = 64 * w + __builtin_ctzll(word);
        }
        if (found > to) found = -1;
    } else if (step == -1) {
        for (int32_t w = from >> 6; w >= to >> 6 && found < 0; --w) {
            uint64_t word = (bits[w] ^ flip);
            if (w == from >> 6 && (from & 63) != 63) word &= (uint64_t{1} << ((from & 63) + 1)) - 1;
            if (word != 0) found = 64 * w + 63 - __builtin_clzll(word);
        }
        if (found < to) found = -1;
    } else {
        for (int32_t r = from, k = 0; k < count; r += step, ++k)
            if (bit(bits, r) == value) {
                found = r;
                break;
            }
    }
    if (found < 0) return 0;
    // No division for the usual steps: it would cost more than the search.
    return (step == 1 ? found - from : step == -1 ? from - found : (found - from) / step) + 1;
}

inline int32_t ColumnVerdicts::dataRun(int32_t x, int32_t y, int32_t step, int32_t count) {
    if (count <= 0) return 0;
    const uint64_t* bits = within(y, step, count) ? column(x) : nullptr;
    if (bits == nullptr) {
        for (int32_t k = 1; k <= count; ++k)
            if (!at(x, y + k * step)) return k - 1;
        return count;
    }
    return dataRunIn(bits, y, step, count);
}

// The symbol rectangles RSL1..RSL4 (1..RST3), found by the cells of a grid
// they cover.
class SymbolRectangles {
public:
    // Starts the list anew when RST3 no longer counts the rectangles known
    // (a pause empties the list); returns whether it did.
    bool sync();
    // The rectangle RST3 was just appended.
    void added();
    // The rectangle that holds (x, y), 0 when none does. Rectangles are
    // indexed when first asked about.
    int32_t holding(int32_t x, int32_t y);

private:
    void index(int32_t j);
    // A grid of cells (64 pixels a side) from the cell left_, top_; each
    // cell's rectangles in the order added, as a list through entries_.
    struct Entry {
        int32_t j, next;
    };
    size_t cell(int32_t column, int32_t row) const {
        return static_cast<size_t>(int64_t{row - top_} * columns_ + (column - left_));
    }
    int32_t left_ = 0, top_ = 0, columns_ = 0, rows_ = 0;
    std::vector<int32_t> first_, last_;  // per cell, -1 for none
    std::vector<Entry> entries_;
    int32_t indexed_ = 0, known_ = 0;
};

class RasterScan {
public:
    // The raster area (XARMIN, YARMIN to XARMAX, YARMAX) of `picture`.
    RasterScan(TraceHost& host, const ImageRows& picture);

    // From the start corner until past the far column, a full data set or
    // EFLAG = 1; a symbol given up at the raster limit pauses the scan.
    void Run();
    // Shapes step: the next data pixel in raster order, stored.
    void DSEARCH2();
    // Symbol step: the next symbol not yet found, gathered over its columns
    // and stored at its centre; the raster then resumes after its first run.
    void DSEARCH2B();

private:
    int32_t X() const { return XA + TXA; }
    int32_t Row() const { return YA + TYA; }
    // Forward within a column: up for LL 1, down for LL 2.
    int32_t Forward() const { return LL == 2 ? RS : -RS; }
    int32_t StartRow() const;
    bool PastFarRow(int32_t y) const { return LL == 2 ? y > bottom_ : y < top_; }
    bool PastFarColumn(int32_t x) const;
    // Grid positions from y on, forward or backward, before the far or the start row.
    int32_t RoomForward(int32_t y) const;

    // The re-centring after a move. The scan view is drawn once the pixel
    // loop that moved the tile is through: nothing shows it in between.
    void Refold() {
        if (Recentre()) viewDue_ = true;
    }
    void Move(int64_t moves, int32_t step);
    void Wrap();
    void ShowView();
    bool SeekData(bool newSymbol);
    void HideSymbols();
    void PassRectangle(int32_t j);
    void GiveUp();
    void Store();
    void Yield();

    TraceHost& host_;
    ImageRows picture_;
    bool plain_ = false;  // the host is the plain picture host
    DataPixelSettings settings_;
    std::optional<ColumnVerdicts> verdicts_;
    SymbolRectangles symbols_;
    // A symbol being gathered: its sums as single-precision sums in the
    // order gathered give them. While every partial sum is a whole number
    // of at most 2^24 they are exact, so whole numbers stand for them.
    struct Span {
        int64_t wholeX = 0, wholeY = 0, reach = 0;  // reach: sum of |x| + |y|, bounding the partial sums
        float sumX = 0, sumY = 0;
        bool whole = true;
        int32_t left = 0, right = 0, top = 0, bottom = 0;
        void add(int32_t x, int32_t y) {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            if (whole) {
                reach += std::abs(int64_t{x}) + std::abs(int64_t{y});
                if (reach <= int64_t{1} << 24) {
                    wholeX += x;
                    wholeY += y;
                    return;
                }
                whole = false;
                sumX = static_cast<float>(wholeX);
                sumY = static_cast<float>(wholeY);
            }
            sumX += static_cast<float>(x);
            sumY += static_cast<float>(y);
        }
        // The positions base + b of a word's (non-zero) set bits in column x
        // (rows of the picture, not negative), in the order of `step`;
        // returns how many there are.
        [[gnu::always_inline]] int32_t addWord(int32_t x, int32_t base, uint64_t word, int32_t step) {
            const int32_t low = __builtin_ctzll(word), high = 63 - __builtin_clzll(word);
            int64_t n = 0, numbers = 0;  // the set bits and the sum of their numbers
            if (const uint64_t run = word >> low; (run & (run + 1)) == 0) {
                // One run of set bits (the usual case): no counting needed.
                n = high - low + 1;
                // (low + high) n is even and not negative: halved by a shift.
                numbers = static_cast<int64_t>(static_cast<uint64_t>((int64_t{low} + high) * n) >> 1);
            } else {
                n = Ones(word);
                // The sum of the set bits' numbers, one binary digit at a time.
                static constexpr uint64_t kDigits[6] = {0xAAAAAAAAAAAAAAAAULL, 0xCCCCCCCCCCCCCCCCULL,
                                                        0xF0F0F0F0F0F0F0F0ULL, 0xFF00FF00FF00FF00ULL,
                                                        0xFFFF0000FFFF0000ULL, 0xFFFFFFFF00000000ULL};
                for (int k = 0; k < 6; ++k) numbers += int64_t{Ones(word & kDigits[k])} << k;
            }
            const int64_t rows = n * base + numbers;
            const int64_t more = n * std::abs(int64_t{x}) + rows;
            if (!whole || base < 0 || reach + more > int64_t{1} << 24) {
                ColumnVerdicts::EachBit(base, word, step, [&](int32_t y) { add(x, y); });
                return static_cast<int32_t>(n);
            }
            reach += more;
            wholeX += n * x;
            wholeY += rows;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, base + low);
            bottom = std::max(bottom, base + high);
            return static_cast<int32_t>(n);
        }
        float totalX() const { return whole ? static_cast<float>(wholeX) : sumX; }
        float totalY() const { return whole ? static_cast<float>(wholeY) : sumY; }
    };
    void Gather(Span& span, int32_t x, int32_t y);
    int32_t hidden_ = 0;  // the rectangles 1..hidden_ are hidden in verdicts_
    bool viewDue_ = false;
    int32_t top_ = 0, bottom_ = 0;  // rows of the area: YARMAX up, YARMIN down
};

}  // namespace pq
