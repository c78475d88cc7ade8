// Pause and continue: a pause holds the manual loop inside the call that
// started it, with the crosshair free; continuing goes on from the
// crosshair. The pause menu commands and the pause bar commands.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "digitizer/engine/trace_host.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/shapes.h"

namespace pq {

namespace {

void PauseCaptions(FORMDIG& w, bool paused) {
    MenuModel& menus = FORMDIG_menu();
    menus.item(QStringLiteral("MNUPAU")).setText(paused ? QStringLiteral("Continue") : QStringLiteral("Pause"));
    menus.item(QStringLiteral("MNUPAUSE"))
        .setText(paused ? QStringLiteral("Continue Digitizing Process") : QStringLiteral("Pause Digitizing Process"));
    w.Command1()->setText(paused ? QStringLiteral("Continue") : QStringLiteral("Pause"));
    for (const char* item : {"MNUPAM2", "MNUINC", "MNUSYMB"}) menus.item(QString::fromLatin1(item)).setVisible(paused);
}

}  // namespace

void FORMDIG::DPAUSE() {
    helpers_.Guarded([&] {
        SLNUM = SLW1 = SLW2 = SLW3 = 0;
        if (DUMCT9 == 1) {
            if (SM == 2)
                for (const char* name : {"Imagell", "Imageul", "Imagetemp2"})
                    control(QString::fromLatin1(name))->setVisible(false);
            if (!ControlVisible(line(QStringLiteral("Line3")))) LINEON();
            XA += TXA;
            YA += TYA;
            TXA = TYA = 0;
            VX = XA;
            VY = YA;
            DPVIEW();
            PCXFULL();
            for (const char* name : {"Line1", "Line2"}) {
                QWidget* bar = control(QString::fromLatin1(name));
                MoveControl(bar, ControlLeft(bar), -100);
            }
            DREDRAW();
            TXA3 = XA;
            TYA3 = YA;
            helpers_.MenuCommand(5);
            DUMCT6 = 0;
            control(QStringLiteral("Line1"))->setVisible(true);
            control(QStringLiteral("Line2"))->setVisible(true);
            DCMOVE2();
            PauseCaptions(*this, true);
            QString first, second;
            if (SLW5 == 1) {
                first = QStringLiteral("Multi-Line Pause Activated.");
                second = QStringLiteral("Move Crosshair to Where You Wish to Continue...");
            } else if (SLW5 == 2) {
                first = QStringLiteral("Cyclic Reversal Pause * Direction/Side Reversed *");
                second = QStringLiteral("Move Crosshair or Select Continue...");
            } else if (SLW5 == 3) {
                first = QStringLiteral("Contour Reversal Pause * Direction/Side Reversed *");
                second = QStringLiteral("Move Crosshair or Select Continue...");
            }
            if (!first.isEmpty()) {
                Panel3D6()->SetCaption(first + kCr + second);
                Panel3D6()->setVisible(true);
                PANTEXT6();
                Picture1()->setFocus();
            }
            if (SM == 2 && DLM == 1) {
                Panel3D6()->SetCaption(QStringLiteral("Semi-Automatic Mode Paused...") + kCr +
                                       QStringLiteral("Move Mouse to Where you Wish to Continue") + kCr +
                                       QStringLiteral("and Hold Secondary Mouse Button"));
                PANTEXT6();
            }
            if (SM2 == 8) RST3 = 0;
            if (SM >= 1 && SM <= 3) {
                TSM = SM;
                SM = 4;
                DUNLM();
                SM = TSM;
            }
            // However the hold ended (a toggle, Exit, a full point memory), the
            // pause is over: the next Pause starts a new one.
            DUMCT9 = 0;
            DUMCT13 = 0;
            TSM = 0;
            LINEOFF();
            DUMCT6 = 1;
            XA = VX;
            YA = VY;
            helpers_.MenuCommand(15);
            Command3()->setVisible(false);
        }
        if (DUMCT10 == 1) DUMCT10 = 2;
        PauseCaptions(*this, false);
        PCXFULL();
        if (SM == 2) {
            control(QStringLiteral("Imagell"))->setVisible(true);
            control(QStringLiteral("Imageul"))->setVisible(true);
        }
        // The vertical search window and the limit icons go around the
        // crosshair, where the scan goes on: a crosshair put on another line
        // during the pause takes the follow to that line.
        if (SM == 2 && DLM == 2) {
            TEMP1 = static_cast<float>(VX);
            TEMP2 = static_cast<float>(VY);
            DCSHOW5();
        }
        // The symbol box of the manual loop leaves the image with all four
        // of its edges.
        if (PAM == 3) {
            line(QStringLiteral("ShapeL1"))->setVisible(false);
            SHAPE3D();
        }
        if (SM == 2 && DLM == 1) {
            Panel3D6()->SetCaption(QStringLiteral("Hold Secondary Mouse Button and Move Along Curve to Digitize") +
                                   kCr + QStringLiteral("Release Secondary Mouse Button to Pause"));
            PANTEXT6();
        }
        SLW4 = (XA != TXA3 || YA != TYA3) ? 1 : 0;
        if (controlAs<CheckBox>(QStringLiteral("Label1a"))->Value()) {
            field(QStringLiteral("Label2"))->setText(QStringLiteral("Turbo"));
            field(QStringLiteral("Label3"))->setText(QStringLiteral("Display Off"));
            field(QStringLiteral("Label4"))->setText(QStringLiteral("Display Off"));
        }
    });
}

void FORMDIG::MNUPAUSE_Action() {
    TogglePause();
    DPAUSE();
}

void FORMDIG::MNUPBAR_Action() {
    if (SM2 == 2 && MLM == 1) DPBAR();
}

void FORMDIG::MNUPBAR2_Action() {
    for (int i = 9; i >= 0; --i) {
        PBX(i) = 0;
        PBY(i) = 0;
    }
    PBNUM = 0;
    DDRAWICON2();
}

}  // namespace pq
