// Routines of the set-up icons, the display and the session that the
// window frame already calls. Until those parts fill them in, each does
// nothing: the frame lays itself out and draws the image without them.
#include "common/key_wait.h"
#include "digitizer/formdig.h"

namespace pq {

// The crosshair wait of a sampling step: OK or Enter (1), Esc (27).
void FORMDIG::DIGKEY2() {
    helpers_.Guarded([] { KeyWait({KK_OK, KK_ESCAPE}); });
}

}  // namespace pq
