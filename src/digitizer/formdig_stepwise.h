// The step-wise set-up: the user is led through numbered steps, places each
// set-up item with the crosshair and confirms it, can back up one step at a
// time, and digitizes once the last step the scan mode needs is done.
#pragma once

namespace pq {

class FORMDIG;

// Runs the whole step-wise session on the digitizer window: the set-up steps
// of the scan mode in order, then each pass and its accept step, the steps
// from the begin point on again for every further pass. Returns when the
// session is left or over; an error inside is thrown to the caller, which
// reports it.
void DIGSETB(FORMDIG& w);

// The step a redispatch enters for step code `dtotal` in scan family `sm`
// (0 for the way out); the polar tablet enters its origin step for any code
// of the steps it has none of.
int StepwiseRedispatchStep(float dtotal, int sm);

}  // namespace pq
