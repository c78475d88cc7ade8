// The slide pad: a floating panel whose arrow pad moves every placed set-up
// point by 1 or 10 image pixels at once; Done closes it.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "digitizer/engine/setup_icon_table.h"
#include "digitizer/engine/setup_slide.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/menus.h"

namespace pq {

void FORMDIG::BindSetupIconMenus() {
    FORMDIG_menu().setHandler(*this, QStringLiteral("MNUSLIDE"), [this] { MNUSLIDE_Action(); });
}

bool FORMDIG::MNUSLIDE_Action() {
    helpers_.Guarded([&] {
        openFloatingPanel(control(QStringLiteral("Panel3D9")));
        WaitUntil([] { return KK == 99; });
        closeFloatingPanel();
        drawZoomRegion(ScaleLeft, ScaleTop);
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
