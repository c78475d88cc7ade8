#include "digitizer_setup/setup_pages.h"

#include "common/globals.h"
#include "digitizer_setup/engine/scan_modes.h"
#include "digitizer_setup/bar_page.h"
#include "digitizer_setup/cyclic_page.h"
#include "digitizer_setup/line_page.h"

#include <QTimer>

namespace pq {

namespace {

template <class Page>
void ShowPage(Page& page, int mode, Form* work, Form* chooser) {
    DHV2 = DialogCodeOfPage(mode);
    page.setWorkWindow(work);
    page.setChooser(chooser);
    page.Show();
}

}  // namespace

StandInSetupPage::StandInSetupPage(const QString& className, int mode) : SetupPage(className, mode) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetSize(320, 40);
}

void StandInSetupPage::OpenPage() {
    QTimer::singleShot(0, this, [this] { Command1_Action(); });
}

template <int Mode>
StandInPage<Mode>::StandInPage() : StandInSetupPage(ScanModeOf(Mode).pageClass, Mode) {}

void OpenSetupPage(int mode, Form* work, Form* chooser) {
    switch (mode) {
    case 1: ShowPage(FORMSET1A::instance(), mode, work, chooser); break;
    case 2: ShowPage(FORMSET1B::instance(), mode, work, chooser); break;
    case 3: ShowPage(FORMSET1C::instance(), mode, work, chooser); break;
    case 4: ShowPage(FORMSET1D::instance(), mode, work, chooser); break;
    case 5: ShowPage(FORMSET1E::instance(), mode, work, chooser); break;
    case 6: ShowPage(FORMSET1F::instance(), mode, work, chooser); break;
    // The pages still to come answer at once with the current settings.
    case 7: ShowPage(Instance<StandInPage<7>>::get(), mode, work, chooser); break;
    case 8: ShowPage(Instance<StandInPage<8>>::get(), mode, work, chooser); break;
    case 9: ShowPage(Instance<StandInPage<9>>::get(), mode, work, chooser); break;
    case 10: ShowPage(Instance<StandInPage<10>>::get(), mode, work, chooser); break;
    default: break;
    }
}

}  // namespace pq
