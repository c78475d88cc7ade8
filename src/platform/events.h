// The event pump and the clock: every wait of the program is built from these.
#pragma once

#include <cstdint>
#include <functional>

namespace pq {

// Lets the event loop run for up to `ms` milliseconds, then returns.
// ms <= 0 processes the pending events once without waiting.
void DoEvents(int ms);

// One turn of the event loop without waiting (the framework's DoEvents(-1)).
void DoEventsOnce();

// Yields 10 ms at a time until `done` holds. No time-out: the caller's
// handlers end it by changing the state `done` reads.
void WaitUntil(const std::function<bool()>& done);

// Like WaitUntil, but gives up after `timeoutMs`; returns whether `done` held.
bool WaitUntilFor(const std::function<bool()>& done, int timeoutMs);

// Microseconds since the program started, from a monotonic clock.
double Microseconds();

// The secondary mouse press: a press with the Control key held (a one-button
// mouse's secondary click) or a press of the right button. While the
// handlers of a right-button press run, ControlKeyDown() answers true, so a
// right press does everything a Control press does.
class SecondaryPress {
public:
    explicit SecondaryPress(bool rightButton);
    ~SecondaryPress();
    SecondaryPress(const SecondaryPress&) = delete;
    SecondaryPress& operator=(const SecondaryPress&) = delete;

private:
    bool outer_;
};
// Whether the press being handled is a right-button press.
bool RightPressBeingHandled();

// The system beep. Tests read how often it sounded.
void Beep();
int BeepCount();
void ResetBeepCount();

}  // namespace pq
