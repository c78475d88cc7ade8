// The slide pad: a floating panel whose arrow pad moves every placed set-up
// point by 1 or 10 image pixels at once; Done closes it.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "digitizer/engine/setup_icon_table.h"
#include "digitizer/engine/setup_slide.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/menus.h"

namespace pq {

void FORMDIG::BindSetupIconMenus() {
    FORMDIG_menu().setHandler(*this, QStringLiteral("MNUSLIDE"), [this] { MNUSLIDE_Action(); });
}

bool FORMDIG::MNUSLIDE_Action() {
    helpers_.Guarded([&] {
        TESTMIN();
        MENUOFF();
        DICONOFF();
        Command1()->setEnabled(false);
        Command3()->setEnabled(false);
        QWidget* pad = control(QStringLiteral("Panel3D9"));
        MoveControl(pad, static_cast<int>((Width() - pad->width()) / 2.0), static_cast<int>((Height() - pad->height()) / 2.0));
        pad->setVisible(true);
        pad->raise();
        WaitUntil([] { return KK == 99; });
        KK = 0;
        MENUON();
        DICONON();
        Command1()->setEnabled(true);
        Command3()->setEnabled(true);
        Canvas* zoom = ImageControl1();
        if (const Picture* picture = loadedPicture())
            zoom->graphics().DrawPicture(*picture, 0, 0, zoom->width(), zoom->height(), ScaleLeft, ScaleTop,
                                         zoom->width(), zoom->height());
        LINEONOFF();
    });
    return false;
}

bool FORMDIG::Imagears_MouseDown(int x, int y) {
    helpers_.Guarded([&] {
        TEMP3 = 0;
        if (const std::optional<QPoint> step = SlideStepAt(x, y)) {
            TEMP1 = step->x();
            TEMP2 = step->y();
            TEMP3 = 1;
        }
        if (TEMP3 == 0) return;
        SlideSetupPoints(TEMP1, TEMP2);
        DDRAWICON1();
        DDRAWGRID();
    });
    return false;
}

}  // namespace pq
