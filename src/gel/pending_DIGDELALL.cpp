// Pending: a stand-in for the box model's routine until it lands; delete on merge.
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel/formdig2.h"

namespace pq {

// Removes every box's controls and table row; the edges stay.
void FORMDIG2::DIGDELALL() {
    CloseAllBoxControls();
    for (int i = 1; i < DINDEX && i <= MAXSEGS; ++i) GBOXV1(i) = GBOXV2(i) = 0;
    DINDEX = 1;
    MCHECKED();
    BINDEX = 0;
    BINDEXX = 0;
}

}  // namespace pq
