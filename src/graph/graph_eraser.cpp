/*
 * Runs the graph's eraser: a box follows the pointer, and a click on the canvas removes the points
 * under it. The caption of button 6 is the only record of the mode; Command6_Action flips it, and
 * both the pointer handler here and the canvas click in GraphView read it. The box is an ordinary
 * panel whose outline is four separate lines, so SHAPE1D has to run after the box moves. GERASE
 * reads the region from the box itself, not from the click position.
 */
#include "graph/graph_eraser.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_graph.h"
#include "common/globals_main.h"
#include "graph/engine/erase_box.h"
#include "graph/formgraph.h"
#include "graph/formgraph_menu.h"
#include "graph/graph_view.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/events.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <cmath>

namespace pq {

namespace {

const QString kEraseCaption = QStringLiteral("Stop E&rase");

bool EraseMode(FORMGRAPH& w) { return w.Command(6)->Caption() == kEraseCaption; }

QWidget* Box(FORMGRAPH& w) { return w.panel(QStringLiteral("Shape1")); }

void Message(FORMGRAPH& w, const QString& text) {
    w.bevel(QStringLiteral("Panel3D4"))->SetCaption(text);
    w.PANTEXT4();
}

}  // namespace

// Fits the four lines to the box: at (10, 20) and 25 wide and high, the left line runs from (10,
// 20) to (10, 45). ShapeL1 decides visibility for all four, so callers show or hide that line
// alone and then call this.
void SHAPE1D(FORMGRAPH& w) {
    const QWidget* box = Box(w);
    const int l = ControlLeft(box), t = ControlTop(box), bw = box->width(), bh = box->height();
    LineControl* lines[4] = {w.line(QStringLiteral("ShapeL1")), w.line(QStringLiteral("ShapeL2")),
                             w.line(QStringLiteral("ShapeL3")), w.line(QStringLiteral("ShapeL4"))};
    lines[0]->SetEndPoints(l, t, l, t + bh);
    lines[1]->SetEndPoints(l + bw, t, l + bw, t + bh);
    lines[2]->SetEndPoints(l, t, l + bw, t);
    lines[3]->SetEndPoints(l, t + bh, l + bw, t + bh);
    const bool shown = !lines[0]->isHidden();
    for (LineControl* line : lines) line->setVisible(shown);
}

void Command6_Action(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        BevelButton* button = w.Command(6);
        // Only entering the mode needs data. Leaving must work with NUM = 0, as the eraser may
        // have removed the last point.
        if (!EraseMode(w) && NUM == 0) {
            MBDUM = MsgBox(QStringLiteral("No Digitized Data Points in Memory..."), 48, QStringLiteral("No Data"));
            return;
        }
        // The caption changes here, so the EraseMode test after it already sees the new mode.
        button->SetCaption(EraseMode(w) ? QStringLiteral("E&rase Data") : kEraseCaption);
        if (EraseMode(w)) {
            QWidget* box = Box(w);
            // Parks the box left of the window until the pointer moves; even the largest size,
            // 100, then ends at x = 0.
            MoveControl(box, -100, ControlTop(box));
            w.line(QStringLiteral("ShapeL1"))->setVisible(true);
            SHAPE1D(w);
            Message(w, QStringLiteral("Move Erase Box Over Points to Erase and Click Primary Mouse. Click 'Stop "
                                      "Erase' Button When Done."));
            w.BUTOFF();
            MENUVAR = 4;
            w.RefreshMenus();
            // Comes after BUTOFF so that this button can still be clicked to stop erasing.
            button->setEnabled(true);
        } else {
            w.line(QStringLiteral("ShapeL1"))->setVisible(false);
            SHAPE1D(w);
            Message(w, QStringLiteral("Messages: "));
            w.BUTON();
            MENUVAR = 5;
            w.RefreshMenus();
            DoEventsOnce();
            w.view().GSCREEN();
            w.view().GDRAW();
        }
        w.Picture1()->setFocus();
    });
}

void Event_MouseMove(FORMGRAPH& w) {
    if (!EraseMode(w)) return;
    const QPoint at = w.MovePosition();
    QWidget* box = Box(w);
    // Centres the box on the pointer. With the pointer at x = 40 and a width of 25, left is 27.5
    // and the box goes to 27.
    const double left = at.x() - box->width() / 2.0, top = at.y() - box->height() / 2.0;
    if (left != ControlLeft(box) || top != ControlTop(box))
        MoveControl(box, static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)));
    SHAPE1D(w);
    // SHAPE1X and SHAPE1Y hold the last pointer place, so an event without real movement causes no
    // redraw.
    if (at.x() != w.SHAPE1X || at.y() != w.SHAPE1Y) w.view().GDRAW2();
    w.SHAPE1X = at.x();
    w.SHAPE1Y = at.y();
}

// Item must be 1 to 5, as it indexes the table without a check; item 3 gives a side of 25. Exactly
// the chosen menu item ends up checked.
void SetEraserSize(FORMGRAPH& w, int item) {
    static const int kSizes[] = {5, 10, 25, 50, 100};
    DES = kSizes[item - 1];
    MenuModel& menus = FORMGRAPH_menu();
    for (int i = 1; i <= 5; ++i) menus.item(QStringLiteral("MNUE%1").arg(i)).setChecked(i == item);
    QWidget* box = Box(w);
    box->resize(DES, DES);
    if (item == 1) SHAPE1D(w);
    if (!w.line(QStringLiteral("ShapeL1"))->isHidden()) w.view().GDRAW();
}

void GERASE(FORMGRAPH& w) {
    w.helpers().Guarded([&] {
        DoEventsOnce();
        // The prompt of erase mode is kept here and put back at the end, since the wait message
        // overwrites it.
        const QString kept = w.bevel(QStringLiteral("Panel3D4"))->Caption();
        w.MousePointer(11);
        Message(w, QStringLiteral("Please Wait... Searching Region and Erasing (x,y) Data Points"));
        const QWidget* box = Box(w);
        const QPoint canvas = ControlWindowPos(w.Picture1());
        EraseBox region;
        // Box and canvas are both placed in the window, while the erase pass works from the canvas
        // corner. With the canvas at x = 60, a box at 100 and 25 wide covers 40 to 65.
        region.left = ControlLeft(box) - canvas.x();
        region.right = ControlLeft(box) + box->width() - canvas.x();
        region.top = ControlTop(box) - canvas.y();
        region.bottom = ControlTop(box) + box->height() - canvas.y();
        const int32_t before = NUM;
        // The result is the count of points left, so an unchanged NUM means that nothing was under
        // the box.
        NUM = EraseUnderBox(CurrentPlotFrame(), region, XTT.data(), YTT.data(), NUM);
        // Erased points are unsaved changes.
        if (NUM != before) PEXIT = QStringLiteral("Y");
        w.view().GSCREEN();
        w.view().GDRAW();
        w.MousePointer(0);
        if (NUM == before)
            MBDUM = MsgBox(QStringLiteral("No Digitized Data Found in Search Region..."), 64, QStringLiteral("Erase Data"));
        Message(w, kept);
    });
}

}  // namespace pq
