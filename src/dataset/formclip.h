// The xy data table window: the current (x,y) data set as a table of point
// number, x and y (polar data: r and θ). In copy mode (DTYPE "XY") the
// chosen rows, or all of them, go to the clipboard; in view mode ("XYV")
// the table is only shown. The opener sets DTYPE and DHV2 first.
#pragma once

#include "common/window_helpers.h"
#include "platform/form.h"
#include "platform/form_builder.h"

#include <functional>

namespace pq {

class ListBox;
class PushButton;
class ProgressBar;

class FORMCLIP : public Form {
    Q_OBJECT
public:
    FORMCLIP();
    static FORMCLIP& instance() { return Instance<FORMCLIP>::get(); }
    static bool exists() { return Instance<FORMCLIP>::exists(); }
    static const QList<ControlRow>& Layout();

    ListBox* Grid1() const;
    PushButton* Command1() const;
    PushButton* Command2() const;
    ProgressBar* ProgressBar1() const;

    bool Grid1_HeaderPressed(int column);
    bool Grid1_CellClick(int row, int column);
    void Command1_Action() { ZCommand1_Click(); }
    void Command2_Action();
    // The copy: the selected rows ("Copy") or every row ("Copy All").
    void ZCommand1_Click();

    // Runs once the window has closed (the view command turns the main
    // window's menus back on here).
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
