/*
 * Builds the set-up windows of the raster modes 7 and 8 and keeps their radio buttons and the
 * shared settings in step. OpenPage fills unset settings and selects the buttons that match them;
 * a selection goes through OptionAction, which writes the setting back. One corner button stands
 * for two settings, so OpenPage and OptionAction must use the same numbering.
 */
#include "digitizer_setup/raster_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "digitizer_setup/engine/digitizer_settings.h"
#include "platform/controls.h"

namespace pq {

RasterPage::RasterPage(const QString& className, int mode) : SetupPage(className, mode) {
    HandlerTable h = frameHandlers();
    AddOptionHandlers(h, 19);
    BuildPage(548, 318, QStringLiteral("Setup 1") + className.back(), RasterPageLayout(mode), h);
}

FORMSET1G::FORMSET1G() : RasterPage(QStringLiteral("FORMSET1G"), 7) {}
FORMSET1H::FORMSET1H() : RasterPage(QStringLiteral("FORMSET1H"), 8) {}

const QList<SetupHelpTopic>& RasterPage::helpTopics() const { return RasterPageHelpTopics(mode()); }

void RasterPage::OptionAction(int n) {
    if (CommonOptionAction(n) || GroupOption(n, 15, 5, XDELAY)) return;
    switch (n) {
    case 11:
    case 12:
    case 13:
    case 14:
        // The start corner: LD the side (left, right), LL the edge (lower, upper).
        LD = (n - 11) / 2 + 1;
        // Option 13 gives LD 2 and LL 1; option 12 gives LD 1 and LL 2.
        LL = (n - 11) % 2 + 1;
        break;
    default: break;
    }
}

void RasterPage::OpenPage() {
    PA = 1;
    if (SETM == 0) SETM = 1;
    DefaultColourType(DI);
    for (int32_t* v : {&PS, &LL, &LD, &XDELAY})
        if (*v == 0) *v = 1;
    if (GSW == 0) GSW = 25;

    SelectFor(SETM, 1, 2);
    SelectFor(CT, 3, 4);
    if (ICT == 1) EnableOptions({4, 5}, false);
    if (ICT == 2) EnableOptions({5}, false);
    SelectFor(PS, 7, 4);
    // Reverses OptionAction's split: LD 2 and LL 2 give 11 + 2 + 2 - 1 = 14. A value outside 1 and
    // 2 selects no corner.
    if ((LD == 1 || LD == 2) && (LL == 1 || LL == 2)) Select(11 + 2 * (LD - 1) + LL - 1);
    SelectFor(XDELAY, 15, 5);

    text(1)->setText(myCStr(GSW));
    TTEXT();

    if (DI == QLatin1String("R")) {
        EnableOptions({7, 8, 9, 10, 3, 4, 5, 6}, false);
        // Default would change the options just locked, so it is locked too.
        control(QStringLiteral("Command4"))->setEnabled(false);
    }
}

void RasterPage::ResetToDefaults() {
    SETM = 1;
    Select(1);
    Select(3);
    PS = 1;
    Select(7);
    LD = 1;
    LL = 1;
    Select(11);
    XDELAY = 2;
    Select(16);
    GSW = 25;
    text(1)->setText(myCStr(GSW));
    TTEXT();
}

}  // namespace pq
