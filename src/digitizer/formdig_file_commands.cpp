// The digitizer's file commands: the dispatcher with its open and save
// dialogs, the setup file writer and loader, the copy table and the note on
// x spacing.
#include "common/globals.h"
#include "common/globals_dataset.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "dataset/data_file_commands.h"
#include "dataset/formclip.h"
#include "dataset/table_window_support.h"
#include "digitizer/engine/setup_file.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "platform/services.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace pq {

namespace {

// Runs the load and save commands for axis setups and digitized points. A menu action puts a code
// in FT and calls ZAVFILE, which shows the matching dialog, leaves the chosen path in ffile and
// hands on to ZAVFILELSX, ZAVFILESSX or ZAVFILESAVE; the action then clears FT. A load is read and
// judged before ApplySetupFile is called, and it signals the waiting session through KK. The copy
// table and the x spacing note do not pass through ZAVFILE. Message leaves the answer in MBDUM as
// well as returning it.
int Message(const QString& text, int code, const QString& title) {
    MBDUM = MsgBox(text, code, title);
    return MBDUM;
}

FileDialogRequest LoadSetupRequest() {
    FileDialogRequest r;
    r.filter = {FileType{QStringLiteral("Text Types"), QStringLiteral("????"), {}}};
    r.title = QStringLiteral("Load Axis Setup Parameters");
    r.prompt = QStringLiteral("Select the Previously Saved Setup Parameter File to Load...");
    r.suggestedName = DUMLOAD2;
    return r;
}

// The prompt names a format just for FTF 1 to 3, which less 1 indexes the list: FTF 2 gives the
// comma text. A setup save returns before that, since FTF has no bearing on it.
FileDialogRequest SaveRequest(bool setup) {
    FileDialogRequest r;
    r.suggestedName = DUMSAVE2;
    if (setup) {
        r.title = QStringLiteral("Save Axis Setup Parameters");
        r.prompt = QStringLiteral("Enter the Name of Setup Parameter File to Save...");
        return r;
    }
    static const char* const formats[] = {"ASCII Text [Tab]", "ASCII Text [,]", "JCAMP DX"};
    r.title = QStringLiteral("Save (x,y) Data");
    if (FTF >= 1 && FTF <= 3)
        r.prompt = QStringLiteral("Enter the Name of (x,y) File to Save...   Format: ") + QLatin1String(formats[FTF - 1]);
    return r;
}

}  // namespace

void FORMDIG::ZAVFILE() {
    try {
        // LSX loads a setup, SSX saves one and SX saves the points; another code falls through and
        // does nothing.
        if (FT == QLatin1String("LSX")) {
            ffile = services().openFile(LoadSetupRequest());
            if (ffile.isEmpty()) return;
            DUMLOAD2 = QFileInfo(ffile).fileName();
            ZAVFILELSX();
        } else if (FT == QLatin1String("SX") || FT == QLatin1String("SSX")) {
            const bool setup = FT == QLatin1String("SSX");
            // Decimal commas inside comma-delimited text could never be read back.
            if (!setup && FTF == 2 && NUMFOR == 1)
                SwitchSaveFormatToTab(QStringLiteral("The Current Save Data Format is ASCII Text [,], which is Not "
                                                     "Compatible with the International Number Format (Decimal "
                                                     "Commas)."));
            // Built after the possible switch to tab text, so that the prompt goes by the FTF that
            // the switch leaves.
            const FileDialogRequest request = SaveRequest(setup);
            // ZAVFILESAVE takes its delimiter from FTF, so 0 is replaced by 1, the tab text,
            // before it runs.
            if (FTF == 0) FTF = 1;
            ffile = services().saveFile(request);
            // An empty path ends the command here, and DUMSAVE2 keeps the former name as the next
            // suggestion.
            if (ffile.isEmpty()) return;
            DUMSAVE2 = QFileInfo(ffile).fileName();
            if (setup) ZAVFILESSX();
            else ZAVFILESAVE();
        }
    } catch (...) {
        // A failure here would otherwise pass for success.
        MousePointer(0);
        Message(QStringLiteral("PLOTQUARRY File Error!") + kCr2 + QStringLiteral("ERROR (FORMDIG.ZAVFILE)"), 16,
                QStringLiteral("ERROR (FORMDIG.ZAVFILE)"));
    }
}

void FORMDIG::ZAVFILESSX() {
    MousePointer(11);
    CC.clear();
    QStringList lines;
    bool written = false;
    // The try covers building the lines as well as writing them, so a throw in either ends in the
    // same message and the pointer is reset on both outcomes.
    try {
        lines = SetupFileLines();
        written = WriteTextLines(ffile, lines);
    } catch (...) {
        written = false;
    }
    MousePointer(0);
    if (!written) {
        CC = QStringLiteral("PLOTQUARRY Save Error!");
        Message(CC, 16, QStringLiteral("ERROR (FORMDIG.ZAVFILESSX)"));
    }
}

void FORMDIG::ZAVFILELSX() {
    if (ffile.isEmpty()) {
        MousePointer(0);
        return;
    }
    MousePointer(11);
    const TextRead text = ReadTextLines(ffile);
    if (!text.ok()) {
        ffile.clear();
        MousePointer(0);
        CC = QStringLiteral("PLOTQUARRY Load Error!") + kCr2 +
             QStringLiteral("Loading is Only for Loading Previously Saved Setup Parameter Files...");
        Message(CC, 16, QStringLiteral("ERROR (FORMDIG.ZAVFILESX)"));
        return;
    }
    const SetupFileContent file = ReadSetupFile(text.lines);
    const QString title = QStringLiteral("Load Setup Parameters");
    // The verdicts that return here do so before KK is set, so the session's wait is not told of a
    // load.
    switch (file.verdict) {
    case SetupFileVerdict::WrongType:
        MousePointer(0);
        Message(QStringLiteral("Wrong File Type..."), 48, title);
        return;
    case SetupFileVerdict::Short:
        MousePointer(0);
        Message(QStringLiteral("The Setup File is Incomplete. Loading Canceled..."), 48, title);
        return;
    case SetupFileVerdict::BadValue:
        MousePointer(0);
        Message(QStringLiteral("The Setup File Holds an Invalid Value on Line ") + myCStr(file.badLine) +
                    QStringLiteral(". Loading Canceled..."),
                48, title);
        return;
    case SetupFileVerdict::Readable: break;
    }
    // 1000 makes the loop in DIGSETA redraw the icons and start a new round instead of checking
    // the set-up. It is set before the differences are looked at, so a load cancelled below leads
    // to the same round.
    KK = 1000;
    const QList<SetupDifference> differences = CompareSetupHead(file);
    // A refusal anywhere in the head cancels the whole load before any switch.
    for (const SetupDifference& d : differences) {
        if (!d.cancels) continue;
        MousePointer(0);
        Message(d.message, 48, QStringLiteral("Setup Caution"));
        return;
    }
    // No difference cancels at this point, so each one is shown as a caution and the load goes on
    // after the last.
    for (const SetupDifference& d : differences) {
        MousePointer(0);
        Message(d.message, 48, QStringLiteral("Setup Caution"));
        MousePointer(11);
    }
    ApplySetupFile(file);
    MousePointer(0);
}

void FORMDIG::MNULOADS_Action() {
    helpers_.Guarded([&] {
        FT = QStringLiteral("LSX");
        // Cleared first, so that a cancelled dialog or a rejected file leaves 0 and not a code
        // from an earlier wait.
        KK = 0;
        ZAVFILE();
        FT.clear();
    });
}

void FORMDIG::MNUSAVES_Action() {
    helpers_.Guarded([&] {
        FT = QStringLiteral("SSX");
        ZAVFILE();
        // ZAVFILE catches the exceptions of its own work, so the code is cleared after a failed
        // save too.
        FT.clear();
    });
}

void FORMDIG::MNUSAVEPF_Action() {
    helpers_.Guarded([&] {
        FT = QStringLiteral("SX");
        ZAVFILE();
        FT.clear();
    });
}

void FORMDIG::MNUSAVEPC_Action() {
    helpers_.Guarded([&] {
        TESTMIN();
        // DTYPE and DHV2 are set before instance() is called, which may be the call that builds
        // the window, and before the window is shown.
        DTYPE = QStringLiteral("XY");
        DHV2 = 16;
        FORMCLIP& table = FORMCLIP::instance();
        LendMenuBar(table, FORMDIG_menu());
        ShowCentredOver(table, MainWindowFrame());
    });
}

// Shows a note and changes no spacing itself.
void FORMDIG::MNUXSP_Action() {
    MBDUM = MsgBox(QStringLiteral("Set X Spacing: Scanner Units") + kCr2 +
                       QStringLiteral("The initial X spacing is directly related to the resolution at which the "
                                      "original image was scanned. The number of scanner units between each data "
                                      "point can be selected using the Resolution feature from the Options menu.") +
                       kCr2 + QStringLiteral("Set X Spacing: User Units") + kCr2 +
                       QStringLiteral("Once the digitizing process is complete, any user defined X spacing can be "
                                      "selected by using the Transform Resolution feature (linear and cubic spline "
                                      "fitting) available from the Main menu or in the Graphing portion of the "
                                      "software."),
                   64, QStringLiteral("Set X Spacing"));
}

}  // namespace pq
