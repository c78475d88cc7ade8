// The graph window's session: the open sequence (defaults, colours,
// geometry, layout, check marks), the wait loop, and the closing steps that
// store the geometry, bring the main window back and close the window.
#include "common/globals.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "graph/formgraph.h"
#include "graph/formgraph_menu.h"
#include "graph/graph_point_edit.h"
#include "graph/graph_view.h"
#include "graph/screen_fit.h"
#include "main_window/formmain.h"
#include "platform/controls.h"
#include "platform/events.h"

namespace pq {

namespace {

// The main window, when the program has one.
Form* MainWindow() { return Instance<FORMMAIN>::exists() ? &FORMMAIN::instance() : nullptr; }

}  // namespace

void FORMGRAPH::EventOpen() {
    helpers_.Guarded([&] {
        openSequence();
        sessionOpen_ = true;
        waitLoop();
    });
    sessionOpen_ = false;
    // Also after an error: the main window comes back and this window
    // closes, so that the data can still be saved from the main window.
    EFLAG = 1;
    try {
        closingSteps();
    } catch (...) {
        ReportUncaughtError(std::current_exception());
        if (Form* main = MainWindow()) main->SetShown(true);
        Close();
    }
}

void FORMGRAPH::openSequence() {
    VARACTIVE = 0;
    GraphMenuBlock().Invalidate();
    TESTMIN();
    TPPX = TPPY = 1.0f;
    if (GCOL1 == 0 && GCOL2 == 0 && GCOL3 == 0 && GCOL4 == 0 && GCOL5 == 0) {
        GCOL1 = 1;
        GCOL2 = 15;
        GCOL3 = 12;
        GCOL4 = 12;
        GCOL5 = 1;
    }
    ApplyFrameColours();
    if (GCOL1 == 14) ApplyEraserOutlineColour();
    EFLAG = 0;
    DHV2 = 0;
    if (WindowState() == 1) SetWindowStateCode(0);
    applyGeometry();
    LayoutControls();
    // The timer's first tick may have come while the saved geometry was put
    // back, before this layout (a slow start): the first view was then drawn
    // for the canvas where the layout table places it, and this layout,
    // unlike a resize, redraws nothing. The view is drawn again for the
    // canvas as it is now.
    if (!bevel(QStringLiteral("Panel3D1"))->Caption().isEmpty() && !plotFitsCanvas()) {
        fitPlotToCanvas();
        view_->GSCREEN();
        view_->GDRAW();
    }
    DUMCT17 = 0;
    TNUM = 0;
    if (GT == 0) GT = 1;
    if (CURS == 0) CURS = 1;
    if (SLOG == 0) SLOG = 1;
    if (GIM == 0) GIM = 1;
    if (DES == 0) DES = 25;
    MenuModel& menus = FORMGRAPH_menu();
    menus.item(QStringLiteral("MNUEDINK")).setChecked(GIM == 1);
    menus.item(QStringLiteral("MNUEDINM")).setChecked(GIM == 2);
    const int sizes[] = {5, 10, 25, 50, 100};
    for (int i = 0; i < 5; ++i) menus.item(QStringLiteral("MNUE%1").arg(i + 1)).setChecked(DES == sizes[i]);
    // The point deleted last would stay held from one opening to the next,
    // and the end of erase mode turns Undo on again: it would then be put
    // into whatever data set the window opens on now. It goes instead; Undo
    // acts only on a point deleted from the data in this window.
    ForgetDeletedPoint(*this);
    XSTEP = 0;
    // The window comes on the screen with its first view drawn, never with
    // a bare canvas: until the timer's first tick has drawn it (at most a
    // tick's period after the window was made), the showing waits. The view
    // makes the window visible itself.
    WaitUntil([&] { return view_->FirstViewDrawn() || EFLAG == 1 || isClosed() || !firstViewComing(); });
    SetShown(true);
    shownInSession_ = true;
    DoEventsOnce();
    if (VARACTIVE != 1) ZFORM_Activate();
    // The main window steps back only once this window is on the screen: a
    // window the window manager did not show leaves the main window there.
    const bool onScreen = WaitShown();
    if (Form* main = MainWindow(); main != nullptr && onScreen) main->SetShown(false);
    PANTEXT4();
    MenuItem& dummy = menus.item(QStringLiteral("MNUDUM"));
    dummy.setVisible(true);
    dummy.setVisible(false);
}

void FORMGRAPH::applyGeometry() {
    if (FV13 == 0 && FV14 == 0 && FV15 == 0 && FV16 == 0) {
        if (WindowState() == 0)
            if (Form* main = MainWindow()) SetBounds(main->Left(), main->Top(), main->Width(), main->Height());
        FV13 = Left();
        FV14 = Top();
        FV15 = Width();
        FV16 = Height();
        return;
    }
    if (FV13 < 0) FV13 = 0;
    if (FV14 < 0) FV14 = 0;
    // A place saved on a screen that is gone is brought onto one that is there.
    const QRect fitted = FitOntoScreens(QRect(FV13, FV14, FV15, FV16), AvailableScreenAreas());
    FV13 = fitted.left();
    FV14 = fitted.top();
    FV15 = fitted.width();
    FV16 = fitted.height();
    DUMCT14 = 1;
    if (WindowState() == 0) {
        SetBounds(FV13, FV14, FV15, FV16);
        DUMCT14 = 0;
    }
    // Shown to put the saved state back, and hidden again: off the screen,
    // so that the window's first showing on it is the finished one (the
    // controls still stand where the layout table puts them).
    SetShownOffScreen(true);
    DoEventsOnce();
    if (VARACTIVE != 1) ZFORM_Activate();
    if (FV13A >= 0 && FV13A <= 2) SetWindowStateCode(FV13A);
    SetShownOffScreen(false);
}

bool FORMGRAPH::firstViewComing() const {
    const Timer* t = timer(QStringLiteral("Timer1"));
    return t != nullptr && t->Mode() != 0 && !t->testAttribute(Qt::WA_ForceDisabled);
}

void FORMGRAPH::waitLoop() {
    while (EFLAG != 1) DoEvents(10);
}

void FORMGRAPH::closingSteps() {
    // A session that failed before the window showed keeps the saved geometry.
    if (shownInSession_ && DUMCT14 == 0) StoreGeometry(*this, {FV13A, FV13, FV14, FV15, FV16});
    FORMGRAPH_menu().item(QStringLiteral("MNUDUM")).setVisible(true);
    if (Form* main = MainWindow()) main->SetShown(true);
    DoEventsOnce();
    Close();
}

void FORMGRAPH::ZFORM_Activate() {
    VARACTIVE = 1;
    view_->GSCREEN();
    // Until the first view the plot range is still the last data set's: an
    // activation before it (the open sequence's own) leaves the canvas bare.
    if (view_->FirstViewDrawn()) view_->GDRAW2();
    PANTEXT4();
}

void FORMGRAPH::MNUGEX_Action() {
    helpers_.Guarded([] { EFLAG = 1; });
}

}  // namespace pq
