// What the page tests share: settings cleared, a work window to centre on,
// opening a page as the chooser does and reading its radio buttons.
#pragma once

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer_setup/engine/scan_modes.h"
#include "digitizer_setup/setup_page.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "support/scripted_services.h"

#include <gtest/gtest.h>

#include <functional>

namespace pq::test {

inline void ClearSettings() {
    for (int32_t* v : {&SETM, &CT, &PS, &GREM, &PA, &LL, &LD, &LA, &XDELAY, &MLM, &CLM, &CRM, &DLM, &GSW, &HSW, &VSW,
                       &ICT, &ICT2, &DEMOVAR1})
        *v = 0;
    KK = 0;
}

struct PageFixture : ::testing::Test {
    ScriptedServices services;
    Form work{QStringLiteral("FORMDIG")};
    void SetUp() override {
        work.SetBounds(100, 100, 800, 600);
        ClearSettings();
        DI = QStringLiteral("D");
        ICT = 1;
        iDepth = 400;
        ResetBeepCount();
    }
    // Opens the page of `Page` as the chooser would, runs `act` once it
    // waits, and gives DUMCT4 as the page left it.
    template <class Page>
    int Run(const std::function<void(Page&)>& act) {
        ActWhen([] { return Page::exists() && Page::instance().isVisible(); }, [act] { act(Page::instance()); });
        Page& page = Page::instance();
        DHV2 = DialogCodeOfPage(page.mode());
        page.setWorkWindow(&work);
        page.Show();
        return DUMCT4;
    }
};

// The selected and the disabled radio buttons of a page.
inline QList<int> Checked(const SetupPage& p, int options = 30) {
    QList<int> on;
    for (int n = 1; n <= options; ++n)
        if (p.control(QStringLiteral("Option3D%1").arg(n)) && p.option(n)->isChecked()) on << n;
    return on;
}

inline QList<int> Disabled(const SetupPage& p) {
    QList<int> off;
    for (int n = 1; n <= 30; ++n)
        if (p.control(QStringLiteral("Option3D%1").arg(n)) && !ControlEnabled(p.option(n))) off << n;
    return off;
}

}  // namespace pq::test
