/*
 * Moves one cursor by 1 or 10 points and reports the outcome, handing the other cursor back
 * unchanged.
 */
#include "graph/engine/cursor_step.h"

namespace pq {

StepResult StepCursor(int32_t curs, int32_t code, float lcp, float rcp, float lcpp, float rcpp) {
    StepResult r{StepOutcome::Ignored, lcp, rcp};
    if (code < 1 || code > 4) return r;
    const float size = (code == 1 || code == 4) ? 10.0f : 1.0f;
    const bool down = code <= 2;
    if (curs == 1) {
        if (down) {
            // A step is taken whole or not at all: from 8 with lcpp 1, ten down is ignored, not
            // shortened to 7.
            if (lcp - size >= lcpp) r.lcp = lcp - size, r.outcome = StepOutcome::Moved;
        } else if (lcp + size < rcp) {
            r.lcp = lcp + size, r.outcome = StepOutcome::Moved;
        } else {
            r.outcome = StepOutcome::RefusedLeft;
        }
    } else if (curs == 2) {
        if (!down) {
            if (rcp + size <= rcpp) r.rcp = rcp + size, r.outcome = StepOutcome::Moved;
        } else if (lcp < rcp - size) {
            // The test is strict: rcp 12 less ten would land on lcp 2, so it is refused.
            r.rcp = rcp - size, r.outcome = StepOutcome::Moved;
        } else {
            r.outcome = StepOutcome::RefusedRight;
        }
    }
    return r;
}

}  // namespace pq
