/*
 * Runs the main window's copy, view, paste and print commands on the current data. Copy and view
 * share one routine, which settles the data type, asks for gel columns where needed, and then
 * opens the xy or the gel window. DTYPE and DHV2 are shared globals and are set before a window is
 * fetched and shown. Printing stays in this code from the question to the listing, while the other
 * commands hand over to a window that lives on its own events.
 */
#include "dataset/table_commands.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "common/window_helpers.h"
#include "dataset/data_file_commands.h"
#include "dataset/data_printout.h"
#include "dataset/data_set.h"
#include "dataset/formclip.h"
#include "dataset/formclip2.h"
#include "dataset/formpaste.h"
#include "dataset/table_window_support.h"
#include "platform/services.h"

#include <QPointer>

#include <stdexcept>

namespace pq {

namespace {

// Copy and view: one routine, told apart by `view`.
void CopyOrView(const MainWindowLink& main, bool view) {
    main.helpers.Guarded([&] {
        main.helpers.TESTMIN();
        // Gel results win when both kinds are present, as the later test overwrites the first.
        // With neither, DTYPE stays empty and no window opens.
        DTYPE.clear();
        if (NUM > 0) DTYPE = view ? QStringLiteral("XYV") : QStringLiteral("XY");
        if (DINDEX > 1) DTYPE = QStringLiteral("GEL2D");
        const QString caption = view ? QStringLiteral("View Gel Columns") : QStringLiteral("Clipboard Gel Columns");
        if (main.labelGelColumns) main.labelGelColumns(caption);
        if (DINDEX > 1) {
            // Without a chooser callback the present column choice is taken as accepted.
            const bool chosen = !main.chooseGelColumns || main.chooseGelColumns(caption);
            // The view name is set only after the chooser has run, so during the choice DTYPE
            // reads GEL2D for copy and view alike. Both this and the reset of KK happen on a
            // refusal too.
            DTYPE = view ? QStringLiteral("GEL2DV") : QStringLiteral("GEL2D");
            KK = 0;
            if (!chosen) return;
        }

        // The view leaves the main menus off while its window is open; the
        // window turns them on again when it closes. Meanwhile the commands
        // stay held, whatever else would turn the menus on.
        std::function<void()> afterClose;
        if (view) {
            if (main.holdCommands) main.holdCommands();
            // This runs long after the routine has returned, so the release callback is copied.
            // The guarded window pointer turns null if the main window is destroyed first, and the
            // helpers are then left alone.
            afterClose = [helpers = &main.helpers, window = QPointer<Form>(&main.window), release = main.releaseCommands] {
                if (release) release();
                if (window != nullptr) helpers->MENUON();
            };
        }
        const QRect over = ClientRect(main.window);
        if (DTYPE == QLatin1String("XY") || DTYPE == QLatin1String("XYV")) {
            // The xy window gets 4 for a view and 1 for a copy; the gel window below gets 2 either
            // way and is told apart by DTYPE.
            DHV2 = view ? 4 : 1;
            FORMCLIP& w = FORMCLIP::instance();
            // Assigned for a copy as well, where it is empty, so that a callback left from an
            // earlier view cannot run when this window closes.
            w.AfterClose = afterClose;
            if (view) main.helpers.MENUOFF();
            ShowCentredOver(w, over);
        } else if (DTYPE == QLatin1String("GEL2D") || DTYPE == QLatin1String("GEL2DV")) {
            DHV2 = 2;
            FORMCLIP2& w = FORMCLIP2::instance();
            w.AfterClose = afterClose;
            // The menus go off before the window shows; the callback set above is what brings them
            // back.
            if (view) main.helpers.MENUOFF();
            ShowCentredOver(w, over);
        }
    });
}

QString XyPrintNotice() {
    const QString data = THETAT(7) == 1.0f ? QStringLiteral("(r, ") + ThetaSign + QStringLiteral(")")
                                           : QStringLiteral("(x,y)");
    return QStringLiteral("This Feature Will Allow the ") + data +
           QStringLiteral(" Data Points to be Sent to the Printer in a Standard Format.") + kCr2 +
           QStringLiteral("You May Wish to Save the ") + data +
           QStringLiteral(" Data to the Clipboard or Data File, and Print from a Spreadsheet or Other Program that "
                          "Contains More Printing Options and Features.") +
           kCr2 + QStringLiteral("Continue Sending ") + data + QStringLiteral(" Data to Printer...");
}

std::unique_ptr<PrintJob> OpenPortraitJob() {
    PrintRequest request;
    request.landscape = false;
    request.showDialog = false;
    request.jobName = QStringLiteral("PLOTQUARRY Data");
    std::unique_ptr<PrintJob> job = services().openPrinter(request);
    // A null job without a cancel is a failure and is thrown, which takes it to the print
    // command's error message. A cancel returns null quietly.
    if (job == nullptr && !services().printCancelled()) throw std::runtime_error("no print job");
    return job;  // none when the user cancelled
}

}  // namespace

void MNUCLIP_Action(const MainWindowLink& main) { CopyOrView(main, false); }

void MNUVIEW_Action(const MainWindowLink& main) { CopyOrView(main, true); }

void MNUPASTE_Action(const MainWindowLink& main) {
    main.helpers.Guarded([&] {
        // Set before the instance is fetched, so the value is in place when the paste window
        // opens.
        DHV2 = 3;
        ShowCentredOver(FORMPASTE::instance(), ClientRect(main.window));
        main.helpers.MCHECKED();
    });
}

void MNUPRINT_Action(const MainWindowLink& main) {
    try {
        main.helpers.TESTMIN();
        DTYPE = CurrentDataType();
        const QString caption = QStringLiteral("Print Gel Columns");
        if (main.labelGelColumns) main.labelGelColumns(caption);
        if (DTYPE == QLatin1String("XY")) {
            MBDUM = MsgBox(XyPrintNotice(), 33, QStringLiteral("Print"));
            // Declining leaves before the pointer is changed, so there is nothing to restore.
            if (MBDUM != MsgOk) return;
            main.helpers.MousePointer(11);
            std::unique_ptr<PrintJob> job = OpenPortraitJob();
            // A cancelled job skips the listing but still reaches the pointer reset below.
            if (job != nullptr) PrintListing(*job, XyListing(PrintPageUnits(*job)));
            main.helpers.MousePointer(0);
        } else if (DTYPE == QLatin1String("GEL2D")) {
            const bool chosen = !main.chooseGelColumns || main.chooseGelColumns(caption);
            // Cleared before the answer is tested, so that a refused choice resets it too.
            KK = 0;
            if (!chosen) return;
            main.helpers.MousePointer(11);
            std::unique_ptr<PrintJob> job = OpenPortraitJob();
            if (job != nullptr) PrintListing(*job, GelListing(PrintPageUnits(*job)));
            main.helpers.MousePointer(0);
        }
    } catch (...) {
        // An exception jumps past the resets above, so the pointer is restored here before the
        // message waits for an answer.
        main.helpers.MousePointer(0);
        CC = QStringLiteral("PLOTQUARRY Print Error...") + kCr2 + QStringLiteral("ERROR (FORMMAIN.MNUPRINT.Click)");
        MBDUM = MsgBox(CC, 16, QStringLiteral("ERROR (FORMMAIN.MNUPRINT.Click"));
    }
}

}  // namespace pq
