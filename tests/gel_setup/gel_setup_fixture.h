// What the gel set-up tests share: the gel settings cleared, a gel window to
// centre on, and opening a dialog as its opener does.
#pragma once

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "gel_setup/formset2.h"
#include "gel_setup/gel_page.h"
#include "gel_setup/gel_setup.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "support/scripted_services.h"

#include <gtest/gtest.h>

#include <functional>

namespace pq::test {

inline void ClearGelSettings() {
    for (int32_t* v : {&GSM, &GNEG, &GCT, &GCA, &GCA1, &GCA2, &GCA3, &GBEER, &GLL, &GLDM, &GLDM1, &GLDM2, &GLDM3, &GLW,
                       &GSC, &GSQ, &GHSB, &GCDLN, &GCDLH, &GCDSN1, &GCDSN2, &GCDSH, &GCDSV, &GRS, &MWC, &PWARN1,
                       &PWARN2, &ICT, &ICT2, &DEMOVAR1})
        *v = 0;
    KK = 0;
}

struct GelFixture : ::testing::Test {
    ScriptedServices services;
    Form work{QStringLiteral("FORMDIG2")};
    void SetUp() override {
        work.SetBounds(100, 100, 800, 600);
        work.show();
        ClearGelSettings();
        DI = QStringLiteral("G");
        ICT = 2;
        iWidth = 1000;
        iDepth = 700;
        ResetBeepCount();
    }
    // Opens a set-up page as the mode dialog's OK does, runs `act` once the
    // page waits, and gives DUMCT4 as the page left it.
    template <class Page>
    int RunPage(const std::function<void(Page&)>& act) {
        ActWhen([] { return Page::exists() && Page::instance().isVisible(); }, [act] { act(Page::instance()); });
        Page& page = Page::instance();
        DHV2 = 2;
        page.setWorkWindow(&work);
        page.Show();
        return DUMCT4;
    }
};

// The selected radio buttons of a page.
inline QList<int> Checked(const SetupPage& p) {
    QList<int> on;
    for (int n = 1; p.control(QStringLiteral("Option3D%1").arg(n)); ++n)
        if (p.option(n)->isChecked()) on << n;
    return on;
}

// Which of the named controls are enabled.
inline QStringList Enabled(const Form& f, const QStringList& names) {
    QStringList on;
    for (const QString& n : names)
        if (ControlEnabled(f.control(n))) on << n;
    return on;
}

}  // namespace pq::test
