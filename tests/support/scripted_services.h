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

// Runs `action` from the event loop after `ms` milliseconds: the way to
// click, press or answer while the code under test waits.
void ActLater(int ms, std::function<void()> action);
// Runs `action` once `ready` holds, testing every 5 ms (gives up after
// `timeoutMs` with a test failure).
void ActWhen(std::function<bool()> ready, std::function<void()> action, int timeoutMs = 5000);
// Drops every action of ActLater and ActWhen that has not run yet: the
// actions a test leaves waiting end with it, as they do when each test
// runs in a process of its own.
void CancelPendingActions();

// The processor time this process has used, in milliseconds. Time bounds in
// tests read it rather than the clock on the wall, which stretches when
// the machine runs other tests beside this one.
qint64 ProcessCpuMs();

}  // namespace pq::test
