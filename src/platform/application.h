// The application object: one QApplication whose event delivery catches
// every error that no handler caught, reports it and lets the program go on.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace pq {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // What to do with an error that reached the event loop.
    static void SetUncaughtErrorHandler(std::function<void(std::exception_ptr)> handler);
};

}  // namespace pq
