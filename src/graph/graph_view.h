// The graph view: draws the current xy data set into the graph window's
// canvas on linear, semi-log or log-log scales, keeps the two data cursors on
// points, steps and clicks them, expands and rescales the view, and prints
// the graph. The graph window owns the controls and plugs them in; the view
// works on the shared globals and the controls it is given, so that it runs
// just as well over bare controls in tests.
#pragma once

#include "common/globals_graph.h"
#include "common/window_helpers.h"
#include "graph/graphics_plot_surface.h"

#include <QString>

#include <functional>

namespace pq {

class BevelButton;
class Canvas;
class Form;
class Label;
class LineControl;
class MenuModel;
class ShapeControl;
class Timer;

// The window's controls the view reads and sets. Those marked optional may be
// null; the view then leaves that part out.
struct GraphControls {
    Form* window = nullptr;             // title, visibility, content size
    Canvas* Picture1 = nullptr;         // the canvas
    QWidget* Panel3D6 = nullptr;        // the frame around the canvas
    Label* Label1 = nullptr;            // XMIN, XMAX, YMIN, YMAX
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    LineControl* Line1 = nullptr;       // left and right cursor ticks
    LineControl* Line2 = nullptr;
    BevelButton* Panel3D1 = nullptr;    // readouts "N: ", "X: ", "Y: "
    BevelButton* Panel3D2 = nullptr;
    BevelButton* Panel3D3 = nullptr;
    BevelButton* Panel3D5 = nullptr;    // cursor indicator "LC" / "RC"
    // Optional.
    ShapeControl* Shape1 = nullptr;     // eraser box
    BevelButton* Command6 = nullptr;    // its caption tells erase mode
    Timer* Timer1 = nullptr;            // starts the first view
    Timer* Timer2 = nullptr;            // blinks the active tick
    MenuModel* menus = nullptr;         // the six check marks
};

// What the view asks of the rest of the graph window; each may be empty.
struct GraphHooks {
    std::function<void()> GSORT;   // the Sort command
    std::function<void()> GERASE;  // the eraser click
    std::function<void()> BUTOFF;  // the 17 buttons off / on
    std::function<void()> BUTON;
    // Whether the press being handled is a secondary one (right button or
    // Control held); without it, the Control key alone decides.
    std::function<bool()> SecondaryPress;
};

class GraphView {
public:
    GraphView(GraphControls controls, const WindowHelpers& helpers, GraphHooks hooks = {});

    const GraphControls& controls() const { return c_; }
    const WindowHelpers& helpers() const { return helpers_; }
    PlotSurface& surface() { return surface_; }

    // Binds the events of the controls above (canvas and frame mouse-down,
    // panel presses, timers) to the handlers below.
    void Connect();

    // ---- Point plotting ----
    // The pixel of a data point into XP, YP (or XP2, YP2).
    static void Transform(float x, float y, float& xp, float& yp);
    static bool Inside(float xp, float yp);
    void GPSET();   // data colour
    void GPSET2();  // highlight colour
    void GPSET3();  // background colour

    // ---- Plot range ----
    void GDETMAX();
    void GDETSAME();
    void GDETSORT();
    void GDETMAX2();

    // ---- Drawing ----
    void GDRAW();
    void GDRAW2();
    void GSCREEN();
    void GVIEW();
    // Whether the first view has set the plot range for the current data.
    bool FirstViewDrawn() const { return firstViewDrawn_; }
    // Whether the canvas has been refreshed and the data are not drawn on it
    // again yet (a full redraw or a repaint on its way).
    bool CanvasAwaitsRedraw() const { return awaitsRedraw_; }
    void Timer1_Action();

    // ---- Cursors ----
    void GCSHOW();
    void GLCON();
    void GRCON();
    void Command12_Action();
    void Command13_Action();
    void Timer2_Action();
    void GCMOVE();
    void Command14_Action() { StepButton(1); }
    void Command15_Action() { StepButton(2); }
    void Command16_Action() { StepButton(3); }
    void Command17_Action() { StepButton(4); }
    // The window's key event: `key` is Qt's key code, `text` its text.
    bool Event_KeyDown(int key, const QString& text);

    // ---- Clicks ----
    bool Picture1_MouseDown(int x, int y);
    void GCMMOVE();
    bool Event_MouseDown(int x, int y);
    bool Panel3D6_MouseDown(int x, int y);
    bool Panel3D4t_MouseDown(int x, int y);
    void Panel3D1_Action() { EndAreaMode(); }
    void Panel3D2_Action() { EndAreaMode(); }
    void Panel3D3_Action() { EndAreaMode(); }
    void Panel3D4_Action() { EndAreaMode(); }
    void Panel3D5_Action() { EndAreaMode(); }
    // The click wait of point editing: waits for the next click on the canvas
    // (true, its position in TXA, TYA) or beside it (false).
    bool ClickWait();

    // ---- Expand and view options ----
    void Command2_Action();
    void GEXPAND();
    void MNUGDP_Action();
    void MNUGDL_Action();
    void MNUXLH_Action() { SetDirection(GXD, 1); }
    void MNUXHL_Action() { SetDirection(GXD, 2); }
    void MNUYLH_Action() { SetDirection(GYD, 1); }
    void MNUYHL_Action() { SetDirection(GYD, 2); }

    // ---- Printing ----
    void MNUGPRI_Action();

    // The window's 17 buttons off and on again.
    void BUTOFF() const {
        if (hooks_.BUTOFF) hooks_.BUTOFF();
    }
    void BUTON() const {
        if (hooks_.BUTON) hooks_.BUTON();
    }

    // The six check marks of the draw type and directions.
    void SetCheckMarks();
    // The axis labels show the four limits.
    void WriteAxisLabels();

private:
    void Plot(int32_t colourCode);
    void DrawData();
    // Clears the canvas; the data wait for their next drawing.
    void RefreshCanvas();
    void StepButton(int code);
    void CursorRefusal(bool left);
    void EndAreaMode();
    void AppendAreaEntry();
    bool SecondaryPress() const;
    void SetDirection(int32_t& direction, int32_t value);
    void SetChecked(const char* item, bool on);
    void FocusCanvas();
    void PrintPage();

    GraphControls c_;
    const WindowHelpers& helpers_;
    GraphHooks hooks_;
    GraphicsPlotSurface surface_;
    bool firstViewDrawn_ = false;
    bool awaitsRedraw_ = false;
};

// The colour of a colour code of the colour table (0xRRGGBB).
uint32_t GraphColour(int32_t code);

}  // namespace pq
