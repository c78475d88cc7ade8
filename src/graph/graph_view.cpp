/*
 * Draws the data set on the canvas and keeps the labels, cursors, window title and check marks in
 * step with the plot globals. GVIEW prepares the first view: plot area, directions, limits, a bare
 * canvas, then the drawing. Later redraws call GSCREEN for a fresh canvas and labels, then GDRAW
 * for the data and cursors. Single points travel through XP and YP, which the caller fills with
 * Transform before a GPSET call.
 */
#include "graph/graph_view.h"

#include "common/globals_main.h"
#include "graph/engine/plot_drawing.h"
#include "graph/engine/plot_range.h"
#include "graph/engine/plot_transform.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/menus.h"
#include "platform/shapes.h"

namespace pq {

// Keeps the low 24 bits, the colour itself, and drops anything above them.
uint32_t GraphColour(int32_t code) { return static_cast<uint32_t>(QBColor(code)) & 0xFFFFFFu; }

// Picture1 is dereferenced here and must be set. Panel3D6, the two timers, Shape1 and the menus
// may be null and are tested where they are used.
GraphView::GraphView(GraphControls controls, const WindowHelpers& helpers, GraphHooks hooks)
    : c_(controls), helpers_(helpers), hooks_(std::move(hooks)), surface_(controls.Picture1->graphics()) {
    // A redraw's event turn comes between the canvas refresh and the
    // drawing: the screen keeps the last drawing over it (GDRAW, GDRAW2).
    c_.Picture1->SetKeepsClearedDrawing(true);
}

// The handlers capture this, so the view must stay in place for as long as the controls can call
// them.
void GraphView::Connect() {
    c_.Picture1->MouseDown = [this](int x, int y) { return Picture1_MouseDown(x, y); };
    if (c_.Panel3D6 != nullptr)
        MouseEventsOf(c_.Panel3D6).MouseDown = [this](int x, int y) { return Panel3D6_MouseDown(x, y); };
    c_.Panel3D1->Action = [this] { Panel3D1_Action(); };
    c_.Panel3D2->Action = [this] { Panel3D2_Action(); };
    c_.Panel3D3->Action = [this] { Panel3D3_Action(); };
    c_.Panel3D5->Action = [this] { Panel3D5_Action(); };
    if (c_.Timer1 != nullptr) c_.Timer1->Action = [this] { Timer1_Action(); };
    if (c_.Timer2 != nullptr) c_.Timer2->Action = [this] { Timer2_Action(); };
}

// ---- Point plotting ----

void GraphView::Transform(float x, float y, float& xp, float& yp) {
    // The frame is built from the globals on each call, so changed limits or scales apply from the
    // next point on.
    const PlotFrame f = CurrentPlotFrame();
    xp = PlotX(f, x);
    yp = PlotY(f, y);
}

bool GraphView::Inside(float xp, float yp) { return InsidePlot(CurrentPlotFrame(), xp, yp); }

void GraphView::Plot(int32_t colourCode) {
    helpers_.Guarded([&] {
        const uint32_t rgb = GraphColour(colourCode);
        if (GCOL5 > 1) c_.Picture1->graphics().ForeColor = rgb;
        DrawPlotPoint(XP, YP, GCOL5, rgb, surface_);
    });
}

void GraphView::GPSET() { Plot(GCOL2); }
void GraphView::GPSET2() { Plot(GCOL4); }
void GraphView::GPSET3() { Plot(GCOL1); }

// ---- Drawing ----

void GraphView::DrawData() {
    if (NUM < 0 || NUM > XTT.Ubound() || NUM > YTT.Ubound()) throw OutOfBoundsError("point count");
    PlotStyle style;
    style.drawType = GT;
    style.pointSize = GCOL5;
    style.rgb = GraphColour(GCOL2);
    if (GT == 2) c_.Picture1->graphics().ForeColor = style.rgb;
    const PlotRegisters reg = DrawDataSet(CurrentPlotFrame(), XTT.data(), YTT.data(), NUM, style, surface_);
    // When nothing was drawn, the registers keep their earlier values.
    if (reg.any) {
        XP = reg.xp, YP = reg.yp;
        if (GT == 2) XP2 = reg.xp2, YP2 = reg.yp2;
    }
    if (GT == 1) I = NUM + 1;
    else if (GT == 2) I = std::max(NUM, 1);
    awaitsRedraw_ = false;
}

void GraphView::RefreshCanvas() {
    awaitsRedraw_ = true;
    c_.Picture1->Refresh(true);
}

void GraphView::GDRAW() {
    helpers_.Guarded([&] {
        helpers_.MousePointer(11);
        // Until the data are drawn again the screen shows the canvas as it
        // was before its refresh, never bare.
        const ScreenHeld held(*c_.Picture1);
        // Pending events run before the data are read. Their handlers may change NUM, and DrawData
        // checks the count after this turn.
        DoEventsOnce();
        static const char* const titles[] = {"PLOTQUARRY [Graph (x,y)]", "PLOTQUARRY [Graph (x,y)... Semi-Log (X Linear)]",
                                             "PLOTQUARRY [Graph (x,y)... Semi-Log (Y Linear)]",
                                             "PLOTQUARRY [Graph (x,y)... Log-Log]"};
        for (int s = 1; s <= 4; ++s)
            if (SLOG == float(s)) c_.window->setWindowTitle(QString::fromLatin1(titles[s - 1]));
        DrawData();

        // The cursors go to the points nearest the left and right limits.
        if (NUM >= 1) (void)XTT(NUM);
        const CursorPair near = CursorsNearLimits(XTT.data(), NUM, XMIN, XMAX);
        XFDIF1 = near.leftDistance;
        XFDIF2 = near.rightDistance;
        LCP = near.lcp;
        RCP = near.rcp;
        LCPP = LCP;
        RCPP = RCP;

        // GCSHOW takes its cursor from CURS, so both are shown in turn and the user's active
        // cursor is then restored.
        const int32_t was = CURS;
        CURS = 1;
        GCSHOW();
        CURS = 2;
        GCSHOW();
        CURS = was;
        if (was == 1) GLCON();
        else GRCON();
        SetCheckMarks();
        helpers_.MousePointer(0);
    });
}

// Draws the data alone, leaving title, cursors and check marks as they are; GSMOOTH uses it after
// a Cancel.
void GraphView::GDRAW2() {
    helpers_.Guarded([&] {
        // As in GDRAW: a refreshed canvas never shows bare in the turn.
        const ScreenHeld held(*c_.Picture1);
        DoEventsOnce();
        DrawData();
    });
}

void GraphView::WriteAxisLabels() {
    c_.Label1->SetCaption(helpers_.myCStr(XMIN));
    c_.Label2->SetCaption(helpers_.myCStr(XMAX));
    c_.Label3->SetCaption(helpers_.myCStr(YMIN));
    c_.Label4->SetCaption(helpers_.myCStr(YMAX));
}

void GraphView::GSCREEN() {
    helpers_.Guarded([&] {
        RefreshCanvas();
        WriteAxisLabels();
    });
}

void GraphView::GVIEW() {
    helpers_.Guarded([&] {
        if (c_.Shape1 != nullptr) c_.Shape1->resize(DES, DES);
        // Leaves a margin of 5 pixels on each side: a canvas of 600 by 400 gives a plot from 5 to
        // 595 and from 5 to 395.
        GX1 = 5;
        GY1 = 5;
        GX2 = c_.Picture1->width() - 5;
        GY2 = c_.Picture1->height() - 5;
        // GDETMAX has its own check, but GuessXDirection reads the array before that.
        if (NUM < 0 || NUM > XTT.Ubound()) throw OutOfBoundsError("point count");
        // Comes before GDETMAX, which needs the direction for the limits and the unsorted flag.
        GXD = GuessXDirection(XTT.data(), NUM);
        if (GYD == 0) GYD = 1;
        GDETMAX();
        firstViewDrawn_ = true;
        WriteAxisLabels();
        // The view starts on a bare canvas: nothing drawn before (at another
        // range) stays under it.
        RefreshCanvas();
        GDRAW();
        // Offered after the drawing, so the plot is already on the canvas when the question
        // appears. GAR comes from the GDETMAX call above.
        if (GAR == 1) GDETSORT();
        GLCON();
        c_.window->SetShown(true);
    });
}

void GraphView::Timer1_Action() {
    // Stopped first because GVIEW runs events and may open a message box, during which the timer
    // could fire again.
    if (c_.Timer1 != nullptr) c_.Timer1->setEnabled(false);
    GVIEW();
}

// ---- Check marks ----

void GraphView::SetChecked(const char* item, bool on) {
    if (c_.menus == nullptr) return;
    if (MenuItem* m = c_.menus->find(QString::fromLatin1(item))) m->setChecked(on);
}

// A setting other than 1 or 2 leaves its pair of marks unchanged.
void GraphView::SetCheckMarks() {
    if (GXD == 1 || GXD == 2) {
        SetChecked("MNUXLH", GXD == 1);
        SetChecked("MNUXHL", GXD == 2);
    }
    if (GYD == 1 || GYD == 2) {
        SetChecked("MNUYLH", GYD == 1);
        SetChecked("MNUYHL", GYD == 2);
    }
    if (GT == 1 || GT == 2) {
        SetChecked("MNUGDP", GT == 1);
        SetChecked("MNUGDL", GT == 2);
    }
}

void GraphView::FocusCanvas() { c_.Picture1->setFocus(); }

}  // namespace pq
