// The gel analysis mode dialog "Gel Analysis Mode": six mode tiles (lanes,
// segments, dot blots; positive or negative image), the blink of the tile
// that suits a sample image, a help panel, and OK leading on to the set-up
// page of the chosen mode.
#pragma once

#include "common/modal_dialog.h"
#include "platform/form_builder.h"

namespace pq {

class BevelButton;
class Canvas;

class FORMSET2 : public ModalDialog {
    Q_OBJECT
public:
    FORMSET2();
    static FORMSET2& instance() { return Instance<FORMSET2>::get(); }
    static bool exists() { return Instance<FORMSET2>::exists(); }

    void Command1_Action();  // OK
    void Command2_Action();  // Cancel
    void Command3_Action();  // Help
    void Command3D_Action(int tile);  // Command3D1..Command3D6
    void Timer1_Action();

    bool Panhelp_MouseDown(int x, int y);
    void Panhelp_MouseDrag(int x, int y);
    void HELPB_MouseMove(int topic);  // HELPB1..HELPB6
    void HELPB7_MouseMove();
    void HELPB7_Action();  // also the OK Clone's
    void HELPLABEL();

    BevelButton* tile(int n) const;
    Canvas* highlight(int n) const;

protected:
    void ArrangeControls() override;
    void PrepareDialog() override;

private:
    HandlerTable handlers();
    void ShowChosenHighlight();
};

// The dialog's layout, in creation order.
const QList<ControlRow>& FormSet2Layout();

}  // namespace pq
