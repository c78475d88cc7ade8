// Pending: a stand-in for the box model's routine until it lands; delete on merge.
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"
#include "platform/listbox.h"

namespace pq {

// Removes box 1, the temporary background or calibration region.
void FORMDIG2::DIGDELALL2() {
    CloseControlElement(QStringLiteral("Shape2"), 1);
    SHAPE2DCLOSE(1);
    CloseControlElement(QStringLiteral("SLABEL2"), 1);
    GBOXV1(1) = GBOXV2(1) = 0;
    DINDEX = 1;
    MCHECKED();
    BINDEX = 0;
    BINDEXX = 0;
    Grid1()->DeleteAllRows();
}

}  // namespace pq
