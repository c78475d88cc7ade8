// Routines of the set-up icons and the session that the calibration calls.
// Until those parts fill them in, each does nothing.
#include "digitizer/formdig.h"

namespace pq {

// Set-up icons off while a panel or another routine uses the image, and on again.
void FORMDIG::DICONOFF() {}
void FORMDIG::DICONON() {}

}  // namespace pq
