#include "platform/events.h"
#include "platform/event_turns.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace pq {

namespace {

QElapsedTimer& ProgramClock() {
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
bool rightPress = false;
std::uint64_t eventTurns = 0;

}  // namespace

void DoEvents(int ms) {
    if (QCoreApplication::instance() == nullptr) return;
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
    while (!done()) {
        if (Microseconds() >= end) return false;
        DoEvents(10);
    }
    return true;
}

double Microseconds() { return static_cast<double>(ProgramClock().nsecsElapsed()) / 1000.0; }

SecondaryPress::SecondaryPress(bool rightButton) : outer_(rightPress) { rightPress = rightButton; }
SecondaryPress::~SecondaryPress() { rightPress = outer_; }
bool RightPressBeingHandled() { return rightPress; }

void Beep() {
    ++beepCount;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
        QGuiApplication::platformName() != QLatin1String("offscreen"))
        QApplication::beep();
}

int BeepCount() { return beepCount; }
void ResetBeepCount() { beepCount = 0; }

}  // namespace pq
