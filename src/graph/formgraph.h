// The graph window: a work window over the current xy data set. Its session
// runs inside its open handler: the graph view in the canvas, the function
// and cursor buttons, the menus, and the floating panels through which the
// commands ask for their parameters. The main window stays hidden meanwhile.
#pragma once

#include "common/window_helpers.h"
#include "platform/form.h"

#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QAbstractButton;

namespace pq {

class BevelButton;
class Canvas;
class GraphView;
class Label;
class LineControl;
class PushButton;
class RadioButton;
class ScalePanel;
class ShapeControl;
class TextField;
class Timer;

class FORMGRAPH : public Form {
    Q_OBJECT
public:
    FORMGRAPH();
    ~FORMGRAPH() override;
    static FORMGRAPH& instance() { return Instance<FORMGRAPH>::get(); }

    const WindowHelpers& helpers() const { return helpers_; }
    GraphView& view() const { return *view_; }
    ScalePanel& scalePanel() const { return *scale_; }

    // Runs the command bound under `name` ("Command3_Action",
    // "MNUGLOA_Action", "GSORT", ...); an unbound name is reported as an
    // error of the window.
    void RunCommand(const QString& name);

    // ---- The window's copies of the shared helpers ----
    void DERROR() const { helpers_.DERROR(); }
    void TESTMIN() const { helpers_.TESTMIN(); }
    void MousePointer(int code) const { helpers_.MousePointer(code); }
    void MENUON() const { helpers_.MENUON(); }
    void MENUOFF() const { helpers_.MENUOFF(); }
    void CVTESTC() const { helpers_.CVTESTC(); }
    QString myCStr(const QVariant& value) const { return helpers_.myCStr(value); }
    float SVAR(const QVariant& value) const { return helpers_.SVAR(value); }
    // Opens the graph help window over this window (formgraph_help.cpp).
    void GHELP();
    void MNUHHELP_Action() { GHELP(); }

    // ---- Life cycle (formgraph_session.cpp) ----
    void ZFORM_Activate();
    void MNUGEX_Action();

    // ---- Layout (formgraph_resize.cpp) ----
    // Places every size-dependent control for the window's size and sets DTOTAL.
    void LayoutControls();
    // The resize handler's work, run once the window system's resize is through.
    void Event_Resized();
    bool HasBackdrop() const;

    // ---- Floating panels (formgraph_panels.cpp) ----
    void BUTOFF();
    void BUTON();
    void GKEY();
    void PANTEXT4();
    // Centres a panel over the canvas (half pixels dropped).
    void PlacePanel(QWidget* panel);
    // Places and shows a panel with its accept and cancel buttons taking
    // Return and Escape; HidePanel hides it and takes the roles back.
    void ShowPanel(QWidget* panel, QAbstractButton* accept, QAbstractButton* cancel);
    void HidePanel(QWidget* panel);
    // Whether a command waits for the user: a panel that waits is shown, or a
    // click on the canvas is awaited.
    bool CommandWaiting() const;
    // Whether the open sequence is over and the window waits for commands.
    bool SessionOpen() const { return sessionOpen_; }
    // The typed-value check of a panel's fields: their texts joined pass the
    // number text check and each reads as a finite number. Leaves "EXIT" in
    // CC when refused.
    bool CheckTypedValues(const QList<TextField*>& fields);
    // Fills a field and remembers the text as the panel's own.
    static void FillField(TextField* field, const QString& text);
    // Whether every field still holds the text the panel filled in.
    static bool FieldsAsFilled(const QList<TextField*>& fields);
    // The wait of a panel whose typed fields are checked after either button
    // (the point edit panel): `fill` presets the panel, then it is shown and
    // waits; refused values show "Number Format Error" and the panel is filled
    // and shown again. Cancel with the texts the panel filled in itself is
    // not checked. Returns KK (1 OK, 2 Cancel); the panel is left shown.
    int WaitCheckedPanel(QWidget* panel, QAbstractButton* accept, QAbstractButton* cancel,
                         const QList<TextField*>& fields, const std::function<void()>& fill);
    bool PanelMouseDown(int x, int y);
    void PanelMouseDrag(QWidget* panel, int x, int y);
    void PanelMouseUp();

    // ---- Screen colours (formgraph_colours.cpp) ----
    void MNUSCREEN_Action();
    void Command20_Action();
    void Command21_Action();
    // The frame fill and cursor colours from GCOL1 and GCOL3; the eraser
    // outline cyan on a yellow background.
    void ApplyFrameColours();
    void ApplyEraserOutlineColour();

    // ---- Window properties ----
    int32_t SHAPE1X = 0;
    int32_t SHAPE1Y = 0;
    // Where the last mouse move over the window was (for the erase mode).
    QPoint MovePosition() const { return movedTo_; }
    // Whether the press being handled is a secondary one: the right button,
    // or any button with the Control key held, as the press's event says.
    bool SecondaryPress() const;

    // ---- Controls ----
    Canvas* Picture1() const;
    ShapeControl* Panel3D6() const;
    BevelButton* bevel(const QString& name) const;
    BevelButton* Command(int n) const;
    Label* label(const QString& name) const;
    LineControl* line(const QString& name) const;
    RadioButton* radio(const QString& name) const;
    TextField* field(const QString& name) const;
    PushButton* push(const QString& name) const;
    Timer* timer(const QString& name) const;
    QWidget* panel(const QString& name) const { return control(name); }

protected:
    void EventOpen() override;
    bool EventCancelClose() override;
    void EventActivate() override;
    void EventResized() override;
    void EventEnableMenuItems() override;
    bool EventKeyDown(int key, const QString& text) override;
    bool EventMouseDown(int x, int y) override;
    void EventMouseMove(int x, int y) override;
    // Moves over the controls are the window's moves too, and a press
    // anywhere in the window records whether it is a secondary press.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchPointer();
    void build();
    void bindMenus();
    void openSequence();
    void applyGeometry();
    // The timer that draws the first view is still to tick.
    bool firstViewComing() const;
    void waitLoop();
    void closingSteps();
    void keepCursorsDuring(const std::function<void()>& redraw);
    // The plot rectangle 5 pixels inside the canvas, as its size is now.
    void fitPlotToCanvas();
    bool plotFitsCanvas() const;

    WindowHelpers helpers_;
    std::unique_ptr<GraphView> view_;
    std::unique_ptr<ScalePanel> scale_;
    QPoint movedTo_;
    bool secondaryPress_ = false;
    bool shownInSession_ = false;
    bool sessionOpen_ = false;
    bool inMenuEvent_ = false;
    bool resizePending_ = false;
    bool activatePending_ = false;
};

}  // namespace pq
