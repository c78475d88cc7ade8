// The paste window: the first press of its button reads the clipboard text
// into a grid of point number, x and y; the second stores the grid as the
// (x,y) data set. Cancel closes it without touching the data set, or stops
// a reading under way.
#pragma once

#include "common/window_helpers.h"
#include "platform/form.h"
#include "platform/form_builder.h"

namespace pq {

class ListBox;
class PushButton;
class ProgressBar;

class FORMPASTE : public Form {
    Q_OBJECT
public:
    FORMPASTE();
    static FORMPASTE& instance() { return Instance<FORMPASTE>::get(); }
    static bool exists() { return Instance<FORMPASTE>::exists(); }
    static const QList<ControlRow>& Layout();

    ListBox* Grid1() const;
    PushButton* Command1() const;
    PushButton* Command2() const;
    ProgressBar* ProgressBar1() const;

    void Command1_Action() { ZCommand1_Click(); }
    void Command2_Action();
    bool Grid1_HeaderPressed(int column);
    // Reads the clipboard (caption "Paste") or stores the grid (caption "OK").
    void ZCommand1_Click();

    // Rows read so far: the point count that the store takes.
    int rowsRead() const { return rowsRead_; }

protected:
    void EventOpen() override;
    bool EventKeyDown(int key, const QString& text) override;

private:
    void ReadClipboard();
    void StoreGrid();
    void EndReading(const QString& first, const QString& second);

    WindowHelpers helpers_;
    int rowsRead_ = 0;
};

}  // namespace pq
