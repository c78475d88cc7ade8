// Progress shown at a screen's pace: a long step of the gel window lets
// events run (and so repaints) when a screen frame's time has passed since
// it last did, rather than after every row or sample it reads.
#pragma once

#include "platform/events.h"

namespace pq {

class ScreenPace {
public:
    static constexpr double kFrameMicroseconds = 30000;

    // Whether a frame's time has passed since the last showing (or `force`);
    // if so, the showing is counted from now.
    bool due(bool force = false) {
        const double now = Microseconds();
        if (!force && now - last_ < kFrameMicroseconds) return false;
        last_ = now;
        return true;
    }
    void restart() { last_ = -kFrameMicroseconds; }

private:
    double last_ = -kFrameMicroseconds;
};

}  // namespace pq
