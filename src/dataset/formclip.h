// The xy data table window: the current (x,y) data set as a table of point
// number, x and y (polar data: r and θ). In copy mode (DTYPE "XY") the
// chosen rows, or all of them, go to the clipboard; in view mode ("XYV")
// the table is only shown. The opener sets DTYPE and DHV2 first.
#pragma once

#include "dataset/clip_table_window.h"

#include <functional>

namespace pq {

class FORMCLIP : public ClipTableWindow {
    Q_OBJECT
public:
    FORMCLIP();
    static FORMCLIP& instance() { return Instance<FORMCLIP>::get(); }
    static bool exists() { return Instance<FORMCLIP>::exists(); }
    static const QList<ControlRow>& Layout();

protected:
    void EventOpen() override;
    bool viewMode() const override;
    QString copyText(const std::vector<bool>& selected, const std::function<void(int row, int rows)>& progress) override;
};

}  // namespace pq
