// The set-up page of each scan mode, opened by the chooser's OK.
#pragma once

#include "digitizer_setup/setup_page.h"

namespace pq {

// Sets DHV2 to the page's code and shows the page of scan mode `mode` over
// `work`; the page closes `chooser` as it opens. Returns when the page has
// been answered. Modes outside 1..10 open nothing.
void OpenSetupPage(int mode, Form* work, Form* chooser);

}  // namespace pq
