// The gel results table window: the label and the chosen value columns of
// every band or box, and the sequence when there is one. In copy mode
// (DTYPE "GEL2D") the table goes to the clipboard as it is shown, heading
// row first; in view mode ("GEL2DV") it is only shown. The opener sets the
// gel column choice, DTYPE and DHV2 first.
#pragma once

#include "common/window_helpers.h"
#include "platform/form.h"
#include "platform/form_builder.h"

#include <functional>

namespace pq {

class ListBox;
class PushButton;
class ProgressBar;

class FORMCLIP2 : public Form {
    Q_OBJECT
public:
    FORMCLIP2();
    static FORMCLIP2& instance() { return Instance<FORMCLIP2>::get(); }
    static bool exists() { return Instance<FORMCLIP2>::exists(); }
    static const QList<ControlRow>& Layout();

    ListBox* Grid1() const;
    PushButton* Command1() const;
    PushButton* Command2() const;
    ProgressBar* ProgressBar1() const;

    bool Grid1_HeaderPressed(int column);
    bool Grid1_CellClick(int row, int column);
    void Command1_Action() { ZCommand1_Click(); }
    void Command2_Action();
    // The copy: the heading row, then the selected rows ("Copy") or every
    // row ("Copy All"), read from the grid.
    void ZCommand1_Click();

    // Runs once the window has closed.
    std::function<void()> AfterClose;

protected:
    void EventOpen() override;
    bool EventKeyDown(int key, const QString& text) override;
    void EventClose() override;

private:
    bool viewMode() const;
    WindowHelpers helpers_;
};

}  // namespace pq
