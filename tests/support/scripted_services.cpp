#include "support/scripted_services.h"

#include "platform/event_turns.h"
#include "platform/events.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace pq::test {

ScriptedServices::ScriptedServices() { SetServices(this); }
ScriptedServices::~ScriptedServices() { SetServices(nullptr); }

int ScriptedServices::messageBox(const QString& text, int code, const QString& title) {
    messages.append({text, code, title});
    if (onMessage) onMessage(messages.last());
    return messageAnswers.isEmpty() ? MsgOk : messageAnswers.dequeue();
}

QString ScriptedServices::openFile(const FileDialogRequest& request) {
    fileRequests.append({false, request});
    if (fileAnswers.isEmpty()) {
        ADD_FAILURE() << "unexpected open dialog: " << request.title.toStdString();
        return QString();
    }
    return fileAnswers.dequeue();
}

QString ScriptedServices::saveFile(const FileDialogRequest& request) {
    fileRequests.append({true, request});
    if (fileAnswers.isEmpty()) {
        ADD_FAILURE() << "unexpected save dialog: " << request.title.toStdString();
        return QString();
    }
    return fileAnswers.dequeue();
}

std::optional<QString> ScriptedServices::inputText(const QString& prompt, const QString&, const QString&) {
    inputPrompts.append(prompt);
    if (inputAnswers.isEmpty()) {
        ADD_FAILURE() << "unexpected text input: " << prompt.toStdString();
        return std::nullopt;
    }
    return inputAnswers.dequeue();
}

std::unique_ptr<PrintJob> ScriptedServices::openSystemPrinter(const PrintRequest& request) {
    printRequests.append(request);
    return printer(request);
}

namespace {

// The owner of the timers of the steps still to run: deleting it cancels
// them all.
QObject*& PendingScope() {
    static QObject* scope = new QObject;
    return scope;
}

// The steps' clock: milliseconds on the wall.
qint64 NowMs() {
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

// A safety net, not a measure: the shortest time an ActWhen waits for its
// condition before it fails the test.
constexpr qint64 kLeastPatienceMs = 120000;
// A step is held back until the program yields through DoEvents again; a
// program that waits in a plain Qt loop instead gets the step after this.
constexpr qint64 kNoTurnFallbackMs = 3000;

struct TimedStep {
    qint64 due = 0;
    quint64 order = 0;
    bool earlierThan(const TimedStep& other) const {
        return due != other.due ? due < other.due : order < other.order;
    }
};

struct StepQueue {
    std::vector<std::shared_ptr<TimedStep>> timed;  // ActLater steps still to run
    quint64 scheduled = 0;
    bool anyRan = false;
    std::uint64_t turnAtLastStep = 0;
    qint64 lastStepAt = 0;
};

StepQueue& Queue() {
    static StepQueue queue;
    return queue;
}

// Whether the program has yielded to the event loop since the last step
// started, or since it ended when it has (or no step ran yet): a step that
// waits itself lets the next one run inside its wait, but the turns its own
// handlers take meanwhile do not stand for the program's answer to it.
bool ProgramRanSinceLastStep() {
    const StepQueue& q = Queue();
    return !q.anyRan || EventTurns() != q.turnAtLastStep || NowMs() - q.lastStepAt > kNoTurnFallbackMs;
}

void RunStep(QTimer* timer, const std::function<void()>& action) {
    timer->stop();
    timer->deleteLater();
    StepQueue& q = Queue();
    q.anyRan = true;
    q.turnAtLastStep = EventTurns();
    q.lastStepAt = NowMs();
    action();
    q.turnAtLastStep = EventTurns();
    q.lastStepAt = NowMs();
}

}  // namespace

void ActLater(int ms, std::function<void()> action) {
    StepQueue& q = Queue();
    auto step = std::make_shared<TimedStep>(TimedStep{NowMs() + std::max(ms, 0), q.scheduled++});
    q.timed.push_back(step);
    auto* timer = new QTimer(PendingScope());
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [timer, step, action = std::move(action)] {
        timer->setInterval(1);
        StepQueue& q = Queue();
        const qint64 now = NowMs();
        if (now < step->due || !ProgramRanSinceLastStep()) return;
        for (const auto& other : q.timed)
            if (other != step && other->due <= now && other->earlierThan(*step)) return;  // it goes first
        std::erase(q.timed, step);
        RunStep(timer, action);
    });
    timer->start(std::max(ms, 0));
}

void CancelPendingActions() {
    delete PendingScope();
    PendingScope() = new QObject;
    Queue() = StepQueue{};
}

void ActWhen(std::function<bool()> ready, std::function<void()> action, int timeoutMs, std::source_location where) {
    const qint64 patience = std::max<qint64>(timeoutMs, kLeastPatienceMs);
    const qint64 giveUpAt = NowMs() + patience;
    auto* timer = new QTimer(PendingScope());
    QObject::connect(timer, &QTimer::timeout, [timer, patience, giveUpAt, where, ready = std::move(ready),
                                               action = std::move(action)] {
        if (ready()) {
            RunStep(timer, action);
        } else if (NowMs() > giveUpAt) {
            timer->stop();
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "a scripted step waited " << patience / 1000 << " s for its condition, which never held";
            // The code under test would wait for the step for ever.
            std::fflush(stdout);
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
    timer->start(5);
}

bool WaitFor(const std::function<bool()>& done, std::source_location where) {
    if (WaitUntilFor(done, static_cast<int>(kLeastPatienceMs))) return true;
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "a wait went on " << kLeastPatienceMs / 1000 << " s for its condition, which never held";
    return false;
}

}  // namespace pq::test
