// The event pump and the clock: every wait of the program is built from these.
#pragma once

#include <Qt>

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
// mouse's secondary click) or a press of the right button. Which one a press
// is comes from its own event (its button and the modifiers it was sent
// with), not from the keyboard's state when the handler asks: a handler may
// run after the key has been let go, and a synthetic press carries its
// modifiers only in the event. While the handlers of a secondary press run,
// ControlKeyDown() answers true, so a right press does everything a Control
// press does.
bool IsSecondaryPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

class SecondaryPress {
public:
    SecondaryPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    ~SecondaryPress();
    SecondaryPress(const SecondaryPress&) = delete;
    SecondaryPress& operator=(const SecondaryPress&) = delete;

private:
    bool outer_;
};
// Whether the press being handled is a secondary press.
bool SecondaryPressBeingHandled();
// The same question under its older name.
inline bool RightPressBeingHandled() { return SecondaryPressBeingHandled(); }

// Whether a key is a modifier alone (Control, Shift, Alt, Meta, the lock
// keys): pressing one is no key press the windows act on; it only changes
// what the next press or key means.
bool IsModifierKey(int key);

// The system beep. Tests read how often it sounded.
void Beep();
int BeepCount();
void ResetBeepCount();

}  // namespace pq
