// Progress shown at a screen's pace: a long step of the gel window lets
// events run (and so repaints) when a screen frame's time has passed since
// it last did, rather than after every row or sample it reads.
#pragma once

#include "platform/events.h"

namespace pq {

class ScreenPace {
public:
    static constexpr double kFrameMicroseconds = 30000;
    using Clock = double (*)();  // microseconds, monotonic

    explicit ScreenPace(Clock clock = Microseconds) : clock_(clock) {}

    // Whether a frame's time has passed since the last showing (or `force`);
    // if so, the showing is counted from now.
    bool due(bool force = false) {
        const double now = clock_();
        if (!force && now - last_ < kFrameMicroseconds) return false;
        last_ = now;
        ++shown_;
        return true;
    }
    void restart() { last_ = -kFrameMicroseconds; }
    // The showings this pace has allowed: the frames it has shown.
    int shown() const { return shown_; }

private:
    Clock clock_;
    double last_ = -kFrameMicroseconds;
    int shown_ = 0;
};

// The pace of the measuring pass under way, lanes or segments (one window
// measures at a time).
ScreenPace& MeasuringPace();

}  // namespace pq
