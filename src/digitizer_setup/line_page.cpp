/*
 * Builds the set-up windows of the line modes 1, 2 and 5 and moves the digitizer settings between
 * the shared globals and the radio buttons. OpenPage fills unset globals, then selects the
 * matching buttons. A selection runs OptionAction, which may write other globals or lock other
 * buttons in turn, so the order of the selections matters.
 */
#include "digitizer_setup/line_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "digitizer_setup/engine/digitizer_settings.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/services.h"

#include <cmath>

namespace pq {

LinePage::LinePage(const QString& className, int mode) : SetupPage(className, mode) {
    // helpTopics() is virtual and frameHandlers() reads it, so this call has to wait until the
    // LinePage constructor, where the override is in place.
    HandlerTable h = frameHandlers();
    AddOptionHandlers(h, mode == 2 ? 30 : mode == 5 ? 29 : 27);
    BuildPage(mode == 1 ? 548 : 613, 393, QStringLiteral("Setup 1") + className.back(), LinePageLayout(mode), h);
}

FORMSET1A::FORMSET1A() : LinePage(QStringLiteral("FORMSET1A"), 1) {}
FORMSET1B::FORMSET1B() : LinePage(QStringLiteral("FORMSET1B"), 2) {}
FORMSET1E::FORMSET1E() : LinePage(QStringLiteral("FORMSET1E"), 5) {}

const QList<SetupHelpTopic>& LinePage::helpTopics() const { return LinePageHelpTopics(mode()); }

void LinePage::OpenPage() {
    if (SETM == 0) SETM = 1;
    DefaultColourType(DI);
    for (const OpeningDefault& d : LinePageOpeningDefaults(mode()))
        if (*d.value == 0) *d.value = d.def;

    SelectFor(SETM, 1, 2);
    SelectFor(CT, 3, 4);
    if (ICT == 1) EnableOptions({4, 5}, false);
    if (ICT == 2) EnableOptions({5}, false);
    SelectFor(PS, 7, 4);
    if (DI == QLatin1String("D") && GREM == 2 && ICT != 2) GREM = 1;
    // Runs before the PA tests because Select(17) and Select(18) can change PA: with GREM 3 and PA
    // 3, LineThickness sets PA and LL to 1, and option 11 is then selected below.
    switch (GREM) {
    case 1:
    case 2:
        Select(GREM == 1 ? 15 : 16);
        EnableOptions({14, 21, 22}, true);
        break;
    case 3:
        Select(17);
        EnableOptions({14}, false);
        break;
    case 4:
        Select(18);
        if (mode() == 5) EnableOptions({14, 21, 22}, true);
        break;
    default: break;
    }
    if (PA == 1 && LL == 1) Select(11);
    else if (PA == 1 && LL == 2) Select(12);
    else if (PA == 2) {
        // Option 13's handler writes only PA, so LL is set here.
        Select(13);
        LL = 1;
    } else if (PA == 3) Select(14);
    SelectFor(LD, 19, 2);
    SelectFor(LA, 21, 2);
    SelectFor(XDELAY, 23, 5);
    if (mode() == 2) SelectFor(MLM, 28, 3);
    if (mode() == 5) {
        SelectFor(DLM, 28, 2);
        text(3)->setText(myCStr(VSW));
    }

    text(1)->setText(myCStr(GSW));
    text(2)->setText(myCStr(HSW));
    TTEXT();

    // Locks scale, colour type and grid filter. Default is locked with them because
    // ResetToDefaults would select options 3, 7 and 15.
    if (DI == QLatin1String("R")) {
        EnableOptions({7, 8, 9, 10, 3, 4, 5, 6, 15, 16, 17, 18}, false);
        control(QStringLiteral("Command4"))->setEnabled(false);
    }
}

void LinePage::ResetToDefaults() {
    SETM = 1;
    Select(1);
    Select(3);
    PS = 1;
    Select(7);
    PA = 1;
    LL = 1;
    Select(11);
    GREM = 1;
    Select(15);
    EnableOptions({14, 21, 22}, true);
    LD = 1;
    Select(19);
    LA = 1;
    Select(21);
    XDELAY = 2;
    Select(24);
    if (mode() == 2) {
        MLM = 1;
        Select(28);
    }
    if (mode() == 5) {
        DLM = 1;
        Select(28);
    }
    GSW = 25;
    text(1)->setText(myCStr(GSW));
    HSW = 25;
    text(2)->setText(myCStr(HSW));
    if (mode() == 5) {
        VSW = 25;
        text(3)->setText(myCStr(VSW));
    }
    TTEXT();
}

bool FORMSET1B::ConfirmOk() {
    // The question comes up only when MLM and GREM are both away from 1. Answer 2 returns false,
    // and Command1_Action then leaves the page open.
    if (MLM == 1 || GREM == 1) return true;
    MBDUM = MsgBox(QStringLiteral("Caution: Using an Overlap Search and a Grid Line Filter Can Result in Problems "
                                  "Following the Data Line."),
                   49, QStringLiteral("Filter Conflict"));
    return MBDUM != 2;
}

}  // namespace pq
