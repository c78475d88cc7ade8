#include "platform/application.h"

namespace pq {

namespace {

std::function<void(std::exception_ptr)>& UncaughtErrorHandler() {
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (UncaughtErrorHandler()) UncaughtErrorHandler()(std::current_exception());
        return true;
    }
}

void Application::SetUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler) {
    UncaughtErrorHandler() = std::move(handler);
}

}  // namespace pq
