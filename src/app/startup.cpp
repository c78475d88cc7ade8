/*
 * Fills the shared start-up state, installs the quit guard and input box hooks, then shows the
 * main window. StartProgram needs a live application object, because it asks Qt for the program's
 * folder. The hooks go in before the window is shown, so its opening code can already rely on
 * them. The guard keeps no state of its own: each call looks at the main window and ELFLAG2
 * afresh.
 */
#include "app/startup.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/window_helpers.h"
#include "main_window/formmain.h"
#include "main_window/ibvwindow.h"
#include "platform/application.h"
#include "platform/services.h"

#include <QApplication>

namespace pq {

namespace {

// The list is built on the first call and shared by reference, so a repeated registration replaces
// the entries instead of adding duplicates.
QList<RegisteredFileType>& FileTypeList() {
    static QList<RegisteredFileType> types;
    return types;
}

}  // namespace

void RegisterFileTypes() {
    FileTypeList() = {
        {QStringLiteral("Only (.text) Files (doesn't work)"), {QStringLiteral(".text")}, "text", "text"},
        {QStringLiteral("Image Files (doesn't work)"), {QStringLiteral("jpg;bmp;tiff")}, "????", "????"},
        {QStringLiteral("General Text Files (doesn't work)"), {QStringLiteral(";")}, "????", "????"},
    };
}

const QList<RegisteredFileType>& FileTypes1() { return FileTypeList(); }

bool AppCancelClose() {
    // No quit while a work window hides the main window.
    if (!Instance<FORMMAIN>::exists() || !FORMMAIN::instance().isVisible()) {
        const QString edition =
            ZAVKEY == QLatin1String("G") ? QStringLiteral("PLOTQUARRY gel") : QStringLiteral("PLOTQUARRY");
        MBDUM = MsgBox("Please Exit the Current Window and Return to the Main Menu before Quitting " + edition + "...",
                       48, "Quitting " + edition);
        // Refuses whatever the message box answered; MBDUM only records it.
        return true;
    }
    // Nor one that the main window has not confirmed.
    return ELFLAG2 == 0;
}

QString AppInputbox(const QString& prompt, const QString& title, const QString& defaultText, int width, int height,
                    int left, int top) {
    return AskInputBox(prompt, title, defaultText, width, height, left, top, QString());
}

void StartProgram() {
    RegisterFileTypes();
    // The trailing slash lets file names be appended directly.
    fileroot = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The program ends only through its main window.
    QApplication::setQuitOnLastWindowClosed(false);
    Application::SetQuitGuard(AppCancelClose);
    SetInputBoxWindow(ShowIBVwindow);
    FORMMAIN::instance().Show();
}

}  // namespace pq
