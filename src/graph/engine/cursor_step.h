// One step of the active data cursor through the points in array order.
// The left cursor stays at or above lcpp and below rcp; the right cursor at
// or below rcpp and above lcp. A step towards the other cursor that would
// reach or pass it is refused; a step past the outer end is ignored.
#pragma once

#include <cstdint>

namespace pq {

// Step codes: 1 ten down, 2 one down, 3 one up, 4 ten up.
enum class StepOutcome { Moved, Ignored, RefusedLeft, RefusedRight };

struct StepResult {
    StepOutcome outcome = StepOutcome::Ignored;
    float lcp = 0, rcp = 0;
};

StepResult StepCursor(int32_t curs, int32_t code, float lcp, float rcp, float lcpp, float rcpp);

}  // namespace pq
