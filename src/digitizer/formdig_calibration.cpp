// The set-up checks before a digitizing pass and the tilt notices on the
// tilt panel: DCONFIRM and DTILT for the Cartesian set-up, DCONFIRM2 and
// DTILT2 for the polar tablet; and the window's polar readout DPOL1.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "dataset/polar.h"
#include "digitizer/engine/calibration.h"
#include "digitizer/engine/calibration_checks.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <cmath>

namespace pq {

namespace {

void ShowRefusal(const Refusal& refusal) {
    Beep();
    MBDUM = MsgBox(refusal.text, 48, refusal.title);
}

// The tilt panel's wait: a panel button stores 99; a session that is being
// left (EFLAG 1) ends it too.
void WaitForTiltChoice() {
    // Cleared first, because a 99 left over from an earlier choice would end the wait at once.
    KK = 0;
    WaitUntil([] { return KK == 99 || EFLAG == 1; });
}

// Shows the tilt panel over the icon palette strip and the instruction panel.
void ShowTiltPanel(FORMDIG& w) {
    // The tilt panel starts DHEIGHT2 above Panel3D1 and takes its left edge and width from it.
    // Callers may hide Panel3D1 beforehand, as only its geometry is read.
    BevelButton* panel1 = w.Panel3D1();
    SetControlBounds(w.Panel3D5(), ControlLeft(panel1), ControlTop(panel1) - DHEIGHT2, panel1->width(),
                     w.control(QStringLiteral("Imagebkg"))->height() + panel1->height());
    QWidget* clone = w.control(QStringLiteral("Command5c"));
    // Parked above the top edge, out of sight, and not hidden: both callers make this button the
    // default one while the panel is up.
    MoveControl(clone, ControlLeft(clone), -100);
    w.Panel3D5()->setVisible(true);
}

}  // namespace

// ---- Cartesian set-up ----

void FORMDIG::DCONFIRM() {
    // The outcome is reported through EFLAG, where 2 means the set-up was refused and the pass
    // must not start. DTHICK can report the same, hence the second test after it.
    helpers_.Guarded([&] {
        SetLineFollowRange();
        if (const std::optional<Refusal> refusal = CartesianSetupRefusal()) {
            ShowRefusal(*refusal);
            if (refusal->check == 1) {
                // The crosshair goes to the upper limit.
                VX = WholePixels(MAXAXX);
                VY = WholePixels(MAXAX);
                DCMOVE2();
            }
            EFLAG = 2;
            return;
        }
        DTHICK();
        MousePointer(0);
        if (EFLAG == 2) return;
        if (SM2 == 2 && MLM == 1) PBNUM = CountPauseBars();
        // A set-up with no tilt needs no notice, so the panel is skipped. The sign doesn't matter;
        // -0.5 degrees brings it up just as 0.5 does.
        if (std::fabs(THETAD) > 0) {
            bevel(QStringLiteral("Command7"))->setVisible(true);
            DTILT();
            bevel(QStringLiteral("Command7"))->setVisible(false);
        }
    });
}

// Blocks until a panel button is pressed or the session is left. The user's choice isn't evaluated
// here; this routine only shows the notice and puts the window back.
void FORMDIG::DTILT() {
    helpers_.Guarded([&] {
        auto* clone = controlAs<PushButton>(QStringLiteral("Command5c"));
        DICONOFF();
        MENUOFF();
        Command1()->setEnabled(false);
        Command3()->setEnabled(false);
        setDefaultButton(clone);
        Panel3D1()->setVisible(false);
        ShowTiltPanel(*this);
        // The step-wise set-up offers no return to the set-up.
        if (SETM == 2) bevel(QStringLiteral("Command7"))->setVisible(false);
        CC = TiltNoticeText(THETAD, DEMOVAR1);
        Panel3D5()->SetCaption(CC);
        PANTEXT5();
        WaitForTiltChoice();
        for (const char* name : {"Line5", "Line6", "Line7"}) line(QString::fromLatin1(name))->setVisible(false);
        MENUON();
        DICONON();
        Panel3D1()->setVisible(true);
        PANTEXT1();
        Picture1()->setFocus();
        if (SETM == 2) setDefaultButton(Command1());
        // The 99 that ended the wait is cleared so that code testing KK afterwards doesn't take it
        // for a new press.
        KK = 0;
    });
}

// ---- Polar set-up ----

void FORMDIG::DCONFIRM2() {
    // The steps depend on each other: extents are checked first, the tilt is settled next, and
    // only then are the axes converted and their values checked. StorePolarAxes is reached only
    // when both checks have passed.
    helpers_.Guarded([&] {
        if (const std::optional<Refusal> refusal = PolarExtentRefusal()) {
            ShowRefusal(*refusal);
            EFLAG = 2;
            return;
        }
        bevel(QStringLiteral("Command7"))->setVisible(true);
        DTILT2();
        bevel(QStringLiteral("Command7"))->setVisible(false);
        // EFLAG may have become 2 while the tilt panel was waiting; the set-up then ends before
        // anything is converted.
        if (EFLAG == 2) return;
        const PolarAxes axes = ConvertPolarSetup();
        if (const std::optional<Refusal> refusal = PolarValueRefusal(axes)) {
            ShowRefusal(*refusal);
            EFLAG = 2;
            return;
        }
        StorePolarAxes(axes);
    });
}

void FORMDIG::DTILT2() {
    helpers_.Guarded([&] {
        const PolarTilt tilt = MeasurePolarTilt();
        // Slots 1 and 2 keep the two separate measurements, slot 11 the tilt adopted from them,
        // and slot 12 a flag: 1 for determined, 2 for not.
        THETAT(1) = tilt.slot1;
        THETAT(2) = tilt.slot2;
        THETAT(11) = tilt.adopted;
        THETAT(12) = tilt.determined ? 1.0f : 2.0f;
        if (!tilt.disagreement.isEmpty()) MBDUM = MsgBox(tilt.disagreement, 48, QStringLiteral("Polar Tilt"));
        THETA = THETAT(11);
        THETAD = TiltDegrees(THETAT(11));
        // Only a tilt that was determined and is zero passes silently. A zero that merely stands
        // for an undetermined tilt still brings up the panel, so the user learns of it.
        if (THETAD == 0 && tilt.determined) return;

        BevelButton* correct = bevel(QStringLiteral("Command5"));
        BevelButton* ignore = bevel(QStringLiteral("Command6"));
        DICONOFF();
        MENUOFF();
        Command1()->setEnabled(false);
        Command3()->setEnabled(false);
        setDefaultButton(controlAs<PushButton>(QStringLiteral("Command5c")));
        label(QStringLiteral("Label11"))->SetCaption(QStringLiteral("(Tilt is Determ. from Input Theta vs. Measured Theta)"));
        ShowTiltPanel(*this);
        CC = PolarTiltNoticeText(tilt.determined, THETA, THETAD, PR, DEMOVAR1);
        // Without a determined tilt there is nothing to correct, so only the other button stays
        // usable, under a caption that fits. Both buttons are reset after the wait, because they
        // keep their state for the next notice.
        if (!tilt.determined) {
            correct->setEnabled(false);
            ignore->SetCaption(QStringLiteral("Zero Tilt"));
        }
        Panel3D5()->SetCaption(CC);
        PANTEXT5();
        WaitForTiltChoice();
        if (!tilt.determined) {
            correct->setEnabled(true);
            ignore->SetCaption(QStringLiteral("Ignore Tilt"));
        }
        MENUON();
        DICONON();
        Panel3D1()->setVisible(true);
        PANTEXT1();
        Picture1()->setFocus();
        KK = 0;
    });
}

// ---- Polar readout and output ----

void FORMDIG::DPOL1(bool readout) {
    helpers_.Guarded([&] {
        const auto show = [this](const char* name, const QString& text) {
            // Text is written only when it differs, which spares the labels needless updates as
            // the readout is refreshed.
            TextField* f = field(QString::fromLatin1(name));
            if (f->text() != text) f->setText(text);
        };
        show("Label2", myCStr(NUM));
        PolarValue p;
        // Exactly on (PXX0, PYY0) a readout skips PolarOf and shows p as initialised. With readout
        // false the value is computed in every case, from THETAT(9) and THETAT(10).
        if (!(readout && VX == static_cast<double>(PXX0) && VY == static_cast<double>(PYY0)))
            p = PolarOf(THETAT(9), THETAT(10), PR);
        // These are the slots in which DTILT2 leaves the adopted tilt and its flag, so they hold
        // tilt data only until the next readout. The lasting copy of the tilt is in THETA and
        // THETAD.
        THETAT(11) = p.r;
        THETAT(12) = p.theta;
        show("Label3", myCStr(p.r));
        show("Label4", myCStr(p.theta));
    });
}

}  // namespace pq
