// The run-length codes of an RLE8 or RLE4 BMP, walked once by the one rule
// the structure walk counts by (walk_bmp.cpp) and our reader writes by
// (bmp_runs_reader.h), so the two agree on every row the codes give.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace pq {

// The picture the codes draw: its sides, and 8 or 4 bits an index.
struct BmpRunForm {
    int64_t width = 0;
    int64_t height = 0;
    bool rle8 = true;
};

// How far the codes reach: the rows they pass (each end of a line, and a
// delta's rows up) before the bytes end, and whether they end the picture
// (its end code, or a line or a delta that leaves its last row).
struct BmpRunReach {
    int64_t rows = 0;
    bool whole = false;
};

// Bytes one at a time from a span: -1 past its end.
class BmpCodeBytes {
public:
    explicit BmpCodeBytes(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    int next() { return at_ < bytes_.size() ? bytes_[at_++] : -1; }
    void skip(int count) { at_ = std::min(bytes_.size(), at_ + size_t(count)); }

private:
    std::span<const unsigned char> bytes_;
    size_t at_ = 0;
};

// What the walk passes as the pixels: none written.
struct BmpRunsCounted {
    void run(int64_t, int64_t, int64_t, int, int) {}
    void one(int64_t, int64_t, int) {}
};

// Walks the codes `bytes` gives (`next()` a byte, -1 past the end; `skip`),
// row 0 the bottom one. A pair (n > 0, v) is a run of n pixels: of index
// v in RLE8; in RLE4, v's high nibble and its low one by turns, the high
// first. 00 00 ends the line (the next row, from its left), 00 01 the
// picture, 00 02 dx dy moves dx pixels right and dy rows up, and 00 n (n
// of 3 or more) gives n indices as they stand (RLE4: two a byte, the high
// nibble first), their bytes padded to an even count. A run or an
// absolute run that reaches past its row's right end is cut there (the
// rest of an absolute run's indices read, not shown), and so is whatever
// follows on that row; codes after the picture's end are not read. The
// pixels inside the picture are handed to `pixels`: `run(row, x, n, a,
// b)`, n pixels from x alternating a and b (a == b in RLE8), and
// `one(row, x, index)`. A code cut by the bytes' end gives what it holds
// before the end (an absolute run the indices it holds; a run's count
// without its value nothing).
template <class Bytes, class Pixels>
BmpRunReach WalkBmpRuns(Bytes& bytes, const BmpRunForm& form, Pixels&& pixels) {
    BmpRunReach reach;
    int64_t row = 0, x = 0;
    for (;;) {
        const int count = bytes.next(), value = bytes.next();
        if (value < 0) break;
        if (count != 0) {
            if (x < form.width) {
                const int a = form.rle8 ? value : value >> 4, b = form.rle8 ? value : value & 15;
                pixels.run(row, x, std::min<int64_t>(count, form.width - x), a, b);
            }
            x += count;
            continue;
        }
        if (value == 1) {
            reach.whole = true;  // the picture's end
            return reach;
        }
        if (value == 0) {
            ++row;
            x = 0;
        } else if (value == 2) {
            const int right = bytes.next(), up = bytes.next();
            if (up < 0) break;
            x += right;
            row += up;
        } else {
            const int held = form.rle8 ? value : (value + 1) / 2;
            for (int k = 0; k < held; ++k) {
                const int v = bytes.next();
                if (v < 0) break;
                if (form.rle8) {
                    if (x < form.width) pixels.one(row, x, v);
                    ++x;
                } else {
                    if (x < form.width) pixels.one(row, x, v >> 4);
                    ++x;
                    if (2 * k + 1 < value) {
                        if (x < form.width) pixels.one(row, x, v & 15);
                        ++x;
                    }
                }
            }
            bytes.skip(held & 1);
        }
        if (row >= form.height) {
            reach.rows = form.height;
            reach.whole = true;
            return reach;
        }
    }
    reach.rows = row;
    return reach;
}

}  // namespace pq
