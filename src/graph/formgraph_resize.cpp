// The graph window's control layout for its size, run by the open sequence
// and on every resize after the first view; the resize handler also keeps
// the geometry for the next run and redraws the graph.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "graph/formgraph.h"
#include "graph/graph_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/shapes.h"

#include <algorithm>
#include <cmath>

namespace pq {

namespace {

// The two minimums come to 545 and 401 pixels.
constexpr int kMinWidth = 8175 / 15;
constexpr int kMinHeight = 6015 / 15;
constexpr int kPlainBackground = 0x2F7082;  // RGB(47, 112, 130)

// A sum with halves, stored as whole pixels: the half is dropped.
int Whole(double value) { return static_cast<int>(std::floor(value)); }

}  // namespace

bool FORMGRAPH::HasBackdrop() const { return static_cast<Canvas*>(client())->Backdrop() != nullptr; }

void FORMGRAPH::LayoutControls() {
    int W = Width(), H = Height();
    auto* area = static_cast<Canvas*>(client());
    if (const PictureHandle backdrop = area->Backdrop()) {
        // A backdrop smaller than the window in either direction would leave part of it uncovered,
        // so the plain colour replaces it. Shrinking the window later does not bring the backdrop
        // back here.
        if (backdrop->width() < W || backdrop->height() < H) {
            area->SetBackdrop(nullptr);
            area->SetBackColor(kPlainBackground);
        }
    }
    if (W < kMinWidth && WindowState() == 0) W = kMinWidth;
    if (H < kMinHeight && WindowState() == 0) H = kMinHeight;
    // The size is set only when a minimum raised it, so a layout at an accepted size asks for no
    // further resize.
    if (W != Width() || H != Height()) SetSize(W, H);

    // The margins around the frame are 99 left, 71 top, 8 right and 25 bottom. A 545 by 401 window
    // gives a frame of 438 by 305 and a canvas of 430 by 297.
    const int FL = 99, FT = 71, FW = std::max(0, W - 99 - 8), FH = std::max(0, H - 71 - 25);
    SetControlBounds(Panel3D6(), FL, FT, FW, FH);
    SetControlBounds(Picture1(), FL + 4, FT + 4, std::max(0, FW - 8), std::max(0, FH - 8));

    BevelButton* left = Command(12);
    BevelButton* right = Command(13);
    BevelButton* indicator = bevel(QStringLiteral("Panel3D5"));
    Label* label1 = label(QStringLiteral("Label1"));
    Label* label2 = label(QStringLiteral("Label2"));
    Label* label3 = label(QStringLiteral("Label3"));
    Label* label4 = label(QStringLiteral("Label4"));
    const int indicatorLeft = Whole(FL + FW / 2.0 - indicator->width() / 2.0);
    MoveControl(indicator, indicatorLeft, H - indicator->height() - 2);
    MoveControl(left, indicatorLeft - left->width() - 3, H - left->height() - 3);
    MoveControl(right, indicatorLeft + indicator->width() + 3, H - right->height() - 3);
    MoveControl(label1, FL, H - 20);
    MoveControl(label2, FL + FW - label2->width() - 10, H - 20);
    MoveControl(label3, FL - label3->width() - 5, FT + FH - label3->height());
    MoveControl(label4, FL - label4->width() - 5, FT);

    const double middle = FL + FW / 2.0;
    BevelButton* step[4] = {Command(14), Command(15), Command(16), Command(17)};
    // The outer gaps are 2 pixels and the centre gap is 4. With a middle of 318 and buttons 20
    // wide, the left edges are 274, 296, 320 and 342.
    const double stepLeft[4] = {middle - step[0]->width() - step[1]->width() - 4, middle - step[1]->width() - 2,
                                middle + 2, middle + step[2]->width() + 4};
    for (int i = 0; i < 4; ++i) MoveControl(step[i], Whole(stepLeft[i]), FT - step[i]->height() - 1);

    BevelButton* message = bevel(QStringLiteral("Panel3D4"));
    MoveControl(message, FL + FW - message->width(), 3);
    // Must follow the move of the message panel, since the text label takes its place from the
    // panel's bounds.
    PANTEXT4();
    int top = 3;
    for (int i = 1; i <= 3; ++i) {
        BevelButton* info = bevel(QStringLiteral("Panel3D%1").arg(i));
        MoveControl(info, FL, top);
        top += info->height() + 1;
    }

    // Button height for the column, never under 19. A frame height of 305 gives 230 / 11, rounded
    // to 21.
    DTOTAL = FH <= 280 ? 19.0f : std::max(19.0f, float(std::lround((FH - 75) / 11.0)));
    const int pitch = static_cast<int>(DTOTAL);
    int tops[12];
    // The sixth of the eleven buttons is centred on the frame and the others are stepped out from
    // it with 2-pixel gaps. At frame height 305 it starts at 213, the first at 98 and the last at
    // 328.
    tops[6] = Whole(FT + FH / 2.0 - DTOTAL / 2.0);
    for (int i = 5; i >= 1; --i) tops[i] = tops[i + 1] - 2 - pitch;
    for (int i = 7; i <= 11; ++i) tops[i] = tops[i - 1] + 2 + pitch;
    for (int i = 1; i <= 11; ++i) {
        BevelButton* b = Command(i);
        SetControlBounds(b, ControlLeft(b), tops[i], b->width(), pitch);
    }
}

void FORMGRAPH::Event_Resized() {
    helpers_.Guarded([&] {
        TESTMIN();
        // Before the first view the caption is empty and the open sequence does its own layout, so
        // there is nothing to redraw yet.
        if (bevel(QStringLiteral("Panel3D1"))->Caption().isEmpty() || WindowState() == 1) return;
        LayoutControls();
        if (TOTAR == 1) TOTAR = 0;
        // Stored after the layout, which may have enlarged the window. DUMCT14 is 1 while the open
        // sequence puts the saved bounds back, so resizes raised by that do not overwrite them.
        if (DUMCT14 != 1) StoreGeometry(*this, {FV13A, FV13, FV14, FV15, FV16});
        fitPlotToCanvas();
        view_->GSCREEN();
        // While a command waits on the user, the point it acts on stays under
        // the cursors.
        if (CommandWaiting()) keepCursorsDuring([&] { view_->GDRAW(); });
        else view_->GDRAW();
    });
}

// Reads the canvas size, so it must run after the layout and before the redraw. A 430 by 297
// canvas gives a plot area from (5, 5) to (425, 292).
void FORMGRAPH::fitPlotToCanvas() {
    GX1 = 5;
    GY1 = 5;
    GX2 = Picture1()->width() - 5;
    GY2 = Picture1()->height() - 5;
}

// Must use the same 5-pixel margins as fitPlotToCanvas, or the open sequence would redraw a view
// that already fits.
bool FORMGRAPH::plotFitsCanvas() const {
    return GX1 == 5 && GY1 == 5 && GX2 == Picture1()->width() - 5 && GY2 == Picture1()->height() - 5;
}

void FORMGRAPH::keepCursorsDuring(const std::function<void()>& redraw) {
    const float lcp = LCP, rcp = RCP, lcpp = LCPP, rcpp = RCPP, d1 = XFDIF1, d2 = XFDIF2;
    redraw();
    LCP = lcp, RCP = rcp, LCPP = lcpp, RCPP = rcpp, XFDIF1 = d1, XFDIF2 = d2;
    // GCSHOW takes no argument and works on the cursor CURS selects, so CURS is switched to each
    // in turn and then put back.
    const int32_t active = CURS;
    CURS = 1;
    view_->GCSHOW();
    CURS = 2;
    view_->GCSHOW();
    CURS = active;
    if (active == 1) view_->GLCON();
    else view_->GRCON();
}

}  // namespace pq
