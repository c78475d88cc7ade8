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

    // The quit guard: asked before every quit request, the platform's own
    // included; true refuses the quit.
    static void SetQuitGuard(std::function<bool()> guard);

protected:
    bool event(QEvent* event) override;
};

// Asks the application to quit: the quit guard decides, then every window is
// asked to close and the event loop ends.
void RequestQuit();
// How many quit requests were made (tests read it), and its reset.
int QuitRequestCount();
void ResetQuitRequestCount();

}  // namespace pq
