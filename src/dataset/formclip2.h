// The gel results table window: the label and the chosen value columns of
// every band or box, and the sequence when there is one. In copy mode
// (DTYPE "GEL2D") the table goes to the clipboard as it is shown, heading
// row first; in view mode ("GEL2DV") it is only shown. The opener sets the
// gel column choice, DTYPE and DHV2 first.
#pragma once

#include "dataset/clip_table_window.h"

#include <functional>

namespace pq {

class FORMCLIP2 : public ClipTableWindow {
    Q_OBJECT
public:
    FORMCLIP2();
    static FORMCLIP2& instance() { return Instance<FORMCLIP2>::get(); }
    static bool exists() { return Instance<FORMCLIP2>::exists(); }
    static const QList<ControlRow>& Layout();

protected:
    void EventOpen() override;
    bool viewMode() const override;
    // The heading row, then the selected rows, read from the grid.
    QString copyText(const std::vector<bool>& selected, const std::function<void(int row, int rows)>& progress) override;
};

}  // namespace pq
