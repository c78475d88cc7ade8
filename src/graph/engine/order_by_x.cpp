#include "graph/engine/order_by_x.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace pq {

namespace {

// Points i < j are out of order when j's x should come first; the test is
// strict, so equal x never are.
inline bool OutOfOrder(float xi, float xj, int32_t direction) { return direction == 2 ? xi < xj : xj < xi; }

inline void Exchange(float* x, float* y, int32_t i, int32_t j) {
    std::swap(x[i], x[j]);
    std::swap(y[i], y[j]);
}

int32_t NextGap(int32_t gap) {
    if (gap == 2) return 1;
    const int32_t half = gap / 2;
    return half * 2 < gap ? half + 1 : half;
}

// One pass at one gap over 1..passEnd; true when anything moved.
bool GapPass(float* x, float* y, int32_t passEnd, int32_t gap, int32_t direction) {
    bool moved = false;
    for (int32_t i = 1; i <= passEnd - gap; ++i) {
        if (OutOfOrder(x[i], x[i + gap], direction)) {
            Exchange(x, y, i, i + gap);
            moved = true;
        }
    }
    return moved;
}

// The odd last point goes before the first point that it must precede.
void InsertLast(float* x, float* y, int32_t n, int32_t place, int32_t direction) {
    if (place >= n || !OutOfOrder(x[place], x[n], direction)) return;
    const float sx = x[n], sy = y[n];
    std::move_backward(x + place, x + n, x + n + 1);
    std::move_backward(y + place, y + n, y + n + 1);
    x[place] = sx;
    y[place] = sy;
}

// The same pass without branches on the data (random x mispredict half of
// them), for the fast path; nothing needs to know whether anything moved.
template <bool Descending>
void GapPassSelect(float* x, float* y, int32_t passEnd, int32_t gap) {
    for (int32_t i = 1; i <= passEnd - gap; ++i) {
        const float a = x[i], b = x[i + gap];
        const float ya = y[i], yb = y[i + gap];
        const bool swap = Descending ? a < b : b < a;
        x[i] = swap ? b : a;
        x[i + gap] = swap ? a : b;
        y[i] = swap ? yb : ya;
        y[i + gap] = swap ? ya : yb;
    }
}

}  // namespace

void OrderByXSteps(float* x, float* y, int32_t n, int32_t direction) {
    if (n < 2) return;
    int32_t gap = n / 2;
    const bool odd = (n % 2) != 0;
    const int32_t passEnd = odd ? n - 1 : n;
    for (;;) {
        const bool moved = GapPass(x, y, passEnd, gap, direction);
        if (!moved && gap == 1) break;
        gap = NextGap(gap);
    }
    if (!odd) return;
    int32_t place = 1;
    while (place <= n - 1 && !OutOfOrder(x[place], x[n], direction)) ++place;
    InsertLast(x, y, n, place, direction);
}

void OrderByX(float* x, float* y, int32_t n, int32_t direction) {
    if (n < 2) return;
    for (int32_t i = 1; i <= n; ++i) {
        if (std::isnan(x[i])) {
            OrderByXSteps(x, y, n, direction);
            return;
        }
    }
    const bool odd = (n % 2) != 0;
    const int32_t passEnd = odd ? n - 1 : n;
    // Every gap above 1 gets exactly one pass, as in the scheme.
    for (int32_t gap = n / 2; gap > 1; gap = NextGap(gap)) {
        if (direction == 2) GapPassSelect<true>(x, y, passEnd, gap);
        else GapPassSelect<false>(x, y, passEnd, gap);
    }
    // Neighbour passes repeated until clean only ever exchange strictly
    // out-of-order neighbours, so they end in the stable order of what the
    // gap passes left.
    // Scratch kept between calls: fresh storage costs more than the sort.
    // Equal x keep their index order (the tie-break), as the stable order needs.
    struct Key {
        float x;
        int32_t index;
    };
    static thread_local std::vector<Key> keys;
    static thread_local std::vector<float> sx, sy;
    keys.resize(static_cast<size_t>(passEnd));
    sx.resize(static_cast<size_t>(passEnd));
    sy.resize(static_cast<size_t>(passEnd));
    for (int32_t i = 1; i <= passEnd; ++i) keys[size_t(i - 1)] = {x[i], i};
    if (direction == 2)
        std::sort(keys.begin(), keys.end(),
                  [](const Key& a, const Key& b) { return a.x > b.x || (a.x == b.x && a.index < b.index); });
    else
        std::sort(keys.begin(), keys.end(),
                  [](const Key& a, const Key& b) { return a.x < b.x || (a.x == b.x && a.index < b.index); });
    for (size_t k = 0; k < keys.size(); ++k) {
        sx[k] = keys[k].x;
        sy[k] = y[keys[k].index];
    }
    std::copy(sx.begin(), sx.end(), x + 1);
    std::copy(sy.begin(), sy.end(), y + 1);
    if (!odd) return;
    // First point the last one must precede: the end of its equals.
    const float* first = x + 1;
    const float* last = x + n;
    const float* at = direction == 2 ? std::upper_bound(first, last, x[n], [](float v, float e) { return v > e; })
                                     : std::upper_bound(first, last, x[n]);
    InsertLast(x, y, n, int32_t(at - x), direction);
}

}  // namespace pq
