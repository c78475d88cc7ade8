#include "support/scripted_services.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace pq::test {

ScriptedServices::ScriptedServices() { SetServices(this); }
ScriptedServices::~ScriptedServices() { SetServices(nullptr); }

int ScriptedServices::messageBox(const QString& text, int code, const QString& title) {
    messages.append({text, code, title});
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

// The owner of the actions still to run: deleting it cancels them all.
QObject*& PendingScope() {
    static QObject* scope = new QObject;
    return scope;
}

}  // namespace

void ActLater(int ms, std::function<void()> action) { QTimer::singleShot(ms, PendingScope(), std::move(action)); }

void CancelPendingActions() {
    delete PendingScope();
    PendingScope() = new QObject;
}

void ActWhen(std::function<bool()> ready, std::function<void()> action, int timeoutMs) {
    auto* timer = new QTimer(PendingScope());
    auto elapsed = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, ready = std::move(ready),
                                               action = std::move(action), timeoutMs] {
        *elapsed += 5;
        if (ready()) {
            timer->stop();
            timer->deleteLater();
            action();
        } else if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "ActWhen: condition never held";
        }
    });
    timer->start(5);
}

qint64 ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

}  // namespace pq::test
