// One digitizing pass: the calibration prepared, the driver of the scan
// family run, the axis values restored; then, for the automatic families,
// the accept panel that keeps or drops the pass and ends the session or
// sets up the next pass.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

namespace {

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t Whole(float v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

// Runs the driver that SM selects and returns when it does; an SM outside 1 to 5 runs none and
// only changes the texts. The button's text is also state: EventPaint leaves the stored points
// undrawn while it reads "Pause", so it must change again once the driver is back.
void FORMDIG::runDriver() {
    MenuModel& menus = FORMDIG_menu();
    const bool automatic = SM >= 1 && SM <= 3;
    if (automatic) {
        menus.item(QStringLiteral("MNUPAU")).setVisible(true);
        Command1()->setText(QStringLiteral("Pause"));
    } else {
        Command1()->setText(QStringLiteral("Digitize"));
    }
    if (SM == 1 || SM == 2) DUNLA();
    else if (SM == 3) DUNLR();
    else if (SM == 4 || SM == 5) DUNLM();
    if (automatic) menus.item(QStringLiteral("MNUPAU")).setVisible(false);
    Command1()->setText(QStringLiteral("OK"));
}

// True asks the caller for another pass; false means the session is over, the window has closed,
// or SM is 4 or 5, which have no accept step. The loop repeats only for the self-running show.
bool FORMDIG::ScanRunAndAccept(bool iconDrag) {
    MenuModel& menus = FORMDIG_menu();
    for (;;) {
        // Set before ZRESIZE_Click, which hides the instruction panel for SM 4 and 5 once DTOTAL
        // is 6 or more. DGP also passes it to the test of whether the grid filters apply.
        DTOTAL = 12;
        if (iconDrag) {
            helpers_.MenuCommand(5);
        } else if (DEMOVAR1 > 0) {
            DEMOVAR2 = 0;
            DEMOARROW();
        }
        if (SM == 1) {
            MINAX2 = MINAX;
            MAXAX2 = MAXAX;
        }
        // An image 600 pixels deep gives MINAX 599, its last row, and MAXAX -1, just above its
        // first, so all rows lie between the two.
        if (iconDrag && SM == 2 && DLM == 1) {
            MINAX = static_cast<float>(iDepth - 1);
            MINAXX = 0;
            MAXAX = -1;
            MAXAXX = 0;
        }
        // XV0T and YV2T, the logarithms of log axes and the factors.
        PrepareCalibration();
        ZRESIZE_Click();
        TV1 = static_cast<float>(Microseconds() / 1000000.0);
        if (iconDrag && SHOWLOOP == -1) controlAs<CheckBox>(QStringLiteral("Label1a"))->SetValue(true);
        // Cleared after the layout, which runs events, so that the test after the driver sees the
        // flag as this pass left it.
        EFLAG = 0;
        DICONOFF();
        Command9()->setVisible(false);
        if (iconDrag) setDefaultButton(Command1());
        helpers_.MenuCommand(10);
        if (SM >= 1 && SM <= 3) Command3()->setVisible(false);
        menus.item(QStringLiteral("MNUBACKUP")).setText(QStringLiteral("Delete"));
        menus.item(QStringLiteral("MNUBAC")).setText(QStringLiteral("Delete Preceding Point"));
        runDriver();
        menus.item(QStringLiteral("MNUBACKUP")).setText(QStringLiteral("Backup"));
        menus.item(QStringLiteral("MNUBAC")).setText(QStringLiteral("Backup One Step"));
        // showLoopPause counts its 5 seconds from this time.
        TV2 = static_cast<float>(Microseconds() / 1000000.0);
        // The typed axis values come back exactly, not through exp(ln v).
        UndoLogarithms();
        // Folds the offset into the centre without moving the scan point: XA 100 with TXA 7
        // becomes 107 with 0. Clearing TXA before the addition would lose the offset.
        XA += TXA;
        TXA = 0;
        YA += TYA;
        TYA = 0;
        VX = XA;
        VY = YA;
        DCMOVE2();
        // The driver can run for long with events handled, so the window may be gone; the accept
        // panel must not open then.
        if (isClosed()) return false;
        if (SHOWLOOP != -1 || EFLAG == 1) break;
        if (!showLoopPause(iconDrag)) break;
    }
    if (SM == 4 || SM == 5) return false;
    return acceptStep(iconDrag);
}

// The self-running show: the pass stays on screen for 5 seconds, then its
// points go and the next pass starts. False when Exit ended the show.
bool FORMDIG::showLoopPause(bool iconDrag) {
    if (iconDrag) DREDRAW();
    Panel3D4()->setVisible(true);
    if (iconDrag) PANREFRESH();
    while (Microseconds() / 1000000.0 - TV2 <= 5 && EFLAG != 1 && !isClosed()) DoEvents(1);
    if (EFLAG == 1) {
        Panel3D4()->setVisible(false);
        return false;
    }
    Panel3D1()->setVisible(true);
    PANTEXT1();
    // Dropping points only lowers the count: with NUMOLD 40 and NUM 95, entries 41 to 95 fall out
    // of use and the next pass writes over them.
    NUM = NUMOLD;
    VX = Whole(XAB);
    VY = Whole(YAB);
    DCMOVE2();
    if (iconDrag) PCXFULL();
    return true;
}

// Points up to NUMOLD are already accepted; those from NUMOLD + 1 to NUM belong to this pass and
// are kept or dropped here. Returns true when another pass should follow.
bool FORMDIG::acceptStep(bool iconDrag) {
    // BarConversion may be unset, hence the second test.
    if (SM2 == 4 && BarConversion) BarConversion();
    EFLAG = 0;
    Command1()->setEnabled(true);
    Command3()->setEnabled(true);
    if (NUM > 0) {
        Command3()->setVisible(true);
        DERASE2();
    }
    // Matches the first choice, selected below, so an untouched panel means accept and return to
    // the main menu.
    DACCEPT = 1;
    DUMCT6 = 1;
    radio(QStringLiteral("Option3D1"))->SetValue(true);
    MENUOFF();
    Panel3D1()->setVisible(false);
    PANTEXT1();
    Panel3D6()->setVisible(false);
    PANTEXT6();
    if (SM == 2) {
        for (const char* name : {"Imagell", "Imageul"}) {
            QWidget* icon = control(QString::fromLatin1(name));
            // Off the left edge, where EventMouseUp no longer takes the icon as a sign of a
            // running follow.
            MoveControl(icon, -100, ControlTop(icon));
        }
    }
    VSDUMCT = 0;
    VSDUM = 0;
    DDRAWGRID();
    LINEON();
    const QString n = myCStr(NUM - NUMOLD);
    CC = QStringLiteral("Accept These ") + n + QStringLiteral(" Data Points and Return to Main Menu...");
    radio(QStringLiteral("Option3D1"))->setText(CC);
    CC = QStringLiteral("Accept These ") + n + QStringLiteral(" Data Points and Continue Digitizing...");
    radio(QStringLiteral("Option3D2"))->setText(CC);
    CC = QStringLiteral("Do Not Accept These ") + n + QStringLiteral(" Data Points and Cont' Digitizing...");
    radio(QStringLiteral("Option3D3"))->setText(CC);
    BevelButton* panel = Panel3D3();
    BevelButton* instructions = Panel3D1();
    MoveControl(panel, ControlLeft(instructions), ControlTop(instructions));
    panel->resize(instructions->width(), instructions->height());
    for (const char* name : {"Option3D1", "Option3D2", "Option3D3"})
        control(QString::fromLatin1(name))->resize(panel->width() - 4, control(QString::fromLatin1(name))->height());
    // DREDRAW handles events before it disables the button itself, so a click could get in without
    // this. It also leaves the button disabled in erase mode, so it is enabled again afterwards.
    Command1()->setEnabled(false);
    DREDRAW();
    Command1()->setEnabled(true);
    if (SM2 == 2 && MLM == 1) helpers_.MenuCommand(11);
    if (SM2 == 6) {
        LD = 1;
        LL = 1;
        MCHECKED();
    }
    // A pass on a full data set has already shown the Memory Full box: a
    // second box would blame the line colour and the end points, which are
    // fine, so none follows it.
    if (NUM == NUMOLD && NUM < MNUM)
        MBDUM = MsgBox(QStringLiteral("Warning! No Data Points were Digitized in this Session.") + kCr + kCr +
                           QStringLiteral("Make Sure the Data Line Color, Beginning and Ending Points, etc. are "
                                          "Properly Defined..."),
                       16, QStringLiteral("No Data Points"));
    panel->setVisible(true);
    PANREFRESH();
    DIGKEY();
    // The two kinds of session differ in order: the icon-drag session leaves before DICONON when
    // it has ended, the other calls DICONON first in either case.
    if (iconDrag) {
        if (EFLAG == 1 || isClosed()) return false;
        DICONON();
    } else {
        DICONON();
        if (EFLAG == 1 || isClosed()) return false;
    }
    DUMCT6 = 0;
    panel->setVisible(false);
    if (iconDrag) {
        if (defaultButton() == Command1()) setDefaultButton(nullptr);
    } else {
        setDefaultButton(Command1());
    }
    MENUON();
    switch (DACCEPT) {
    case 2:
        Panel3D1()->setVisible(true);
        PANTEXT1();
        // Must come before NUMOLD moves up, because DREDRAW2 draws only the points after NUMOLD
        // and would otherwise draw none.
        DREDRAW2();
        NUMOLD = NUM;
        break;
    case 3:
        Panel3D1()->setVisible(true);
        PANTEXT1();
        PCXFULL();
        NUM = NUMOLD;
        break;
    default:
        // Choice 1 and any unexpected value keep the points and end the session.
        PCXFULL();
        NUMOLD = NUM;
        EFLAG = 1;
        return false;
    }
    helpers_.MenuCommand(12);
    // The next pass starts its view where this one's end position is held: XARMAX and YARMAX for
    // SM 3, XXAMAX and YYAMAX otherwise.
    if (SM == 3) {
        VX = Whole(XARMAX);
        VY = Whole(YARMAX);
    } else {
        VX = Whole(XXAMAX);
        VY = Whole(YYAMAX);
    }
    DCMOVE2();
    // Has to follow the lines above, since it zeroes the very positions that VX and VY were taken
    // from.
    if (!iconDrag) ClearLaterStepItems();
    return true;
}

// Clears the items set anew for each pass of the step-wise session. The axis points and values,
// which ClearSetupForNewImage does clear, stay, so the calibration holds for the next pass.
void FORMDIG::ClearLaterStepItems() {
    XX5 = YY5 = XX5A = YY5A = 0;
    XXAMAX = YYAMAX = XXAMAX1 = XXAMAX2 = 0;
    XARMIN = YARMIN = XARMAX = YARMAX = 0;
    MINAX = MINAX2 = MINAXX = MAXAX = MAXAX2 = MAXAXX = 0;
    LW = GW1 = GW2 = 0;
    XAB = YAB = 0;
    DREDRAW();
    DDRAWGRID();
    DDRAWGRID2();
    DDRAWICON1();
    DCMOVE2();
}

}  // namespace pq
