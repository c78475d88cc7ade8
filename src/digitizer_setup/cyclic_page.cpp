/*
 * Drives two set-up pages, modes 3 and 6, with one class. Choices travel between the option
 * buttons and the shared digitizer globals, and contour() decides whether the last option pair
 * stands for DLM or CRM. OpenPage fills in unset globals before selecting buttons, while
 * OptionAction handles later clicks and ResetToDefaults writes a fixed set of starting values.
 */
#include "digitizer_setup/cyclic_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "platform/controls.h"

namespace pq {

CyclicPage::CyclicPage(const QString& className, int mode) : SetupPage(className, mode) {
    HandlerTable h = frameHandlers();
    AddOptionHandlers(h, 27);
    // The title takes the last letter of the class name, so FORMSET1C gives "Setup 1C"; a renamed
    // class would change it.
    BuildPage(mode == 6 ? 658 : 603, 393, QStringLiteral("Setup 1") + className.back(), CyclicPageLayout(mode), h,
              mode == 3);
}

FORMSET1C::FORMSET1C() : CyclicPage(QStringLiteral("FORMSET1C"), 3) {}
FORMSET1F::FORMSET1F() : CyclicPage(QStringLiteral("FORMSET1F"), 6) {}

const QList<SetupHelpTopic>& CyclicPage::helpTopics() const { return CyclicPageHelpTopics(mode()); }

// Splits one choice of four into two settings: 1 and 2 give LL 1, 3 and 4 give LL 2, while odd
// choices give LD 1 and even ones LD 2. Choice 3 thus sets LL 2 and LD 1.
void CyclicPage::StartChoice(int clm) {
    CLM = clm;
    LL = clm <= 2 ? 1 : 2;
    LD = clm % 2 == 1 ? 1 : 2;
}

// Filter 3 works only with LA at 2, so it forces that value and locks options 19 and 20; the other
// filters unlock them again.
void CyclicPage::GridFilter(int grem) {
    GREM = grem;
    if (grem == 3) {
        LA = 2;
        Select(20);
    }
    EnableOptions({19, 20}, grem != 3);
    TTEXT();
}

void CyclicPage::OptionAction(int n) {
    if (CommonOptionAction(n) || GroupOption(n, 19, 2, LA) || GroupOption(n, 21, 5, XDELAY) ||
        GroupOption(n, 26, 2, contour() ? DLM : CRM))
        return;
    switch (n) {
    case 11:
    case 12:
    case 13:
    case 14: StartChoice(n - 10); break;
    case 15: GridFilter(1); break;
    case 16: LineIntensityChoice(15, {19, 20}); break;
    case 17: GridFilter(3); break;
    case 18: GridFilter(4); break;
    default: break;
    }
}

void CyclicPage::OpenPage() {
    PA = 1;
    if (SETM == 0) SETM = 1;
    // Copied before the zero check, so an ICT of 0 still ends as colour type 1.
    if (DI == QLatin1String("D")) CT = ICT;
    if (CT == 0) CT = 1;
    // A reference, so the default set below lands in the global itself.
    int32_t& method = contour() ? DLM : CRM;
    for (int32_t* v : {&PS, &CLM, &GREM, &LA}) if (*v == 0) *v = 1;
    if (XDELAY == 0) XDELAY = 2;
    if (method == 0) method = 1;
    for (int32_t* v : {&GSW, &HSW}) if (*v == 0) *v = 25;
    if (contour() && VSW == 0) VSW = 25;

    SelectFor(SETM, 1, 2);
    SelectFor(CT, 3, 4);
    if (ICT == 1) EnableOptions({4, 5}, false);
    if (ICT == 2) EnableOptions({5}, false);
    SelectFor(PS, 7, 4);
    // A value outside 1 to 4 selects no button and leaves LL and LD as they were.
    if (CLM >= 1 && CLM <= 4) {
        Select(10 + CLM);
        StartChoice(CLM);
    }
    // Settled before the switch, which would otherwise select option 16 for a filter being
    // withdrawn.
    if (DI == QLatin1String("D") && GREM == 2 && ICT != 2) GREM = 1;
    switch (GREM) {
    case 1:
    case 2:
    case 4:
        // Filters 1 and 2 map to options 15 and 16, but 4 is option 18, since 17 belongs to filter
        // 3.
        Select(GREM == 4 ? 18 : 14 + GREM);
        EnableOptions({19, 20}, true);
        break;
    case 3:
        Select(17);
        LA = 2;
        Select(20);
        EnableOptions({19, 20}, false);
        break;
    default: break;
    }
    SelectFor(LA, 19, 2);
    SelectFor(XDELAY, 21, 5);
    SelectFor(method, 26, 2);
    if (contour()) text(3)->setText(myCStr(VSW));
    text(1)->setText(myCStr(GSW));
    text(2)->setText(myCStr(HSW));
    TTEXT();

    if (DI == QLatin1String("R")) {
        // Comes after the selections, because the filter switch above may have enabled options; 19
        // and 20 keep the state it gave them.
        EnableOptions({7, 8, 9, 10, 3, 4, 5, 6, 15, 16, 17, 18}, false);
        control(QStringLiteral("Command4"))->setEnabled(false);
    }
}

void CyclicPage::ResetToDefaults() {
    SETM = 1;
    Select(1);
    Select(3);
    PS = 1;
    Select(7);
    CLM = 1;
    Select(11);
    LL = 1;
    LD = 1;
    GREM = 1;
    Select(15);
    // Undoes the lock that filter 3 may have left, since GREM is set here without GridFilter.
    EnableOptions({19, 20}, true);
    LA = 1;
    Select(19);
    XDELAY = 2;
    Select(22);
    (contour() ? DLM : CRM) = 1;
    Select(26);
    GSW = 25;
    text(1)->setText(myCStr(GSW));
    HSW = 25;
    text(2)->setText(myCStr(HSW));
    if (contour()) {
        VSW = 25;
        text(3)->setText(myCStr(VSW));
    }
    TTEXT();
}

}  // namespace pq
