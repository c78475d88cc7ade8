// Points taken by hand: the manual loop of the tablet families (SM 4 and 5)
// and of a paused trace. Each request (SP) stores the crosshair, or with
// point assignment PAM 3 the centre of gravity of the data pixels in the
// symbol search window around it.
#pragma once

#include "digitizer/engine/trace_host.h"

#include <cstdint>

namespace pq {

class ManualCapture {
public:
    explicit ManualCapture(TraceHost& host) : host_(host) {}

    // Capture passes, the event loop running up to 1 ms before each, until
    // EFLAG = 1, a full data set or a request to leave the pause (DUMCT13).
    void Loop();
    // One pass: the readouts follow the crosshair; a requested point is stored.
    void DSEARCH3();
    // The centre of gravity of the data pixels of the symbol search window
    // (side 2 MSS + 1, every RS pixels) around the crosshair: the crosshair
    // moves there, or SP = 0 when the window holds no data.
    void DSEARCH3A();

private:
    TraceHost& host_;
};

}  // namespace pq
