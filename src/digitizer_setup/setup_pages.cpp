/*
 * Maps a scan mode to the page class that serves it and shows that page. OpenSetupPage picks the
 * instance and ShowPage prepares it, the same way for all ten modes.
 */
#include "digitizer_setup/setup_pages.h"

#include "common/globals.h"
#include "digitizer_setup/engine/scan_modes.h"
#include "digitizer_setup/bar_page.h"
#include "digitizer_setup/cyclic_page.h"
#include "digitizer_setup/line_page.h"
#include "digitizer_setup/raster_page.h"
#include "digitizer_setup/tablet_page.h"

namespace pq {

namespace {

// A template, so each page is used through its own class. The code and both windows are set before
// Show, because the page is already running by the time that call returns.
template <class Page>
void ShowPage(Page& page, int mode, Form* work, Form* chooser) {
    DHV2 = DialogCodeOfPage(mode);
    page.setWorkWindow(work);
    page.setChooser(chooser);
    page.Show();
}

}  // namespace

void OpenSetupPage(int mode, Form* work, Form* chooser) {
    switch (mode) {
    case 1: ShowPage(FORMSET1A::instance(), mode, work, chooser); break;
    case 2: ShowPage(FORMSET1B::instance(), mode, work, chooser); break;
    case 3: ShowPage(FORMSET1C::instance(), mode, work, chooser); break;
    case 4: ShowPage(FORMSET1D::instance(), mode, work, chooser); break;
    case 5: ShowPage(FORMSET1E::instance(), mode, work, chooser); break;
    case 6: ShowPage(FORMSET1F::instance(), mode, work, chooser); break;
    case 7: ShowPage(FORMSET1G::instance(), mode, work, chooser); break;
    case 8: ShowPage(FORMSET1H::instance(), mode, work, chooser); break;
    case 9: ShowPage(FORMSET1I::instance(), mode, work, chooser); break;
    case 10: ShowPage(FORMSET1J::instance(), mode, work, chooser); break;
    default: break;
    }
}

}  // namespace pq
