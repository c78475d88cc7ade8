// Automatic peak search over the working copy of a lane's profile: valleys
// of a five-point running sum, stretches between neighbouring valleys kept
// when the profile stands far enough from their chord, a peak on the flank
// of its predecessor joined to it, and flat ends trimmed. Also where each
// peak's baseline ends and number label go, in profile units.
#pragma once

#include "gel/engine/profile_smoothing.h"

#include <cstdint>
#include <vector>

namespace pq {

// The bound of the search's peak list for a lane. Valleys are sought along
// the whole lane, however long.
struct PeakSearchLimits {
    int32_t peaks = 500;
};

struct FoundPeak {
    int32_t first = 0, last = 0;  // working points, 1-based
    float x1 = 0, y1 = 0;         // baseline's left end
    float x2 = 0, y2 = 0;         // baseline's right end
    float labelX = 0, labelY = 0; // highest raw point of the peak (the later of equals)
};

enum class PeakSearchStop { None, Peaks };

struct PeakSearchResult {
    std::vector<FoundPeak> peaks;
    // Where the search stopped early because the peak list was full: nothing
    // past working point `stoppedAt` was sought.
    PeakSearchStop stop = PeakSearchStop::None;
    int32_t stoppedAt = 0;
};

// The level's acceptance threshold (levels n and n + 10 share it); 0 for a
// level outside 1..20.
float PeakThreshold(int32_t level);

// `rawX`, `rawY`: the lane as measured; `work`: its working copy; `span`:
// the graph's y span (a span of 0 or less counts as 1).
PeakSearchResult FindPeaks(const std::vector<float>& rawX, const std::vector<float>& rawY, const WorkingProfile& work,
                           float span, float threshold, const PeakSearchLimits& limits = {});

}  // namespace pq
