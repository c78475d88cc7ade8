// The bar-graph conversion dialog on the panel PANBAR: defaults from the
// trace, the wait, the checks, the conversion, and the question that keeps
// or withdraws it.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "common/key_wait.h"
#include "digitizer/engine/bar_values.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/formdig.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

namespace {

void Refuse(const BarRefusal& r) {
    Beep();
    MBDUM = MsgBox(r.text, 48, r.title);
}

}  // namespace

// The conversion is done on the live data and then put to the user. OK at the final question
// returns with the converted points in place. Cancel there withdraws them and brings the panel
// back for another try, so the loop runs until a result is accepted, the panel is cancelled or the
// session is left.
void FORMDIG::DBAR() {
    QWidget* panel = control(QStringLiteral("PANBAR"));
    const auto text = [this](int n) { return field(QStringLiteral("BART%1").arg(n))->text(); };
    const auto setText = [this](int n, const QString& t) { field(QStringLiteral("BART%1").arg(n))->setText(t); };
    const auto buttonsOn = [this](bool on) {
        Command1()->setEnabled(on);
        Command3()->setEnabled(on);
    };
    const auto showPanel = [&] {
        MoveControl(panel, WholePixels((Width() - panel->width()) / 2.0),
                    WholePixels((Height() - panel->height()) / 2.0));
        panel->setVisible(true);
        setDefaultButton(qobject_cast<QAbstractButton*>(control(QStringLiteral("BARC1"))));
        setCancelButton(qobject_cast<QAbstractButton*>(control(QStringLiteral("BARC2"))));
    };
    // The zoom box from the image at its view origin, then its crosshair.
    const auto repaintZoomBox = [this] {
        drawZoomRegion(ScaleLeft, ScaleTop);
        LINEONOFF();
    };
    // Undoes the locks set before the panel came up, for an exit without a conversion. The
    // accepted path doesn't come through here, because it has restored the same things before its
    // question.
    const auto leave = [&] {
        panel->setVisible(false);
        MENUON();
        DICONON();
        buttonsOn(true);
        repaintZoomBox();
    };
    try {
        // A trace ends with its stop code in EFLAG, which the caller clears
        // after this dialog: only a session left while the panel waits (the
        // close box) may end the wait here.
        EFLAG = 0;
        // Lives outside the loop so that Withdraw acts on the same object whose Convert made the
        // points, however many rounds the user takes.
        BarStaging staging;
        TESTMIN();
        DREDRAW();
        MENUOFF();
        DICONOFF();
        buttonsOn(false);
        MousePointer(11);
        BarTraceRange();
        MousePointer(0);

        // Pointers to the globals, so a default filled in below is stored and not just displayed.
        // Zero counts as not yet set; values from an earlier conversion are kept.
        int32_t* modes[] = {&BFM1, &BFM2, &BFM3};
        float* steps[] = {&BFMT1, &BFMT2, &BFMT3};
        for (int k = 0; k < 3; ++k) {
            if (*modes[k] == 0) *modes[k] = 1;
            if (*steps[k] == 0.0f) *steps[k] = 1.0f;
        }
        for (int k = 0; k < 3; ++k) {
            const bool yes = *modes[k] != 1;
            // Each option has a pair of radio buttons, the odd one for mode 1 (off) and the even
            // one for on. For k = 2 with mode 2 this gives 2 * 2 + 2, so BARB6; with mode 1 it
            // gives BARB5. The amount of the same option goes to BART6.
            radio(QStringLiteral("BARB%1").arg(2 * k + (yes ? 2 : 1)))->SetValue(true);
            BarChoice_Action(k + 1, yes);
            setText(4 + k, myCStr(*steps[k]));
        }
        // Start and stop follow the direction of the axis. With XV0 = 10, XV1 = 0, XMIN = 2 and
        // XMAX = 9 the start becomes 9 and the stop 2. If both axis values are equal, the two
        // fields keep their text.
        if (XV0 < XV1) {
            setText(1, myCStr(XMIN));
            setText(2, myCStr(XMAX));
        } else if (XV1 < XV0) {
            setText(1, myCStr(XMAX));
            setText(2, myCStr(XMIN));
        }
        if (XSTEP == 0.0f) XSTEP = DefaultBarIncrement(XV0, XV1);
        setText(3, myCStr(XSTEP));
        showPanel();

        for (;;) {
            KeyWait({KK_OK, KK_CANCEL});
            if (KK == 2 || EFLAG == 1) {
                leave();
                return;
            }
            // All six texts are tested in one go through CC, which CVTESTC turns into EXIT when
            // the format is bad. This has to come before SVAR reads the numbers.
            CC = text(1) + text(2) + text(3) + text(4) + text(5) + text(6);
            helpers_.CVTESTC();
            if (CC == QLatin1String("EXIT")) {
                Refuse({QStringLiteral("Number Format Error"), QStringLiteral("Number Format")});
                continue;
            }
            BarFields f;
            f.start = SVAR(text(1));
            f.stop = SVAR(text(2));
            f.step = SVAR(text(3));
            f.nearestX = SVAR(text(4));
            f.nearestY = SVAR(text(5));
            f.threshold = SVAR(text(6));
            f.startText = text(1);
            f.stopText = text(2);
            if (const auto refusal = CheckBarFields(f)) {
                // The refusal is recognised by the opening words of its message, so rewording that
                // message means changing this test too. The field goes back to the last XSTEP
                // stored.
                if (refusal->text.startsWith(QLatin1String("The X Increment"))) setText(3, myCStr(XSTEP));
                Refuse(*refusal);
                continue;
            }
            // Stored before the goal count is checked, so a refusal for the count still leaves
            // these values as the ones the dialog starts from next time.
            XSTEP = f.step;
            BFMT1 = f.nearestX;
            BFMT2 = f.nearestY;
            BFMT3 = f.threshold;
            // The count stays a double until it has been checked, since converting a double beyond
            // the range of int32_t is undefined.
            const double goals = BarGoalCount(f.start, f.stop, f.step);
            if (const auto refusal = CheckBarGoalCount(goals)) {
                Refuse(*refusal);
                continue;
            }
            panel->setVisible(false);
            BarOptions o;
            o.start = f.start;
            o.step = f.step;
            o.goals = static_cast<int32_t>(goals);
            o.roundX = BFM1 == 2;
            o.nearestX = f.nearestX;
            o.roundY = BFM2 == 2;
            o.nearestY = f.nearestY;
            o.eliminate = BFM3 == 2;
            o.threshold = f.threshold;
            staging.Convert(o);
            DoEventsOnce();
            MousePointer(0);
            // Menus, icons and buttons come back before the question, so accepting can simply
            // return.
            MENUON();
            DICONON();
            buttonsOn(true);
            DREDRAW();
            repaintZoomBox();
            const QChar cr(13);
            MBDUM = MsgBox(myCStr(NUM) + QStringLiteral(" Bar Graph Data Points") + cr + cr +
                               QStringLiteral("Accept Bar Graph Conversion...") + cr +
                               QStringLiteral("(Cancel to Change Bar Graph Parameters)"),
                           33, QStringLiteral("Bar Graph Data"));
            // 2 is Cancel in the OK/Cancel box. The points are withdrawn before the redraw, so
            // that the image shows the data as it was before Convert, and the locks are then set
            // again for the panel. The fields still hold what the user typed.
            if (MBDUM != 2) return;
            staging.Withdraw();
            DREDRAW();
            MENUOFF();
            DICONOFF();
            buttonsOn(false);
            showPanel();
        }
    } catch (...) {
        panel->setVisible(false);
        DERROR();
    }
}

}  // namespace pq
