#include "main_window/work_windows.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "graph/formgraph.h"

namespace pq {

// The digitizer and gel windows are not part of the program yet: they end
// at once without an image, as when the image choice is cancelled.
void ShowDigitizerWindow() {
    EFLAG = 1;
    NOIMAGEV = 1;
}

void ShowGelWindow() {
    EFLAG = 1;
    NOIMAGEV = 1;
}

// The graph window runs its whole session inside its opening.
void ShowGraphWindow() { FORMGRAPH::instance().Show(); }

}  // namespace pq
