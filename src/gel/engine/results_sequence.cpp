/*
 * Sorts bands by position, then compares each band with its direct neighbours to choose the letter
 * case and list the conflicts. The sort has to come first, because equal positions are noticed
 * only when adjacent. Positions arrive here already as whole numbers, and shortening the text for
 * display is a separate step.
 */
#include "gel/engine/results_sequence.h"

#include <cmath>
#include <utility>

namespace pq {

// Halves round away from zero: 2.5 gives 3, -2.5 gives -3. The limits are tested in double before
// the cast, which is undefined outside int32_t.
int32_t WholePixel(float y) {
    if (!std::isfinite(y)) return 0;
    const double r = std::round(double(y));
    if (r > 2147483647.0) return 2147483647;
    if (r < -2147483648.0) return -2147483647 - 1;
    return int32_t(r);
}

void SortSequenceBands(std::vector<SequenceBand>& bands) {
    const size_t n = bands.size();
    if (n < 2) return;
    // 1-based view of the program's sort.
    auto at = [&](size_t i) -> SequenceBand& { return bands[i - 1]; };
    // With an odd count the last band stays out of the exchanges and is inserted afterwards: for n
    // = 11, m is 10 and the gap runs 5, 3, 2, 1.
    const size_t m = n % 2 == 0 ? n : n - 1;
    size_t g = n / 2;
    for (;;) {
        bool exchanged = false;
        for (size_t i = 1; i + g <= m; ++i) {
            if (at(i).position > at(i + g).position) {
                std::swap(at(i), at(i + g));
                exchanged = true;
            }
        }
        // Gap 1 repeats until a pass exchanges nothing, which proves the first m bands ordered.
        if (!exchanged && g == 1) break;
        if (g == 2)
            g = 1;
        else if (g > 2)
            g = (g + 1) / 2;
    }
    if (n % 2 == 1) {
        const SequenceBand last = at(n);
        for (size_t v = 1; v <= n - 1; ++v) {
            if (at(v).position > last.position) {
                for (size_t k = n; k > v; --k) at(k) = at(k - 1);
                at(v) = last;
                break;
            }
        }
    }
}

SequenceReading ReadSequence(std::vector<SequenceBand> bands) {
    SortSequenceBands(bands);
    SequenceReading r;
    const size_t n = bands.size();
    for (size_t i = 0; i < n; ++i) {
        const QString letter = bands[i].label.left(1);
        const bool shared = (i > 0 && bands[i - 1].position == bands[i].position) ||
                            (i + 1 < n && bands[i + 1].position == bands[i].position);
        r.sequence += shared ? letter.toLower() : letter.toUpper();
    }
    // Three bands at one position give two entries: first with second, second with third.
    for (size_t i = 0; i + 1 < n; ++i)
        if (bands[i].position == bands[i + 1].position)
            r.conflicts.append(bands[i].label + QStringLiteral(" / ") + bands[i + 1].label);
    r.sorted = std::move(bands);
    return r;
}

QString ShortSequence(const QString& sequence) {
    if (sequence.size() <= 23) return sequence;
    return sequence.left(23) + QStringLiteral("...");
}

}  // namespace pq
