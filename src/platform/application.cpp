#include "platform/application.h"

#include <QImageReader>

namespace pq {

namespace {

std::function<void(std::exception_ptr)>& UncaughtErrorHandler() {
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Pictures of up to 32000 pixels a side load when memory allows.
    QImageReader::setAllocationLimit(0);
}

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
