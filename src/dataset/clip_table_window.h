// What the two data table windows share: a grid, the copy and cancel
// buttons and a progress bar; selecting all rows by the heading; the copy
// to the clipboard; the view mode that only shows the table.
#pragma once

#include "common/window_helpers.h"
#include "platform/form.h"
#include "platform/form_builder.h"

#include <functional>
#include <vector>

namespace pq {

class ListBox;
class PushButton;
class ProgressBar;

class ClipTableWindow : public Form {
    Q_OBJECT
public:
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
    ClipTableWindow(const QString& className, const QString& title, int width, const QList<ControlRow>& layout);

    virtual bool viewMode() const = 0;
    // The clipboard text of the selected rows; `progress` takes each row
    // passed (1-based) and the number of rows.
    virtual QString copyText(const std::vector<bool>& selected, const std::function<void(int row, int rows)>& progress) = 0;

    // The view mode's buttons, selection and title.
    void openInViewMode(const QString& title);

    bool EventKeyDown(int key, const QString& text) override;
    void EventClose() override;

    WindowHelpers helpers_;
};

// A table window's layout: its grid, then Cancel, Copy All and the progress
// bar at `buttonLeft`.
QList<ControlRow> ClipTableLayout(const ControlRow& grid, int buttonLeft);

}  // namespace pq
