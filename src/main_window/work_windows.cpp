#include "main_window/work_windows.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "gel/formdig2.h"
#include "graph/formgraph.h"

namespace pq {

// The digitizer runs its whole session in its open sequence.
void ShowDigitizerWindow() { FORMDIG::instance().Show(); }

// The gel window runs its whole session in its open sequence.
void ShowGelWindow() { FORMDIG2::instance().Show(); }

// The graph window runs its whole session inside its opening.
void ShowGraphWindow() { FORMGRAPH::instance().Show(); }

}  // namespace pq
