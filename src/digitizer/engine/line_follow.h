// The line follow of the automatic (SM 1) and semi-automatic (SM 2)
// families: the cycles of one trace, the step that finds the line in the
// next column and stores a point, the limit steps that bridge gaps and turn
// contours round, the overlap test of intersecting lines, and the screen
// slope that aims the jump over a crossing.
//
// Works on the shared globals (scan point XA + TXA, YA + TYA; limits MAXAX,
// MINAX and their moving twins; settings SM, SM2, LD, LL, PA, LA, MLM, DLM,
// CRM, RS, LW) and reaches the window only through its TraceHost.
#pragma once

#include "digitizer/engine/trace_host.h"

#include <cstdint>

namespace pq {

// How far the jump over a crossing reaches (times the way from the last
// point) and how much steeper than the measured slope it aims, by the
// slope's size: 0.95 or more 2 and 1, 0.3 or more 4 and 1.5, else 6 and 3
// (the single slope compared with the decimal constants in double).
struct JumpFactors {
    int32_t jump = 0;
    double rise = 0.0;
};
JumpFactors JumpFactorsFor(float slope);

class LineFollower {
public:
    explicit LineFollower(TraceHost& host) : host_(host) {}

    // The cycles of one trace from the scan point: speed delay, pause bars,
    // overlap pause or jump, point limit, EFLAG, x bounds, the cyclic
    // turn-around and its pause, then one step. Returns at the first end.
    void Run();

    // One step: finds the line in the scan point's column and the followed
    // surface, stores a point (or reports a limit in DFL1) and moves the scan
    // point to the prediction for the next column.
    void DSEARCH1();
    // The limit steps: at the upper limit (DDNSTEP1) the scan point moves RS
    // on in x and sweeps down to data, at the lower limit (DUPSTEP1) up; a
    // sweep that meets the other limit opens the other step. In the contour
    // mode each first reverses the direction and side.
    void DDNSTEP1();
    void DUPSTEP1();
    // The slope of the followed line in window pixels, from the stored points
    // NUM - 4 and NUM - 1, into TEMP6 (nothing before 5 points since the
    // last reset). Both points in one window column give a steep slope: the
    // row difference per one column.
    void DSLTEST2();
    // Whether the last slope came from two points in one window column.
    bool slopeUpright() const { return upright_; }

private:
    // Runs `step` on the steps over the host's hooks: called directly when
    // the host is the plain picture host.
    template <class Step>
    void Dispatch(Step&& step);

    TraceHost& host_;
    bool upright_ = false;
};

}  // namespace pq
