// Run control: Exit, the mouse-up pause of the semi-automatic follow, and
// the menu commands of the session bound to their items.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/trace_host.h"
#include "digitizer/formdig.h"
#include "digitizer/formdig_menu.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/menus.h"

namespace pq {

// Does not close the window: it sets EFLAG, which the show loop and the accept step test to end
// the session, and enables both buttons in case a redraw or a pass had left them disabled.
void FORMDIG::MNUEX_Action() {
    KK = 1;
    EFLAG = 1;
    DUMCT9 = 0;
    DUMCT13 = 0;
    Command1()->setEnabled(true);
    Command3()->setEnabled(true);
}

void FORMDIG::EventMouseUp(int x, int y) {
    (void)x;
    (void)y;
    helpers_.Guarded([&] {
        QWidget* upper = control(QStringLiteral("Imageul"));
        // The icon must be visible and right of the left edge. The accept step parks it at -100,
        // so a mouse release after a pass pauses nothing.
        if (SM == 2 && DLM == 1 && ControlLeft(upper) > 0 && ControlVisible(upper)) {
            TogglePause();
            DPAUSE();
            VSDUM = 0;
        }
    });
}

void FORMDIG::bindSessionMenuCommands() {
    FORMDIG_menu().setHandlers(*this, {
        {QStringLiteral("MNUPAUSE"), [this] { MNUPAUSE_Action(); }},
        {QStringLiteral("MNUPBAR"), [this] { MNUPBAR_Action(); }},
        {QStringLiteral("MNUPBAR2"), [this] { MNUPBAR2_Action(); }},
        {QStringLiteral("MNUEX"), [this] { MNUEX_Action(); }},
    });
}

}  // namespace pq
