/*
 * Keeps the event loop running past errors that handlers throw, and lets one guard veto quitting.
 * The error handler and the guard are process-wide, each held in a function-local static, so
 * either can be set whatever the order of static initialisation. RequestQuit asks the guard first,
 * and a Quit event that reaches the application object asks it again.
 */
#include "platform/application.h"
#include "platform/resets.h"

#include <QEvent>
#include <QMetaObject>

namespace pq {

namespace {

std::function<void(std::exception_ptr)>& UncaughtErrorHandler() {
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

std::function<bool()>& QuitGuard() {
    static std::function<bool()> guard;
    return guard;
}

int quitRequests = 0;

// An empty guard refuses nothing.
bool QuitRefused() { return QuitGuard() && QuitGuard()(); }

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The exception stops here, as it must not unwind through Qt's event loop.
        if (UncaughtErrorHandler()) UncaughtErrorHandler()(std::current_exception());
        return true;
    }
}

void Application::SetUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler) {
    UncaughtErrorHandler() = std::move(handler);
}

void Application::SetQuitGuard(std::function<bool()> guard) { QuitGuard() = std::move(guard); }

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::Quit && QuitRefused()) return true;
    return QApplication::event(event);
}

void RequestQuit() {
    // Counted before the guard is asked, so refused requests count too.
    ++quitRequests;
    if (QuitRefused()) return;
    // Queued, so that the handler asking for it finishes first.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

int QuitRequestCount() { return quitRequests; }

void ResetQuitRequestCount() { quitRequests = 0; }
const bool kResetQuitRequests = RegisterReset([] {
    Application::SetQuitGuard(nullptr);
    ResetQuitRequestCount();
});

}  // namespace pq
