// How the gel window asks for the gel analysis mode and its settings.
#pragma once

namespace pq {

class Form;

// Shows the gel analysis mode dialog over the gel window `work` (DHV2 = 1)
// and returns when it and the set-up page that its OK opens have been
// answered. DUMCT4 is then 2 (a page's OK: the gel settings are set) or 1
// (Cancel, or an error while a dialog opened); the caller reads it.
void OpenGelModeDialog(Form* work);

}  // namespace pq
