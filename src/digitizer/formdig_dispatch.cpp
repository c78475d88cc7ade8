// The session dispatch and the icon-drag set-up: icons dragged from the
// palette onto the image, Digitize checked for a complete and consistent
// set-up, then a pass and its accept step, as often as the user goes on.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/menus.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include "digitizer/formdig_menu.h"

#include <exception>

namespace pq {

namespace {

// Runs the set-up part of a digitizing session and decides whether a pass may start. DIGSET
// prepares the window, then hands over by SETM to DIGSETA or to the StepwiseSetup callback.
// DIGSETA loops: it resets the controls, waits in DIGKEY, lets setupChecksPass judge the setup
// table and the scale, and goes on to ScanRunAndAccept when that passes. The steps talk through
// globals: EFLAG 1 leaves the session, EFLAG 2 marks a refusal that setupChecksPass turns back
// into 0, and KK tells the loop how the wait ended.
void IncompleteSetup(const QString& text) { MBDUM = MsgBox(text, 48, QStringLiteral("Incomplete Setup")); }

const QString kRequiredIcons = QStringLiteral(
    "All of the Required Icons Must be Dragged to their Corresponding Graphical Locations Before Digitizing...");

}  // namespace

void FORMDIG::DIGSET() {
    helpers_.Guarded([&] {
        MousePointer(0);
        if (EFLAG == 1) return;
        if (DI == QLatin1String("D") && DEMOVAR1 >= 1) {
            DEMOCHECK2();
            if (EFLAG == 1) return;
        }
        if (NUM > 0) {
            Command3()->setVisible(true);
            DERASE2();
        }
        if (NUM == 0) helpers_.MenuCommand(4);
        if (SM == 5) THETAT(7) = 1;
        // The two data items name what the data set holds now, also when a
        // session before left them naming polar data.
        NameHeldData(FORMDIG_menu());
        if (DI == QLatin1String("D") && TWARN1 == 0 && ImageRatioDistorted()) {
            MBDUM = ShowImageRatioWarning();
            TWARN1 = 1;
        }
    });
    // The returns inside the lambda leave only the lambda, so EFLAG has to be tested again before
    // either set-up starts.
    if (EFLAG == 1) return;
    if (SETM == 1) DIGSETA();
    if (SETM == 2 && StepwiseSetup) StepwiseSetup();
}

void FORMDIG::DIGSETA() {
    try {
        KK = 0;
        DCMOVE2();
        MousePointer(0);
        MENUON();
        helpers_.MenuCommand(5);
        shape(QStringLiteral("Picture2"))->SetFillColor(0xFFFFFF);
        shape(QStringLiteral("Picture2a"))->SetFillColor(0xFFFFFF);
        DDRAWICON2();
        DDRAWGRID();
        DDRAWGRID2();
        if (DI == QLatin1String("R")) DREDRAW();
        for (;;) {
            if (NUM == 0) Command3()->setVisible(false);
            DTOTAL = 0;
            Command1()->setText(QStringLiteral("Digitize"));
            if (defaultButton() == Command1()) setDefaultButton(nullptr);
            Command1()->setEnabled(true);
            Command3()->setEnabled(true);
            Picture1()->setFocus();
            Panel3D1()->SetCaption(QStringLiteral("Drag Each of the Above Icons") + kCr +
                                   QStringLiteral("to their Corresponding Graphical Locations..."));
            PANTEXT1();
            DIGKEY();
            if (EFLAG == 1 || isClosed()) return;
            // KK 27 is Esc, and ZAVFILELSX sets 1000 once it has a readable setup file, even if
            // that load is then cancelled. Both redraw the icons and begin a new round without
            // checking the set-up.
            if (KK == 27 || KK == 1000) {
                DDRAWICON2();
                continue;
            }
            if (!setupChecksPass()) {
                if (EFLAG == 1) return;
                continue;
            }
            if (!ScanRunAndAccept(true)) return;
        }
    } catch (const std::exception&) {
        reportSessionError(QStringLiteral("DIGSETA"));
    } catch (...) {
        reportSessionError(QStringLiteral("DIGSETA"));
    }
}

bool FORMDIG::setupChecksPass() {
    ListBox* grid = Grid1();
    bool complete = true;
    // Each row needs a value in column 2 that SVAR does not read as negative; a row the list does
    // not have counts as empty and fails too. The loop does not stop at the first gap.
    for (int32_t r = 0; r < DDGROWS; ++r) {
        G1ROW = r;
        G1COL = 2;
        const QString cell = r < grid->ListCount() ? grid->Cell(r, 2) : QString();
        if (cell.isEmpty() || SVAR(cell) < 0) complete = false;
    }
    // GREM 3 also needs the point of the GR icon, which counts as not placed while XX5A or YY5A is
    // 0.
    if (!complete || (GREM == 3 && (XX5A == 0 || YY5A == 0))) {
        IncompleteSetup(kRequiredIcons);
        KK = 0;
        return false;
    }
    if (SM >= 1 && SM <= 4) DCONFIRM();
    if (SM == 5) {
        DCONFIRM2();
        label(QStringLiteral("Label6"))->SetCaption(QStringLiteral("r:"));
        label(QStringLiteral("Label7"))->SetCaption(ThetaSign + QStringLiteral(":"));
        // Both points on the origin's column (or row) leave the scale with no
        // extent on that axis: refused before the factors divide by it.
        if (EFLAG != 2 && (XX1 == XX0 || YY3 == YY2)) {
            // With XX0 and XX1 both 200 the text says Horizontal; it says Vertical when just YY2
            // and YY3 agree.
            MBDUM = MsgBox(QStringLiteral("At Least One of the (r, ") + ThetaSign +
                               QStringLiteral(") Icons Must Have a ") +
                               (XX1 == XX0 ? QStringLiteral("Horizontal") : QStringLiteral("Vertical")) +
                               QStringLiteral(" Component to Properly Set the Scale"),
                           48, QStringLiteral("Polar Scale"));
            EFLAG = 2;
        }
    }
    // The refusal has been handled by now, so the flag is cleared and false sends DIGSETA back to
    // its wait. EFLAG 1 is left standing for the caller to see.
    if (EFLAG == 2) {
        EFLAG = 0;
        return false;
    }
    if (EFLAG == 1) return false;
    if (GREM == 3 && (GW1 == 0 || GW2 == 0)) {
        IncompleteSetup(QStringLiteral("Data/Grid Thickness Problem. Check Icon Positions and Data Line Color..."));
        KK = 0;
        return false;
    }
    return true;
}

}  // namespace pq
