/*
 * Keeps the option buttons and number fields of one set-up page in step with the shared digitizer
 * globals. The constructor builds the controls from a layout table, OpenPage repairs unset or
 * unsuitable globals and then selects the matching buttons, and OptionAction carries a click back
 * into the globals. Other set-up pages write the same globals, so OpenPage has to repair the
 * values before it selects anything.
 */
#include "digitizer_setup/bar_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "digitizer_setup/engine/digitizer_settings.h"
#include "platform/controls.h"

namespace pq {

FORMSET1D::FORMSET1D() : SetupPage(QStringLiteral("FORMSET1D"), 4) {
    HandlerTable h = frameHandlers();
    AddOptionHandlers(h, 26);
    BuildPage(598, 393, QStringLiteral("Setup 1D"), BarPageLayout(), h);
}

const QList<SetupHelpTopic>& FORMSET1D::helpTopics() const { return BarPageHelpTopics(); }

// The chain stops at the first helper that claims the number, so the switch sees only what is
// left. Option 19, for one, belongs to the two options from 18 that stand for LD.
void FORMSET1D::OptionAction(int n) {
    if (CommonOptionAction(n) || SurfaceOption(n) || GroupOption(n, 18, 2, LD) || GroupOption(n, 20, 2, LA) ||
        GroupOption(n, 22, 5, XDELAY))
        return;
    switch (n) {
    case 13:
        PA = 2;
        LL = 1;
        break;
    case 14:
        GREM = 1;
        TTEXT();
        break;
    case 15: LineIntensityChoice(14, {}); break;
    default: break;  // Line Thickness and Horiz/Vert are never offered here
    }
}

void FORMSET1D::OpenPage() {
    LA = 2;
    EnableOptions({16, 17, 20, 21}, false);
    // The cyclic pages can leave 3 or 4 here, but this page selects among two filters from option
    // 14, so both values fall back to 1.
    if (GREM == 3 || GREM == 4) GREM = 1;
    if (SETM == 0) SETM = 1;
    DefaultColourType(DI);
    if (PS == 0) PS = 1;
    if (GREM == 0) GREM = 1;
    if (PA == 0 || PA == 3) PA = 1;
    for (int32_t* v : {&LL, &LD}) if (*v == 0) *v = 1;
    if (XDELAY == 0) XDELAY = 2;
    for (int32_t* v : {&GSW, &HSW}) if (*v == 0) *v = 25;

    SelectFor(SETM, 1, 2);
    SelectFor(CT, 3, 4);
    if (ICT == 1) EnableOptions({4, 5}, false);
    if (ICT == 2) EnableOptions({5}, false);
    SelectFor(PS, 7, 4);
    // Has to precede the selection below, or the button for filter 2 would be chosen for a value
    // no longer in GREM.
    if (DI == QLatin1String("D") && GREM == 2 && ICT != 2) GREM = 1;
    SelectFor(GREM, 14, 2);
    if (PA == 1 && LL == 1) Select(11);
    else if (PA == 1 && LL == 2) Select(12);
    else if (PA == 2) {
        Select(13);
        LL = 1;
    }
    SelectFor(LD, 18, 2);
    Select(21);
    SelectFor(XDELAY, 22, 5);
    text(1)->setText(myCStr(GSW));
    text(2)->setText(myCStr(HSW));
    TTEXT();

    if (DI == QLatin1String("R")) {
        EnableOptions({7, 8, 9, 10, 3, 4, 5, 6, 14, 15, 16, 17}, false);
        control(QStringLiteral("Command4"))->setEnabled(false);
    }
}

void FORMSET1D::ResetToDefaults() {
    SETM = 1;
    Select(1);
    Select(3);
    PS = 1;
    Select(7);
    PA = 1;
    LL = 1;
    Select(11);
    GREM = 1;
    Select(14);
    LD = 1;
    Select(18);
    // The speed group starts at option 22, so value 2 belongs to option 22 + 2 - 1 = 23.
    XDELAY = 2;
    Select(23);
    GSW = 25;
    text(1)->setText(myCStr(GSW));
    HSW = 25;
    text(2)->setText(myCStr(HSW));
    TTEXT();
}

}  // namespace pq
