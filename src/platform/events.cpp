/*
 * Waits by running the Qt event loop and keeps the counts and flags that go with event handling.
 * WaitUntil and WaitUntilFor test their condition between short DoEvents calls, so timers and
 * input handlers run meanwhile and may re-enter the caller.
 */
#include "platform/events.h"
#include "platform/event_turns.h"
#include "platform/resets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace pq {

namespace {

QElapsedTimer& ProgramClock() {
    // Started on first use, so a static initialiser elsewhere may already read the time.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}

// Started with the program, so Microseconds() counts from start-up.
[[maybe_unused]] const bool clockStarted = (ProgramClock(), true);

int beepCount = 0;
bool secondaryPress = false;
std::uint64_t eventTurns = 0;

}  // namespace

void DoEvents(int ms) {
    if (QCoreApplication::instance() == nullptr) return;
    // Returns before the count below, as DoEventsOnce counts its own turn; each call thus adds
    // one.
    if (ms <= 0) {
        DoEventsOnce();
        return;
    }
    ++eventTurns;
    // A local loop quit by a single-shot timer: handlers run while we wait,
    // and nothing spins.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
}

void DoEventsOnce() {
    if (QCoreApplication::instance() == nullptr) return;
    ++eventTurns;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::uint64_t EventTurns() { return eventTurns; }

void WaitUntil(const std::function<bool()>& done) {
    while (!done()) DoEvents(10);
}

bool WaitUntilFor(const std::function<bool()>& done, int timeoutMs) {
    const double end = Microseconds() + timeoutMs * 1000.0;
    // The condition is tested before the clock, so a timeout of 0 still succeeds if it already
    // holds.
    while (!done()) {
        if (Microseconds() >= end) return false;
        DoEvents(10);
    }
    return true;
}

double Microseconds() { return static_cast<double>(ProgramClock().nsecsElapsed()) / 1000.0; }

bool IsSecondaryPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    return button == Qt::RightButton || modifiers.testFlag(Qt::ControlModifier);
}

// Keeps the outer mark and restores it at the end, so a press handled in a nested event loop
// leaves the answer for the outer press unchanged.
SecondaryPress::SecondaryPress(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) : outer_(secondaryPress) {
    secondaryPress = IsSecondaryPress(button, modifiers);
}
SecondaryPress::~SecondaryPress() { secondaryPress = outer_; }
bool SecondaryPressBeingHandled() { return secondaryPress; }

bool IsModifierKey(int key) {
    switch (key) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default: return false;
    }
}

void Beep() {
    // Counted before the platform is checked, so a silent offscreen run still counts its beeps.
    ++beepCount;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
        QGuiApplication::platformName() != QLatin1String("offscreen"))
        QApplication::beep();
}

int BeepCount() { return beepCount; }
void ResetBeepCount() { beepCount = 0; }
const bool kResetBeepCount = RegisterReset(ResetBeepCount);

}  // namespace pq
