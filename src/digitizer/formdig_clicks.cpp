// A press on the digitizer window itself: erasing in erase mode, the notice
// of the step-wise set-up below the image, and otherwise the crosshair to the
// pressed pixel with the codes of a Control press.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/formdig.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/services.h"

#include <algorithm>

namespace pq {

bool FORMDIG::EventMouseDown(int x, int y) {
    bool taken = false;
    helpers_.Guarded([&] {
        const auto press = [&] {
            if (EraseModeOn()) {
                DERASE();
                return;
            }
            if (SETM == 2 && x > 0 && x <= SSX && y > SSY + 5) {
                const QChar cr(13);
                MBDUM = MsgBox(QStringLiteral("Setup Method: Step Wise") + cr +
                                   QStringLiteral("Drag and Drop Method is Disabled.") + cr + cr +
                                   QStringLiteral("Use Crosshair to Locate Axis Points on the Main Image,") + cr +
                                   QStringLiteral("or Exit and Select Drag and Drop as the Setup Method..."),
                               64, QStringLiteral("Step Wise Setup"));
            }
            if (x > SSX || y > SSY) return;
            if (MousePointerV == 11 || SSX == 0) return;
            const auto resumesPause = [this] {
                const Canvas* upper = canvas(QStringLiteral("Imageul"));
                return SM == 4 && (SM2 == 5 || SM2 == 6) && DLM == 1 && ControlKeyDown() && ControlLeft(upper) > 0 &&
                       !ControlVisible(upper);
            };
            if (resumesPause()) {
                if (DUMCT9 == 1) DUMCT13 = 1;
                DUMCT9 = DUMCT9 == 0 ? 1 : 0;
                DPAUSE();
                VSDUM = 0;
            }
            M1 = x;
            M2 = y;
            if ((SM == 4 || SM == 5) && ControlKeyDown()) SP = 1;
            if (resumesPause()) SP = 0;
            if (DUMCT6 == 1) return;
            // A press on the last column or row of the area may round to a
            // pixel just beyond the image: the crosshair stays on the image.
            VX = std::clamp(WindowToImageX(x), 0, std::max(iWidth - 1, 0));
            VY = std::clamp(WindowToImageY(y), 0, std::max(iDepth - 1, 0));
            DCMOVE2();
            if (SM == 2 && ControlKeyDown() && DUMCT6 == 99) KK = 99;
        };
        press();
        taken = true;
    });
    return taken;
}

}  // namespace pq
