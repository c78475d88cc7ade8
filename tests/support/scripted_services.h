// Services for tests: every request is recorded, every answer comes from a
// queue the test fills. An unexpected request fails the test instead of
// opening a real dialog.
#pragma once

#include "platform/services.h"
#include "platform/text_file.h"

#include <QDir>
#include <QList>
#include <QQueue>

#include <functional>
#include <source_location>

namespace pq::test {

struct ShownMessage {
    QString text;
    int code = 0;
    QString title;
};

struct FileRequest {
    bool save = false;
    FileDialogRequest request;
};

class ScriptedServices : public Services {
public:
    ScriptedServices();   // installs itself
    ~ScriptedServices() override;  // restores the Qt services

    // Queued answers, taken in order.
    QQueue<int> messageAnswers;            // default when empty: 1 (OK)
    QQueue<QString> fileAnswers;           // "" = cancelled; empty queue fails the test
    QQueue<std::optional<QString>> inputAnswers;
    // Called for each print request; nullptr = no printer installed (a print
    // then asks for a PDF file through fileAnswers).
    std::function<std::unique_ptr<PrintJob>(const PrintRequest&)> printer;

    // Called as each message shows, before it is answered.
    std::function<void(const ShownMessage&)> onMessage;

    // What was asked.
    QList<ShownMessage> messages;
    QList<FileRequest> fileRequests;
    QList<QString> inputPrompts;
    QList<PrintRequest> printRequests;

    QString clipboard;
    QStringList fonts{QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    QSize screen{1280, 1024};
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    Qt::MouseButtons buttons = Qt::NoButton;

    int messageBox(const QString& text, int code, const QString& title) override;
    QString openFile(const FileDialogRequest& request) override;
    QString saveFile(const FileDialogRequest& request) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title,
                                     const QString& defaultText) override;
    bool printerInstalled() override { return printer != nullptr; }
    std::unique_ptr<PrintJob> openSystemPrinter(const PrintRequest& request) override;
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    QStringList fontFamilies() override { return fonts; }
    QSize screenSize() override { return screen; }
    Qt::KeyboardModifiers keyboardModifiers() override { return modifiers; }
    Qt::MouseButtons mouseButtons() override { return buttons; }
};

// Makes every save in its scope fail as a full disk would.
struct FullDisk {
    explicit FullDisk(WriteFault fault = WriteFault::Flush) { SetWriteFault(fault); }
    ~FullDisk() { SetWriteFault(WriteFault::None); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// The temporary files of saves left in `folder` (none after any save).
inline QStringList SaveTemporaries(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*") + kSaveTempMark + QStringLiteral("*")},
                                  QDir::Files | QDir::Hidden);
}

// Scripted steps: the way to click, press or answer while the code under
// test waits. A step runs from the event loop. A timed step (ActLater,
// ActNext) never runs before the code under test has yielded to the event
// loop (DoEvents, DoEventsOnce) again since the last step ended, or since it
// started when that step itself waits: it sees what the program made of the
// step before, however long the program took, and no outcome depends on
// which of two timers fired first. Timed steps that are due together run in
// the order they are due. (Where the program waits in a plain Qt loop, such
// as a real message box, a timed step goes ahead after three seconds.) A
// step that needs a state waits for that state (ActWhen).
//
// Runs `action` once `ms` milliseconds have passed (a least delay, never a
// promise: under load the program may not have got anywhere in that time,
// so a step that needs a state waits for it with ActWhen).
void ActLater(int ms, std::function<void()> action);
// Runs `action` as soon as the rule above allows: a chain of these drives a
// wait loop one round per step.
inline void ActNext(std::function<void()> action) { ActLater(0, std::move(action)); }
// Runs `action` once `ready` holds (tested every 5 ms while the event loop
// runs). The time-out is only a safety net against a test that would
// otherwise wait for ever: it is never shorter than two minutes of the
// clock on the wall, and when it passes the test fails and its process ends
// at once, naming the place the step was scheduled.
void ActWhen(std::function<bool()> ready, std::function<void()> action, int timeoutMs = 0,
             std::source_location where = std::source_location::current());
// Lets the event loop run until `done` holds. Gives up, failing the test
// at the place it was called and returning false, only when it has not held
// after two minutes: a safety net, never a measure of the program's speed.
bool WaitFor(const std::function<bool()>& done, std::source_location where = std::source_location::current());

// Drops every action of ActLater and ActWhen that has not run yet: the
// actions a test leaves waiting end with it, as they do when each test
// runs in a process of its own.
void CancelPendingActions();

}  // namespace pq::test
