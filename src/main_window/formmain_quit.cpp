// Quitting: the Quit command, the close box and the application's quit
// guard; the settings file writer; Restore All Default Settings.
#include "main_window/formmain.h"

#include "common/settings_file.h"
#include "common/globals.h"
#include "common/globals_main.h"
#include "dataset/polar.h"
#include "platform/application.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace pq {

namespace {

QString Edition() { return ZAVKEY == QLatin1String("G") ? QStringLiteral("PLOTQUARRY gel") : QStringLiteral("PLOTQUARRY"); }

// An empty data set is never offered for saving.
void NoDataRule() {
    if (NUM == 0 && DINDEX <= 1) PEXIT = QStringLiteral("N");
}

int UnsavedDataQuestion() {
    return MsgBox("Quit " + Edition() + QChar(13) + QChar(13) + QStringLiteral("Do you Want to Save the Current Data?"),
                  51, QStringLiteral("Exit"));
}

}  // namespace

bool FORMMAIN::SaveBeforeNewImage() {
    NoDataRule();
    if (PEXIT != QLatin1String("Y")) return true;
    // From the question to the written file nothing else may start.
    HoldCommands();
    struct Release {
        FORMMAIN& w;
        ~Release() { w.ReleaseCommands(); }
    } release{*this};
    // The data that a save would write: the gel results when there are any.
    const QString what = DINDEX > 1 ? QStringLiteral("Gel Results") : DataPairName() + QStringLiteral(" Data");
    MBDUM = MsgBox(QStringLiteral("A New Image Clears the Current ") + what + QStringLiteral(".") + QChar(13) + QChar(13) +
                       QStringLiteral("Do you Want to Save the Current Data?"),
                   51, QStringLiteral("New Image"));
    if (MBDUM == 2) return false;
    if (MBDUM == 7) return true;
    ZMNUSAVE_Click();
    // Only a save that went through lets the new image replace the data.
    return PEXIT == QLatin1String("N");
}

void FORMMAIN::quitConfirmed() {
    ELFLAG = 0;
    SAVEREG();
    ELFLAG2 = 1;
}

bool FORMMAIN::MNUEXIT_Action() {
    if (MENUVAR == 2) return true;
    ZMNUEXIT_Click();
    return false;
}

void FORMMAIN::ZMNUEXIT_Click() {
    try {
        KK = 1;
        ELFLAG = 1;
        DoEvents(50);
        NoDataRule();
        if (PEXIT == QLatin1String("Y")) {
            MBDUM = UnsavedDataQuestion();
            ELFLAG = 0;
            if (MBDUM == 2) return;
            if (MBDUM == 7) {
                quitConfirmed();
                MENUON();
                RequestQuit();
                return;
            }
            ZMNUSAVE_Click();
            if (ffile.isEmpty()) return;
        }
        if (PEXIT == QLatin1String("N")) {
            quitConfirmed();
            MENUON();
            RequestQuit();
        }
    } catch (...) {
    }
}

bool FORMMAIN::EventCancelClose() {
    try {
        // Closed during the first start-up: quit at once, with nothing to save.
        if (FIRSTSTART == 1) {
            ELFLAG = 1;
            ELFLAG2 = 1;
            RequestQuit();
            return false;
        }
        if (MENUVAR == 2) return true;
        // A save or a panel that waits finishes first.
        if (ELFLAG2 != 1 && CommandsHeld()) return true;
        KK = 1;
        ELFLAG = 1;
        NoDataRule();
        if (ELFLAG2 == 1) return false;
        if (PEXIT == QLatin1String("Y")) {
            MBDUM = UnsavedDataQuestion();
            ELFLAG = 0;
            if (MBDUM == 2) return true;
            if (MBDUM == 7) {
                quitConfirmed();
                RequestQuit();
                return false;
            }
            ZMNUSAVE_Click();
            if (ffile.isEmpty()) return true;
        }
        if (PEXIT == QLatin1String("N")) {
            quitConfirmed();
            RequestQuit();
            return false;
        }
        return true;
    } catch (...) {
        return true;
    }
}

void FORMMAIN::EventClose() {}

void FORMMAIN::WRITETEST() {
    ffilev = false;
    const QFileInfo target(ffile);
    for (int i = 0; i < 10; ++i) {
        const bool writeable = target.exists() ? target.isWritable() : QFileInfo(target.absolutePath()).isWritable();
        if (writeable) ffilev = true;
    }
}

void FORMMAIN::SAVEREG() {
    DoEvents(100);
    if (TESTD2 == QLatin1String("CANCEL")) return;
    try {
        RNVAR = 0;
        storeGeometry();
        RNVAR = 1;
        ffile = fileroot + kSettingsFileName;
        WRITETEST();
        if (!ffilev) {
            RNVAR = 0;
            return;
        }
        RNVAR = 2;
        // Written whole or not at all: the old file stays until the new one is
        // complete, and a damaged one is kept beside it first.
        SaveSettingsFile(ffile);
        RNVAR = 0;
    } catch (...) {
        if (RNVAR == 0) DERROR();
        RNVAR = 0;
    }
}

void FORMMAIN::MNURESET_Action() {
    helpers_.Guarded([&] {
        MBDUM = MsgBox(QStringLiteral("Restore Default Settings..."), 33, QStringLiteral("Restore Defaults"));
        if (MBDUM != 1) return;
        RestoreDefaultSettings();
        if (WindowState() != 0) {
            showNormal();
            SetWindowStateCode(0);
        }
        DUMCT14 = 1;
        SetBounds(FV1, FV2, FV3, FV4);
        DUMCT14 = 0;
    });
}

}  // namespace pq
