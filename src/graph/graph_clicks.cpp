// Mouse handling around the canvas: the eraser click, the click wait of
// point editing, the end of the area mode, and moving the active cursor to
// the point nearest a click.
#include "graph/engine/nearest_point.h"
#include "graph/engine/view_marks.h"
#include "graph/graph_view.h"

#include "common/globals_main.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"

namespace pq {

namespace {

// The button's caption is the record of erase mode, so this text must match, ampersand included,
// the one Command6_Action puts on the button.
const QString kStopErase = QStringLiteral("Stop E&rase");

}  // namespace

bool GraphView::SecondaryPress() const { return hooks_.SecondaryPress ? hooks_.SecondaryPress() : ControlKeyDown(); }

// Adds a marker rather than a point: x = -99999 flags it and TOTAR2 goes in as y.
// TemporaryFileLines later writes such an x as "Area".
void GraphView::AppendAreaEntry() {
    if (TNUM >= TGX.Ubound()) {
        Beep();  // the list is full
        return;
    }
    TNUM = TNUM + 1;
    TGX(TNUM) = -99999.0f;
    TGY(TNUM) = TOTAR2;
}

void GraphView::EndAreaMode() {
    if (TOTAR == 1) TOTAR = 0;
}

// The states are tried in a fixed order: erase mode, a pending ClickWait, area mode, then moving
// the active cursor. Only the first three report the press as taken.
bool GraphView::Picture1_MouseDown(int x, int y) {
    bool taken = false;
    helpers_.Guarded([&] {
        if (c_.Command6 != nullptr && c_.Command6->Caption() == kStopErase) {
            if (hooks_.GERASE) hooks_.GERASE();
            taken = true;
            return;
        }
        // Zeroing DUMCT17 ends the wait in ClickWait, and TXYCLICK = 1 is what makes it return
        // true with the place in TXA and TYA.
        if (DUMCT17 == 1) {
            DUMCT17 = 0;
            const QPoint p = ClickWaitPosition(x, y, c_.Picture1->width(), c_.Picture1->height(), GX1, GY1);
            TXA = p.x();
            TYA = p.y();
            TXYCLICK = 1;
            taken = true;
            return;
        }
        if (TOTAR == 1) {
            if (SecondaryPress()) AppendAreaEntry();
            TOTAR = 0;
            taken = true;
            return;
        }
        M1 = x - 1;
        M2 = y - 1;
        GCMMOVE();
    });
    return taken;
}

// Looks only at indices LCPP to RCPP. The cursors may not meet: with LCP = 3 and RCP = 8, a left
// cursor click nearest point 7 moves it, while one nearest point 8 is refused.
void GraphView::GCMMOVE() {
    helpers_.Guarded([&] {
        const PlotFrame frame = CurrentPlotFrame();
        const float target = ClickTarget(frame, M1);
        const int32_t lo = int32_t(LCPP), hi = int32_t(RCPP);
        if (lo <= hi) {
            (void)XTT(lo);
            (void)XTT(hi);
        }
        const int32_t b = NearestPointIndex(XTT.data(), lo, hi, target, frame.logX());
        if (CURS == 1) {
            if (b == 0 || float(b) >= RCP) return CursorRefusal(true);
            if (float(b) != LCP) {
                LCP = float(b);
                GCSHOW();
                GLCON();
            }
        } else if (CURS == 2) {
            if (b == 0 || float(b) <= LCP) return CursorRefusal(false);
            if (float(b) != RCP) {
                RCP = float(b);
                GCSHOW();
                GRCON();
            }
        }
    });
}

// A press here during ClickWait clears DUMCT17 but leaves TXYCLICK at 0, so the wait ends as a
// cancel.
bool GraphView::Event_MouseDown(int, int) {
    bool taken = false;
    helpers_.Guarded([&] {
        if (DUMCT17 == 1) {
            DUMCT17 = 0;
            taken = true;
            return;
        }
        if (TOTAR == 1) {
            if (SecondaryPress()) AppendAreaEntry();
            TOTAR = 0;
            taken = true;
            return;
        }
        GDRAW2();
    });
    return taken;
}

bool GraphView::Panel3D6_MouseDown(int, int) {
    if (TOTAR != 1) return false;
    TOTAR = 0;
    return true;
}

bool GraphView::Panel3D4t_MouseDown(int x, int y) { return Panel3D6_MouseDown(x, y); }

bool GraphView::ClickWait() {
    DUMCT17 = 1;
    TXA = 0;
    TYA = 0;
    TXYCLICK = 0;
    WaitUntil([] { return DUMCT17 == 0 || EFLAG == 1; });
    // EFLAG can end the wait with the flag still 1. Left so, GINSERTM would take it as a request
    // to undo a delete.
    DUMCT17 = 0;
    return TXYCLICK == 1;
}

}  // namespace pq
