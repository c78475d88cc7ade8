// The scan-mode chooser "Graph Scan Mode": ten mode buttons, the blink of the
// mode recommended for a sample image, a help panel, and OK leading on to the
// set-up page of the chosen mode.
#pragma once

#include "common/modal_dialog.h"
#include "platform/form_builder.h"

namespace pq {

class BevelButton;
class Canvas;
class Label;

class FORMSET1 : public ModalDialog {
    Q_OBJECT
public:
    FORMSET1();
    static FORMSET1& instance() { return Instance<FORMSET1>::get(); }
    static bool exists() { return Instance<FORMSET1>::exists(); }

    void Command1_Action();  // OK
    void Command2_Action();  // Cancel
    void Command3_Action();  // Help
    void Command3D_Action(int mode);
    void Timer1_Action();

    bool Panhelp_MouseDown(int x, int y);
    void Panhelp_MouseDrag(int x, int y);
    void HELPB_MouseMove(int topic);  // HELPB1..HELPB10
    void HELPB11_MouseMove();
    void HELPB11_Action();  // also the OK Clone's
    void HELPLABEL();
    void DEMOCHECK();

    BevelButton* modeButton(int mode) const;
    Canvas* highlight(int mode) const;
    QWidget* underline(int mode) const;

protected:
    void ArrangeControls() override;
    void PrepareDialog() override;

private:
    HandlerTable handlers();
};

// The chooser's layout, in creation order.
const QList<ControlRow>& FormSet1Layout();

// Opens the chooser over `work` and waits for its answer and that of the
// set-up page it leads to: 2 OK, 1 cancelled or failed (DUMCT4 is then set
// back to 0, as its opener does).
int OpenScanModeChooser(Form& work);

}  // namespace pq
