#include "main_window/work_windows.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "graph/formgraph.h"

namespace pq {

// The digitizer runs its whole session in its open sequence.
void ShowDigitizerWindow() { FORMDIG::instance().Show(); }

// The gel window is not part of the program yet: it ends at once without an
// image, as when the image choice is cancelled.
void ShowGelWindow() {
    EFLAG = 1;
    NOIMAGEV = 1;
}

// The graph window runs its whole session inside its opening.
void ShowGraphWindow() { FORMGRAPH::instance().Show(); }

}  // namespace pq
