/*
 * Runs the dialog in which one of ten scan modes is picked. The constructor builds the controls
 * from the layout table and ties them by name to the handler table; ArrangeControls and
 * PrepareDialog then fit them to the globals. A click on a mode button writes SM and SM2, and OK
 * opens the set-up page for whatever SM2 holds. The buttons, highlight frames and underlines of
 * one mode share its number, 1 to 10, so every lookup is built from that number.
 */
#include "digitizer_setup/formset1.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig_menu.h"
#include "digitizer_setup/engine/scan_modes.h"
#include "digitizer_setup/setup_pages.h"
#include "digitizer_setup/setup_pictures.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/picture/window_pictures.h"
#include "platform/services.h"

namespace pq {

FORMSET1::FORMSET1()
    : ModalDialog(QStringLiteral("FORMSET1"), Kind::Chooser, QStringLiteral("PLOTQUARRY Graph Scan Mode Setup Error...")) {
    RegisterSetupPictures();
    setMenuBarWidget(FORMDIG_menu().createMenuBar(*this, true));
    setWindowTitle(QStringLiteral("Graph Scan Mode"));
    SetFrame(kDialogFrame);
    auto* back = static_cast<Canvas*>(client());
    back->SetBackColor(0xFFFFFF);
    back->SetBackdrop(WindowPicture(QStringLiteral("mxset1back.bmp")));
    SetSize(639, 480);
    BuildForm(*this, FormSet1Layout(), handlers());
}

// Keys join a control name from the layout table to an event name, so a control renamed there must
// be renamed here too.
HandlerTable FORMSET1::handlers() {
    HandlerTable h;
    h.insert(QStringLiteral("Command1_Action"), [this] { Command1_Action(); });
    h.insert(QStringLiteral("Command2_Action"), [this] { Command2_Action(); });
    h.insert(QStringLiteral("Command3_Action"), [this] { Command3_Action(); });
    h.insert(QStringLiteral("Timer1_Action"), [this] { Timer1_Action(); });
    for (int n = 1; n <= 10; ++n) {
        // n is captured by value: each handler keeps its own mode number after the loop has ended.
        h.insert(QStringLiteral("Command3D%1_Action").arg(n), [this, n] { Command3D_Action(n); });
        h.insert(QStringLiteral("HELPB%1_MouseMove").arg(n), [this, n] { HELPB_MouseMove(n); });
    }
    h.insert(QStringLiteral("Panhelp_MouseDown"), [this](const EventArgs& e) { return Panhelp_MouseDown(e.x, e.y); });
    h.insert(QStringLiteral("Panhelp_MouseDrag"), [this](const EventArgs& e) { Panhelp_MouseDrag(e.x, e.y); });
    h.insert(QStringLiteral("PanhelpR_MouseDown"), [] { return true; });
    h.insert(QStringLiteral("HELPB11_MouseMove"), [this] { HELPB11_MouseMove(); });
    h.insert(QStringLiteral("HELPB11_Action"), [this] { HELPB11_Action(); });
    h.insert(QStringLiteral("HELPB11c_Action"), [this] { HELPB11_Action(); });
    return h;
}

BevelButton* FORMSET1::modeButton(int mode) const {
    return controlAs<BevelButton>(QStringLiteral("Command3D%1").arg(mode));
}
Canvas* FORMSET1::highlight(int mode) const { return controlAs<Canvas>(QStringLiteral("Image%1").arg(mode)); }
QWidget* FORMSET1::underline(int mode) const { return control(QStringLiteral("Line%1").arg(mode)); }

void FORMSET1::ArrangeControls() {
    auto* timer = controlAs<Timer>(QStringLiteral("Timer1"));
    if (DEMOVAR1 > 0) {
        timer->SetPeriod(1000);
        timer->setEnabled(true);
    } else {
        timer->setEnabled(false);
    }
    QWidget* clone = control(QStringLiteral("HELPB11c"));
    // At a top of -100 the 31 pixel high clone ends above its parent's upper edge, out of sight
    // without being hidden.
    MoveControl(clone, ControlLeft(clone), -100);
    // The layout creates each mode button inside its highlight canvas, which starts hidden.
    // Without this detachment the buttons would be hidden along with their frames.
    for (int n = 1; n <= 10; ++n) SetControlParent(modeButton(n), nullptr);
    TPPX = 1;
    TPPY = 1;
    // With DI at "R" the choice cannot cross between modes 1 to 9 and mode 10: SM2 = 4 disables
    // button 10 alone, SM2 = 10 disables the other nine. SM2 = 0 disables none.
    if (DI == QLatin1String("R")) {
        if (SM2 >= 1 && SM2 <= 9) modeButton(10)->setEnabled(false);
        if (SM2 == 10)
            for (int n = 1; n <= 9; ++n) modeButton(n)->setEnabled(false);
    }
}

void FORMSET1::PrepareDialog() {
    if (SM == 0) SM = 1;
    if (SM2 == 0) SM2 = 1;
    if (DEMOVAR1 > 0) setWindowTitle(windowTitle() + QStringLiteral("  - default graph scan mode has been pre-selected"));
    // The check keeps an out-of-range SM2 from being turned into the name of a control that does
    // not exist.
    if (IsScanMode(SM2)) {
        highlight(SM2)->setVisible(true);
        underline(SM2)->setVisible(true);
    }
}

// The sample advice is shown first but does not stop the page from opening.
void FORMSET1::Command1_Action() {
    if (DEMOVAR1 > 0) DEMOCHECK();
    if (SM != 0 && SM2 != 0 && IsScanMode(SM2)) OpenSetupPage(SM2, workWindow(), this);
}

void FORMSET1::Command2_Action() { EndWith(DIALOG_CANCEL); }

// Exactly one frame and one underline stay visible: mode 5 shows Image5 and Line5 and hides the
// other nine pairs. SM is derived from the mode, so the two globals must be set together.
void FORMSET1::Command3D_Action(int mode) {
    for (int k = 1; k <= 10; ++k) highlight(k)->setVisible(k == mode);
    for (int k = 1; k <= 10; ++k) underline(k)->setVisible(k == mode);
    SM = ScanModeOf(mode).family;
    SM2 = mode;
    control(QStringLiteral("Command1"))->setFocus();
}

void FORMSET1::Timer1_Action() {
    if (DEMOVAR1 == 0) return;
    // Command3_Action hides the frames while help is open; a blink now would bring one back.
    if (ControlVisible(control(QStringLiteral("Panhelp")))) return;
    const int recommended = RecommendedScanMode(DEMOVAR1);
    // Blinking stops as soon as another mode is selected, and 0 means there is nothing to
    // recommend.
    if (recommended == 0 || SM2 != recommended) return;
    // The frame, then the underline, each from its own visibility.
    for (QWidget* w : {static_cast<QWidget*>(highlight(recommended)), underline(recommended)})
        w->setVisible(!ControlVisible(w));
}

void FORMSET1::DEMOCHECK() {
    for (const ModeAdvice& note : SampleModeAdvice(DEMOVAR1, SM2)) MBDUM = MsgBox(note.text, 48, note.title);
}

int OpenScanModeChooser(Form& work) {
    FORMSET1& chooser = FORMSET1::instance();
    // Must be set before the dialog opens, since Command1_Action hands workWindow() to the set-up
    // page.
    chooser.setWorkWindow(&work);
    return OpenModalDialog(1, chooser);
}

}  // namespace pq
