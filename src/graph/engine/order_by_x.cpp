#include "graph/engine/order_by_x.h"

#include <algorithm>
#include <cmath>
#include <numeric>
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
    for (int32_t gap = n / 2; gap > 1; gap = NextGap(gap)) GapPass(x, y, passEnd, gap, direction);
    // Neighbour passes repeated until clean only ever exchange strictly
    // out-of-order neighbours, so they end in the stable order of what the
    // gap passes left.
    std::vector<int32_t> order(static_cast<size_t>(passEnd));
    std::iota(order.begin(), order.end(), 1);
    if (direction == 2)
        std::stable_sort(order.begin(), order.end(), [x](int32_t a, int32_t b) { return x[a] > x[b]; });
    else
        std::stable_sort(order.begin(), order.end(), [x](int32_t a, int32_t b) { return x[a] < x[b]; });
    std::vector<float> sx(static_cast<size_t>(passEnd)), sy(static_cast<size_t>(passEnd));
    for (size_t k = 0; k < order.size(); ++k) {
        sx[k] = x[order[k]];
        sy[k] = y[order[k]];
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
