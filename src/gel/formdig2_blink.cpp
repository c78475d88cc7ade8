// The blink of the current box's edge markers, the previous box's steady
// colour, its positions-table row and reference field, and the one
// deferred redraw after the window was activated.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"

#include <QScrollBar>

namespace pq {

namespace {

const char* const kEdgeNames[] = {"ShapeL1", "ShapeL2", "ShapeL3", "ShapeL4"};

}  // namespace

void FORMDIG2::Timer2_Action() {
    // A closed window's timer may still tick once before it goes.
    if (isClosed() || leaving_) return;
    if (DIGACTIVE2) {
        DIGACTIVE2 = false;
        REDRAW();
    }
    if (EFLAG == 1 || XFLAG == 1 || TFLAG == 1) return;
    PFLAG = 1;
    const int b = BINDEX, p = BINDEXX;
    if (b < 1) {
        controlAs<TextField>(QStringLiteral("GTool1L2"))->setText(QString());
        DoEventsOnce();
        PFLAG = 0;
        return;
    }
    // The hidden templates stay parked above the window.
    const auto parked = [this](const char* name) {
        Record* r = element(QString::fromLatin1(name), 0);
        return r == nullptr || r->Top() == -100;
    };
    if (ControlTop(ImageControl1i()) != -100 || !parked("Shape2") || !parked("ShapeL1") || !parked("ShapeL2") ||
        !parked("ShapeL3") || !parked("ShapeL4")) {
        MoveControl(ImageControl1i(), ControlLeft(ImageControl1i()), -100);
        for (const char* name : {"Shape2", "ShapeL1", "ShapeL2", "ShapeL3", "ShapeL4", "SLABEL2"})
            if (Record* r = element(QString::fromLatin1(name), 0)) r->SetTop(-100);
    }
    // A box whose edges are not drawn (yet) is passed over: the timer may
    // tick between the steps that bring a gel's boxes back (Backup from the
    // results after a pass stopped at the band bound).
    const auto paint = [this](int box, uint32_t colour) {
        for (const char* name : kEdgeNames)
            if (Record* edge = element(QString::fromLatin1(name), box)) edge->SetFillColor(static_cast<int>(colour));
    };
    const auto oval = [this](int box, uint32_t colour) {
        if (TMB4 != 0) return;
        Record* s = Shape2(box);
        if (s == nullptr) return;
        Graphics& g = graphics();
        g.ForeColor = colour;
        g.DrawOval(s->Left(), s->Top(), s->Width(), s->Height());
    };
    Record* left = element(QStringLiteral("ShapeL1"), b);
    if (left == nullptr) {
        PFLAG = 0;
        return;
    }
    if (GSM == 1 || GSM == 2) {
        paint(b, left->FillColor() == static_cast<int>(SCOL) ? SCOL2 : SCOL);
        if (p != b && p <= DINDEX - 1 && p >= 1) paint(p, SCOL);
    } else if (GSM == 3) {
        if (left->FillColor() == static_cast<int>(SCOLA)) {
            paint(b, SCOLA2);
            oval(b, SCOL2);
        } else {
            paint(b, SCOLA);
            oval(b, SCOL);
        }
        if (p != b && p <= DINDEX - 1 && p >= 1) {
            paint(p, SCOLA);
            oval(p, SCOL);
        }
    }
    if (b == p && !Grid1()->Selected(b - 1)) Grid1()->SetSelected(b - 1, true);
    if (b != p) {
        GRIDCLEARS();
        Grid1()->SetSelected(b - 1, true);
        auto* reference = controlAs<QScrollBar>(QStringLiteral("GTool1V0a"));
        if (reference->maximum() < b) reference->setMaximum(b);
        reference->setValue(b);
        GTool1V0aValue = b;
    }
    GDRAWLABEL2();
    BINDEXX = b;
    if (JJ == 2) JJ = 0;
    DoEventsOnce();
    PFLAG = 0;
}

}  // namespace pq
