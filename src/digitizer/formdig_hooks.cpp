// Routines of the set-up icons, the display and the session that the
// window frame already calls. Until those parts fill them in, each does
// nothing: the frame lays itself out and draws the image without them.
#include "digitizer/formdig.h"

namespace pq {

// Icon palette, setup table rows and icons back on their points.
void FORMDIG::DDRAWICON2() {}
// Setup table cells from the set-up points.
void FORMDIG::DDRAWGRID() {}
// Follow arrow beside the mode icon.
void FORMDIG::DDARROW() {}
// Screen crosshair, symbol box and read-out at the crosshair.
void FORMDIG::DCSHOW() {}
// Zoom box and crosshair at (VX, VY).
void FORMDIG::DCMOVE2() {}
// Every stored point drawn over the image.
void FORMDIG::DREDRAW() {}
// Pause or continue by DUMCT9.
void FORMDIG::DPAUSE() {}

}  // namespace pq
