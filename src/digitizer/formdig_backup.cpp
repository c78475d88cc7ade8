// Backup One Step withdraws the last point of the current pass; Clear empties
// the whole data set.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/image_view.h"
#include "digitizer/engine/point_mapping.h"
#include "digitizer/formdig.h"
#include "platform/controls.h"
#include "platform/control_geometry.h"
#include "platform/services.h"
#include "platform/shapes.h"

#include <cmath>

namespace pq {

void FORMDIG::DCPDEL() {
    helpers_.Guarded([&] {
        const MappedPoint m = ValueToWindow(XTT(NUM), YTT(NUM));
        A1 = m.x;
        B1 = m.y;
        // A point with no image position (a logarithm of 0 or less) has no
        // place to mark or to put the crosshair on; it is withdrawn all the same.
        const bool placed = std::isfinite(m.u) && std::isfinite(m.v);
        if (placed) {
            CX = WholePixels(A1);
            CY = WholePixels(B1);
            placeCrosshair();
            DPSET3();
            VX = XA = WholePixels(m.u);
            VY = YA = WholePixels(m.v);
        }
        NUM = NUM - 1;
        DCMOVE2();
        if (SM >= 1 && SM <= 3) {
            field(QStringLiteral("Label2"))->setText(myCStr(NUM));
            field(QStringLiteral("Label3"))->setText(myCStr(XTT(NUM)));
            field(QStringLiteral("Label4"))->setText(myCStr(YTT(NUM)));
        }
    });
}

void FORMDIG::MNUBAC_Action() {
    helpers_.Guarded([&] {
        KK = 27;
        if (NUM > NUMOLD && DUMCT9 == 1) DCPDEL();
        else if (NUM > NUMOLD && DUMCT9 != 1 && CPDEL == 1) DCPDEL();
        if (DUM6 == 1) KK = 0;
    });
}

void FORMDIG::MNUCL_Action() {
    helpers_.Guarded([&] {
        MBDUM = MsgBox(QStringLiteral("Clear (x,y) Data..."), 33, QStringLiteral("Clear"));
        if (MBDUM != 1) return;
        // The erase button is hidden below: erase mode ends first, or nothing
        // could end it.
        EndEraseMode();
        MousePointer(11);
        for (I = 1; I <= NUM; ++I) {
            XTT(I) = 0;
            YTT(I) = 0;
        }
        NUM = 0;
        NUMOLD = 0;
        PCXFULL();
        CC = Panel3D1()->Caption();
        DREDRAW();
        Panel3D1()->SetCaption(CC);
        PANTEXT1();
        MousePointer(0);
        Command3()->setVisible(false);
        helpers_.MenuCommand(4);
    });
}

}  // namespace pq
