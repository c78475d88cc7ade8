// The results grid's cell click (the clicked band becomes the current box)
// and its hover: a short grid gives up its horizontal scroll bar while the
// pointer is over the vertical scroll bar's strip, and takes it back, at the
// same scroll position, when the pointer moves left of the strip.
#include "gel/formdig2.h"

#include <algorithm>

#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/record_layer.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace pq {

namespace {

// Moves over the grid's scroll bar and heading row reach the grid's hover
// too, in grid pixels: they are not moves over its cells.
class GridHoverWatch : public QObject {
public:
    GridHoverWatch(ListBox* grid, FORMDIG2* window) : QObject(grid), grid_(grid), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            auto* w = qobject_cast<QWidget*>(watched);
            const auto* e = static_cast<QMouseEvent*>(event);
            if (w != nullptr) {
                const QPoint p = w->mapTo(grid_, e->position().toPoint());
                window_->Grid2_MouseMove(p.x(), p.y());
            }
        }
        return false;
    }

private:
    ListBox* grid_;
    FORMDIG2* window_;
};

void gridWatchHover(ListBox* grid, FORMDIG2* window) {
    if (grid->property("gridHoverWatched").toBool()) return;
    grid->setProperty("gridHoverWatched", true);
    auto* watch = new GridHoverWatch(grid, window);
    for (QWidget* part : {static_cast<QWidget*>(grid->verticalScrollBar()), grid->horizontalHeader()->viewport(),
                          static_cast<QWidget*>(grid->horizontalHeader())}) {
        part->setMouseTracking(true);
        part->installEventFilter(watch);
    }
}

}  // namespace

bool FORMDIG2::Grid2_CellClick(int row, int column) {
    bool refused = false;
    helpers_.Guarded([&] {
        gridWatchHover(Grid2(), this);
        if (FloatingPanelOpen()) {
            Beep();
            refused = true;
            return;
        }
        ROWV = row + 1;
        COLUMNV = column;
        if (ROWV > DINDEX - 1) {
            Beep();
            refused = true;
            return;
        }
        BINDEX = row + 1;
        GRIDCLEARS();
        if (BINDEX - 1 < Grid1()->ListCount()) Grid1()->SetSelected(BINDEX - 1, true);
        canvas(QStringLiteral("Picture5"))->setFocus();
    });
    return refused;
}

bool FORMDIG2::Grid2_StepRow(int delta) {
    ListBox* grid = Grid2();
    if (GCOUNT != 3 || !ControlVisible(grid) || DINDEX < 2) return false;
    // From the selected row; an edit leaves none selected, and then from the
    // row edited or clicked last.
    int current = grid->ListIndex();
    if (current < 0 && ROWV >= 1 && ROWV <= DINDEX - 1) current = ROWV - 1;
    const int row = current < 0 ? 0 : std::clamp(current + delta, 0, DINDEX - 2);
    grid->ShowRow(row);
    if (Grid2_CellClick(row, COLUMNV)) return true;
    grid->SetListIndex(row);
    return true;
}

void FORMDIG2::Grid2_MouseMove(int x, int y) {
    ListBox* grid = Grid2();
    try {
        gridWatchHover(grid, this);
        const bool barShown = grid->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        if (x > grid->width() - 15 && y > 15 && y < grid->height() && grid->height() < 80 && DINDEX > 3 &&
            barShown) {
            GSBH = grid->horizontalScrollBar()->value();
            grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        if (x <= grid->width() - 15 && grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
            grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            grid->horizontalScrollBar()->setValue(GSBH);
        }
    } catch (...) {
        GSBH = 0;
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        grid->horizontalScrollBar()->setValue(0);
    }
}

}  // namespace pq

namespace pq {

void FORMDIG2::EnableLabelButtons(bool enabled) {
    const int last = ControlVisible(Grid2()) ? LDV4 : DINDEX - 1;
    for (int i = 1; i <= last; ++i)
        if (Record* button = SLABEL2(i)) button->SetEnabled(enabled);
}

bool FORMDIG2::SLABEL2_MouseDown(int g) {
    if (GCOUNT == 0 || GCOUNT == 1) {
        EnableLabelButtons(false);
        return true;
    }
    if (GCOUNT != 3 || GSQ != 1) return true;
    Record* button = SLABEL2(g);
    if (button == nullptr) return true;
    const QString answer =
        CleanLabel(Inputbox(QStringLiteral("Enter New Segment Label..."), QStringLiteral("Edit Segment Label"),
                            button->Caption()));
    if (answer.isEmpty()) return true;
    button->SetCaption(answer);
    GDRAWLABEL1(g);
    SEGNAME(g) = answer;
    if (g - 1 < Grid1()->ListCount()) Grid1()->SetCell(g - 1, 0, SEGNAME(g));
    if (g - 1 < Grid2()->ListCount()) Grid2()->SetCell(g - 1, 0, SEGNAME(g));
    return true;
}

}  // namespace pq
