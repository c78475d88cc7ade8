// The digitizer window: the graph image stretched over the window, the zoom
// box and set-up table in the right strip, the icon palette and message
// panels along the bottom, and the floating panels shown over it.
#pragma once

#include "common/window_helpers.h"
#include "digitizer/image_view.h"
#include "platform/form.h"
#include "platform/form_builder.h"

namespace pq {

class BevelButton;
class Canvas;
class CheckBox;
class Label;
class LineControl;
class ListBox;
class ProgressBar;
class PushButton;
class RadioButton;
class ShapeControl;
class TextField;
class Timer;

class FORMDIG : public Form {
    Q_OBJECT
public:
    FORMDIG();
    static FORMDIG& instance() { return Instance<FORMDIG>::get(); }

    const WindowHelpers& helpers() const { return helpers_; }

    // Opens the window on `picture` as if `file` had been loaded, lays it out
    // and leaves it open: for tests and for looking at the window. The
    // session's open sequence takes the place of this path.
    void OpenOnPicture(PictureHandle picture, const QString& file);

    // ---- The window's copies of the shared helpers ----
    void DERROR() const { helpers_.DERROR(); }
    void TESTMIN() const { helpers_.TESTMIN(); }
    void MousePointer(int code) const { helpers_.MousePointer(code); }
    void MENUON() const { helpers_.MENUON(); }
    void MENUOFF() const { helpers_.MENUOFF(); }
    void MCHECKED() const { helpers_.MCHECKED(); }
    QString myCStr(const QVariant& value) const { return helpers_.myCStr(value); }
    float SVAR(const QVariant& value) const { return helpers_.SVAR(value); }

    // ---- Image view (formdig.cpp) ----
    // Draws the loaded picture stretched into the image area and recomputes
    // iWidth, iDepth, SSX, SSY, SSW, SSH, SSW2, SSH2, CXF, CYF and the zoom
    // box's centre lines.
    void PCXFULL();
    const StretchedView& imageView() const { return view_; }

    // ---- Message panels (message_panels.cpp) ----
    void PANTEXT1();
    void PANTEXT5();
    void PANTEXT6();
    void PANREFRESH();

    // ---- Layout on resize (formdig_resize.cpp) ----
    void ZRESIZE_Click();
    void ZRESIZE2_Click();
    void ZFORM_Activate();

    // ---- Routines of the set-up icons, display and session that the frame
    // calls; their bodies come with those parts (formdig_hooks.cpp) ----
    void DDRAWICON2();
    void DDRAWGRID();
    void DDARROW();
    void DCSHOW();
    void DCMOVE2();
    void DREDRAW();
    void DPAUSE();

    // ---- Handlers of the frame's own controls (formdig_panels.cpp) ----
    bool ImageControl1_MouseDown();
    bool CurrentModeIcon_MouseDown(QWidget* canvas);
    void Timer1_Action();
    void Timer2_Action();
    void Label1a_Action();
    void AcceptChoice_Action(int code);
    bool DragStart(int x, int y);
    void DragMove(QWidget* control, int x, int y);
    void Command2_Action();
    void Command4_Action();
    void BarChoice_Action(int group, bool yes);
    void BARC2_Action();
    void BARC3_Action();
    void TiltButton_Action(int button);
    void Command8_Action();

    // ---- Window properties ----
    int32_t ScaleLeft = 0;  // image pixel at the zoom box's top-left corner
    int32_t ScaleTop = 0;
    int32_t PANTEXTV1 = 0;  // panel text layout: character position, line count
    int32_t PANTEXTV2 = 0;
    int32_t XDELAY2 = 0;    // speed kept while turbo mode is on
    int32_t G1ROW = 0;      // setup table row and column the value entries serve
    int32_t G1COL = 0;
    int32_t TX1 = 0;        // last mouse position of an icon drag
    int32_t TY1 = 0;

    // ---- Controls ----
    Canvas* canvas(const QString& name, int index = -1) const;
    BevelButton* bevel(const QString& name) const;
    Label* label(const QString& name) const;
    LineControl* line(const QString& name) const;
    ShapeControl* shape(const QString& name) const;
    RadioButton* radio(const QString& name) const;
    TextField* field(const QString& name) const;

    Canvas* ImageControl1() const;
    Canvas* ImageControl1i() const;
    Canvas* Picture1() const;
    ShapeControl* Shape1() const;
    ListBox* Grid1() const;
    BevelButton* Panel3D1() const;
    BevelButton* Panel3D3() const;
    BevelButton* Panel3D4() const;
    BevelButton* Panel3D5() const;
    BevelButton* Panel3D6() const;
    ShapeControl* Panel3D7() const;
    PushButton* Command1() const;
    BevelButton* Command3() const;
    BevelButton* Command9() const;
    TextField* Text1() const;
    Timer* Timer1() const;
    Timer* Timer2() const;

protected:
    void EventOpen() override;
    bool EventCancelClose() override;
    void EventActivate() override;
    void EventResized() override;
    void EventMinimize() override;
    void EventEnableMenuItems() override;

private:
    HandlerTable controlHandlers();
    void prepareOpen();
    void applyStoredGeometry();
    void showPicture(PictureHandle picture, const QString& file);
    void layoutOverlay(BevelButton* panel, Label* overlay, double labelShare, bool valuePrompt);

    WindowHelpers helpers_;
    StretchedView view_;
    PictureHandle pendingPicture_;
    QString pendingFile_;
    bool inMenuEvent_ = false;
    bool resizePending_ = false;
};

}  // namespace pq
