// The two data cursors: their ticks, the active cursor's readouts, the blink,
// and stepping by buttons and arrow keys.
#include "graph/engine/cursor_step.h"
#include "graph/engine/view_marks.h"
#include "graph/graph_view.h"

#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/shapes.h"

namespace pq {

// Shows both lines but moves only the active cursor's line; the other keeps its end points. XP and
// YP are shared globals and hold the active point's pixel afterwards.
void GraphView::GCSHOW() {
    helpers_.Guarded([&] {
        c_.Line1->setVisible(true);
        c_.Line2->setVisible(true);
        if (CURS != 1 && CURS != 2) return;
        const float k = CURS == 1 ? LCP : RCP;
        Transform(XTT(int32_t(k)), YTT(int32_t(k)), XP, YP);
        // An index with no point (no data at all) has no pixel.
        if (k < 1 || k > float(NUM) || !Inside(XP, YP)) return;
        const TickLine t = CursorTick(XP, YP, ControlLeft(c_.Picture1), ControlTop(c_.Picture1), c_.Picture1->height());
        (CURS == 1 ? c_.Line1 : c_.Line2)->SetEndPoints(t.x1, t.y1, t.x2, t.y2);
    });
}

namespace {

void ShowCursorReadout(const GraphControls& c, const WindowHelpers& h, float index, const char* indicator) {
    c.Panel3D5->SetCaption(QString::fromLatin1(indicator));
    c.Panel3D1->SetCaption(QStringLiteral("N: ") + h.myCStr(index));
    c.Panel3D2->SetCaption(QStringLiteral("X: ") + h.myCStr(XTT(int32_t(index))));
    c.Panel3D3->SetCaption(QStringLiteral("Y: ") + h.myCStr(YTT(int32_t(index))));
}

}  // namespace

// Selects the left cursor as well as showing its values, so a caller that only wants a fresh
// readout must first check that CURS is 1. GRCON does the same for the right one.
void GraphView::GLCON() {
    CURS = 1;
    ShowCursorReadout(c_, helpers_, LCP, "LC");
}

void GraphView::GRCON() {
    CURS = 2;
    ShowCursorReadout(c_, helpers_, RCP, "RC");
}

void GraphView::Command12_Action() {
    FocusCanvas();
    GLCON();
}

void GraphView::Command13_Action() {
    FocusCanvas();
    GRCON();
}

// Blinks the active cursor by toggling its line while the other is held visible. As one line then
// stays on, the test for two hidden lines stops the blink only when both were hidden elsewhere.
void GraphView::Timer2_Action() {
    LineControl* l1 = c_.Line1;
    LineControl* l2 = c_.Line2;
    if (!ControlVisible(l1) && !ControlVisible(l2)) return;
    if (CURS == 1) {
        l2->setVisible(true);
        l1->setVisible(!ControlVisible(l1));
    } else if (CURS == 2) {
        l1->setVisible(true);
        l2->setVisible(!ControlVisible(l2));
    } else {
        l1->setVisible(true);
        l2->setVisible(true);
    }
}

// Shared by the click path in GCMMOVE and the step path in GCMOVE; the flag only picks the
// wording, and neither cursor index changes here.
void GraphView::CursorRefusal(bool left) {
    CC = left ? QStringLiteral("The Left Cursor cannot cross the Right Cursor (in array order)...")
              : QStringLiteral("The Right Cursor cannot cross the Left Cursor (in array order)...");
    GDETMAX2();
    MBDUM = MsgBox(CC, 48, QStringLiteral("Graphic Cursors"));
}

void GraphView::GCMOVE() {
    helpers_.Guarded([&] {
        DoEventsOnce();
        // StepCursor's answer comes back in r, and LCP and RCP take it over only on Moved, so a
        // refused or ignored step leaves both cursors where they were.
        const StepResult r = StepCursor(CURS, int32_t(KK), LCP, RCP, LCPP, RCPP);
        if (r.outcome == StepOutcome::Moved) {
            LCP = r.lcp;
            RCP = r.rcp;
            GCSHOW();
            if (CURS == 1) GLCON();
            else GRCON();
        } else if (r.outcome != StepOutcome::Ignored) {
            CursorRefusal(r.outcome == StepOutcome::RefusedLeft);
        }
        // The step code is used up whatever the outcome, and the redraw also follows a refused or
        // ignored step.
        KK = 0;
        GDRAW2();
    });
}

void GraphView::StepButton(int code) {
    FocusCanvas();
    KK = float(code);
    GCMOVE();
}

// Arrows become codes 28 to 31, and other keys give the code of their first character, or 0
// without text.
bool GraphView::Event_KeyDown(int key, const QString& text) {
    switch (key) {
    case Qt::Key_Left: Keycode = 28; break;
    case Qt::Key_Right: Keycode = 29; break;
    case Qt::Key_Up: Keycode = 30; break;
    case Qt::Key_Down: Keycode = 31; break;
    default: Keycode = text.isEmpty() ? 0 : text.at(0).unicode(); break;
    }
    // In area mode a key press only ends the mode. It is reported as taken and moves no cursor.
    if (TOTAR == 1) {
        TOTAR = 0;
        return true;
    }
    auto step = [&](int code) {
        KK = float(code);
        GCMOVE();
    };
    // Left gives step code 2, or 1 with Control; Right gives 3, or 4 with Control. Up and Down set
    // Keycode but take no step here. The result stays false even after a step.
    if (Keycode == 28 && !ControlKeyDown()) step(2);
    if (Keycode == 28 && ControlKeyDown()) step(1);
    if (Keycode == 29 && !ControlKeyDown()) step(3);
    if (Keycode == 29 && ControlKeyDown()) step(4);
    return false;
}

}  // namespace pq
