#include "main_window/work_windows.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "gel/formdig2.h"
#include "gel_setup/gel_setup.h"
#include "graph/formgraph.h"

namespace pq {

// The digitizer runs its whole session in its open sequence.
void ShowDigitizerWindow() { FORMDIG::instance().Show(); }

// The gel window runs its whole session in its open sequence and asks for
// the analysis mode through the gel set-up dialogs.
void ShowGelWindow() {
    FORMDIG2& gel = FORMDIG2::instance();
    if (!gel.ChooseGelMode) gel.ChooseGelMode = [&gel] { OpenGelModeDialog(&gel); };
    gel.Show();
}

// The graph window runs its whole session inside its opening.
void ShowGraphWindow() { FORMGRAPH::instance().Show(); }

}  // namespace pq
