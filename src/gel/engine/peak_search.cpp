/*
 * Finds peaks by cutting the smoothed profile at its valleys and keeping the stretches that stand
 * far enough from their end points. Neighbouring stretches that look like two sides of one peak
 * are merged, and flat ends are then trimmed. Baseline ends and labels come last, because they
 * depend on the final first and last points. Point numbers are 1-based throughout, while the
 * vectors are 0-based.
 */
#include "gel/engine/peak_search.h"

#include <algorithm>
#include <cmath>

namespace pq {

float PeakThreshold(int32_t level) {
    static constexpr float kThreshold[10] = {0.25f, 0.15f, 0.1f, 0.05f, 0.022f, 0.01f, 0.006f, 0.004f, 0.002f, 0.001f};
    if (level < 1 || level > 20) return 0.0f;
    // Levels 11 to 20 repeat the thresholds of 1 to 10: level 12 gives 0.15, as level 2 does.
    return kThreshold[(level - 1) % 10];
}

PeakSearchResult FindPeaks(const std::vector<float>& rawX, const std::vector<float>& rawY, const WorkingProfile& work,
                           float span, float threshold, const PeakSearchLimits& limits) {
    PeakSearchResult result;
    const int32_t n = static_cast<int32_t>(work.y.size());
    if (n <= 5) return result;
    const float ydif = span > 0 ? span : 1.0f;
    const float* ty = work.y.data() - 1;  // ty[i], i = 1..n

    // Valleys: the five-point sum centred on I is not above the sums
    // centred on its neighbours. S(c) is added from the left as each sum is.
    auto sum5 = [&](int32_t c) {
        float s = ty[c - 2];
        for (int32_t k = c - 1; k <= c + 2; ++k) s = s + ty[k];
        return s;
    };
    std::vector<int32_t> candidates{1};
    if (n >= 7) {
        float a = sum5(3), b = sum5(4);
        // These bounds keep the sums inside the profile: the one centred on i + 1 reads up to i +
        // 3, which is at most n.
        for (int32_t i = 4; i <= n - 3; ++i) {
            const float c = sum5(i + 1);
            if (a >= b && c >= b) candidates.push_back(i);
            a = b;
            b = c;
        }
    }
    candidates.push_back(n);

    std::vector<FoundPeak>& peaks = result.peaks;
    const size_t pairs = candidates.size() - 1;
    for (size_t k = 0; k < pairs; ++k) {
        const int32_t a = candidates[k], b = candidates[k + 1];
        const float mid = (ty[a] + ty[b]) / 2;
        float xc = 0, yc = 0, zc = 0;
        for (int32_t j = a; j <= b; ++j) {
            xc = xc + mid;
            yc = yc + ty[j];
            zc = zc + ydif;
        }
        // The ratio is the stretch's mean distance from the middle of its ends, as a share of the
        // span: a mean of 30 over ends at 10 with span 200 gives 0.1. Dips count as well as rises.
        if (!(std::fabs((yc - xc) / zc) > threshold) || !(b - a > 5)) continue;
        if (static_cast<int32_t>(peaks.size()) >= limits.peaks) {
            // Peaks already found are kept and still go through the trimming and labelling below.
            result.stop = PeakSearchStop::Peaks;
            result.stoppedAt = a;
            break;
        }
        FoundPeak p;
        p.first = a;
        p.last = b;
        peaks.push_back(p);
        if (peaks.size() >= 2) {
            FoundPeak& prev = peaks[peaks.size() - 2];
            const FoundPeak& next = peaks.back();
            // With span 100, a stretch from 10 to 60 followed by one from 60 to 15 changes by 0.5
            // and 0.45, so the two become one peak. The merged peak can merge again with the next
            // stretch.
            if (std::fabs(ty[prev.last] - ty[prev.first]) / ydif > 0.25f &&
                std::fabs(ty[next.last] - ty[next.first]) / ydif > 0.2f) {
                prev.last = next.last;
                peaks.pop_back();
            }
        }
    }

    const float tolerance = ydif * 0.005f;
    for (FoundPeak& p : peaks) {
        while (std::fabs(ty[p.first + 1] - ty[p.first]) < tolerance) {
            ++p.first;
            // Checked after the step, so a width of 6 can shrink to 5 here and to 4 in the loop
            // below.
            if (!(p.last - p.first > 5)) break;
        }
        while (std::fabs(ty[p.last - 1] - ty[p.last]) < tolerance) {
            --p.last;
            if (!(p.last - p.first > 5)) break;
        }
    }

    const int32_t rawCount = static_cast<int32_t>(std::min(rawX.size(), rawY.size()));
    for (FoundPeak& p : peaks) {
        // A peak that still starts at the profile's edge takes the raw end point instead of the
        // smoothed one.
        if (p.first == 1 && rawCount > 0) {
            p.x1 = rawX[0];
            p.y1 = rawY[0];
        } else {
            p.x1 = work.x[static_cast<size_t>(p.first - 1)];
            p.y1 = ty[p.first];
        }
        if (p.last == n && rawCount > 0) {
            p.x2 = rawX[static_cast<size_t>(rawCount - 1)];
            p.y2 = rawY[static_cast<size_t>(rawCount - 1)];
        } else {
            p.x2 = work.x[static_cast<size_t>(p.last - 1)];
            p.y2 = ty[p.last];
        }
        // The label goes over the highest raw point among raw points first..last.
        int32_t best = -1;
        for (int32_t j = p.first; j <= p.last && j <= rawCount; ++j)
            if (best < 0 || rawY[static_cast<size_t>(j - 1)] >= rawY[static_cast<size_t>(best - 1)]) best = j;
        // Of equally high raw points the last one wins; if the raw data ends before p.first, the
        // label keeps its defaults.
        if (best > 0) {
            p.labelX = rawX[static_cast<size_t>(best - 1)];
            p.labelY = rawY[static_cast<size_t>(best - 1)];
        }
    }
    return result;
}

}  // namespace pq
