// Sliding all boxes: the floating panel with its arrow pad, shown centred
// and waited on until Done; each arrow moves every box by 1 or 10 pixels.
#include "gel/formdig2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/engine/zoom_box.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"

namespace pq {

namespace {

struct Arrow {
    int x0, x1, y0, y1, dx, dy;
};
// Outer ring: steps of 10; inner ring: steps of 1; bounds included.
constexpr Arrow kArrows[] = {{52, 91, 7, 37, 0, -10},  {52, 91, 109, 141, 0, 10}, {5, 35, 55, 94, -10, 0},
                             {107, 137, 55, 94, 10, 0}, {60, 79, 44, 60, 0, -1},  {60, 79, 86, 104, 0, 1},
                             {40, 57, 63, 83, -1, 0},   {84, 100, 63, 83, 1, 0}};

}  // namespace

bool FORMDIG2::_MNUSLIDE_Action() {
    helpers_.Guarded([&] {
        TESTMIN();
        QWidget* panel = control(QStringLiteral("Panel3D9"));
        // The panel stays in front of the image and the boxes while it is up.
        DUMTINDEX = 82;
        label(QStringLiteral("Label11a1"))->SetCaption(QStringLiteral("Click Arrows to Slide All ") + GSML2);
        MENUOFF();
        Command1()->setEnabled(false);
        Timer2()->setEnabled(false);
        Timer3()->setEnabled(false);
        MoveControl(panel, (Width() - panel->width()) / 2, (Height() - panel->height()) / 2);
        panel->setVisible(true);
        panel->raise();
        while (KK != 99 && EFLAG != 1 && !isClosed()) DoEvents(10);
        KK = 0;
        panel->setVisible(false);
        REDRAW();
        MENUON();
        Timer2()->setEnabled(true);
        Timer3()->setEnabled(true);
        Command1()->setEnabled(true);
        // The zoom box is drawn again from its view origin.
        ZoomBox zoom;
        zoom.width = SSW;
        zoom.height = SSH;
        if (NearImageEdge(zoom, VX, VY, iWidth, iDepth)) DCLS();
        ZoomRepaint();
        LINEONOFF();
    });
    return false;
}

bool FORMDIG2::Imagears_MouseDown(int x, int y) {
    helpers_.Guarded([&] {
        const Arrow* hit = nullptr;
        for (const Arrow& a : kArrows)
            if (x >= a.x0 && x <= a.x1 && y >= a.y0 && y <= a.y1) {
                hit = &a;
                break;
            }
        if (hit == nullptr) return;
        TEMP1 = hit->dx;
        TEMP2 = hit->dy;
        TEMP3 = 1;
        for (int i = 1; i <= DINDEX - 1; ++i) {
            GBOXL(i) += hit->dx;
            GBOXR(i) += hit->dx;
            GBOXT(i) += hit->dy;
            GBOXB(i) += hit->dy;
            GDRAWGRID1(i);
        }
        REDRAW();
        QWidget* panel = control(QStringLiteral("Panel3D9"));
        panel->setVisible(false);
        panel->setVisible(true);
        panel->raise();
    });
    return false;
}

}  // namespace pq
