// Input the tracing takes from the user in the digitizer window: pause bars
// inserted with the crosshair and the space bar, and the pointer followed by
// the eraser box, the semi-automatic target and the multi-point drag.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/key_wait.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/pause_bars.h"
#include "platform/canvas.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"
#include "platform/shapes.h"

namespace pq {

// ---- Pause bars ----

void FORMDIG::DPBAR() {
    helpers_.Guarded([&] {
        // It waits on the command button, which erase mode disables.
        EndEraseMode();
        DUMCT3 = 1;
        beginCrosshairPrompt();
        const QChar cr(13);
        DD2 = QStringLiteral(" Locate the Crosshair on the Data Line ") + cr +
              QStringLiteral(" Where You Wish to Insert a Pause Bar ") + cr +
              QStringLiteral("  and Press the Space Bar (Select OK to Continue)... ");
        Panel3D1()->SetCaption(DD2);
        Panel3D1()->setVisible(true);
        PANTEXT1();
        MENUVAR = 17;
        for (;;) {
            KeyWait({KK_OK, KK_ESCAPE, KK_SPACE, KK_REDRAW}, true);
            if (KK == 1000) {
                DDRAWGRID();
                DDRAWGRID2();
                DDRAWICON1();
            }
            if (KK != 999) break;
            const int32_t slot = InsertPauseBar(VX, VY);
            if (slot < 0) {
                MBDUM = MsgBox(QStringLiteral("The Maximum Number of Pause Bars is 10"), 48,
                               QStringLiteral("Pause Bars"));
                break;
            }
            MoveControl(canvas(QStringLiteral("Imagepb"), slot), CX, CY - 13);
        }
        KK = 0;
        MENUVAR = 8;
        endCrosshairPrompt();
        DUMCT3 = 0;
    });
}

// ---- The pointer ----

void FORMDIG::EventMouseMove(int x, int y) {
    MDZ = 0;
    ZMOUSEMOVE_Click(x, y);
}

void FORMDIG::EventMouseDrag(int x, int y) {
    MDZ = 1;
    if (x != MDX || y != MDY) ZMOUSEMOVE_Click(x, y);
}

void FORMDIG::ZMOUSEMOVE_Click(int x, int y) {
    helpers_.Guarded([&] {
        MDX = x;
        MDY = y;
        if (Command3()->Icon() != nullptr && Command3()->Icon() == canvas(QStringLiteral("Imagerase2"))->Backdrop()) {
            // Erase mode: the eraser box follows the pointer.
            ShapeControl* box = shape(QStringLiteral("Shape4"));
            MoveControl(box, WholePixels(MDX - box->width() / 2.0), WholePixels(MDY - box->height() / 2.0));
            SHAPE4D();
            return;
        }
        if (VSDUM3 == 1) return;
        VSDUM3 = 1;
        if (SM == 2 && DLM == 1 && VSDUMCT == 1 && MDZ == 1) {
            // The semi-automatic target and the search window around it, the
            // limit icons at the trace's current x.
            VSDUM = 1;
            VXT = WindowToImageX(MDX);
            VYT = WindowToImageY(MDY);
            MINAX2 = static_cast<float>(VYT + VSW);
            MAXAX2 = static_cast<float>(VYT - VSW);
            showLimitIcons(XA + TXA);
            DDARROW2();
        }
        if ((SM == 4 || SM == 5) && MDZ == 1 && PAM == 2) {
            VX = WindowToImageX(MDX);
            VY = WindowToImageY(MDY);
            DCMOVE2();
            SP = 1;
        }
        DoEventsOnce();
        VSDUM3 = 0;
    });
}

}  // namespace pq
