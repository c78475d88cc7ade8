// Expand between the cursors, the draw type and the axis directions.
#include "graph/engine/plot_range.h"
#include "graph/engine/plot_transform.h"
#include "graph/graph_view.h"

#include "common/globals_main.h"

namespace pq {

void GraphView::Command2_Action() {
    FocusCanvas();
    GEXPAND();
}

void GraphView::GEXPAND() {
    helpers_.Guarded([&] {
        const int32_t l = int32_t(LCP), r = int32_t(RCP);
        (void)XTT(l), (void)XTT(r), (void)YTT(l), (void)YTT(r);
        const PlotFrame frame = CurrentPlotFrame();
        const PlotLimits e = ExpandedLimits(XTT.data(), YTT.data(), l, r, GXD, GYD, frame.logX(), frame.logY());
        XMIN = e.xmin;
        XMAX = e.xmax;
        YMIN = e.ymin;
        YMAX = e.ymax;
        I = std::max(r + 1, l);
        GSCREEN();
        GDRAW();
        if (CURS == 1) GLCON();
        else GRCON();
    });
}

void GraphView::MNUGDP_Action() {
    GT = 1;
    GSCREEN();
    GDRAW();
}

void GraphView::MNUGDL_Action() {
    GT = 2;
    GSCREEN();
    GDRAW();
}

// The reference is bound to the global GXD or GYD itself, so the new direction is already in force
// when GDETMAX runs and the graph is redrawn.
void GraphView::SetDirection(int32_t& direction, int32_t value) {
    direction = value;
    GDETMAX();
    GSCREEN();
    GDRAW();
}

}  // namespace pq
