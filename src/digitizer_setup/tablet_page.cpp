/*
 * Runs both tablet pages from one class, with polar() choosing between two numberings of the
 * option buttons. OpenPage turns the shared settings into selected buttons and field texts,
 * OptionAction writes a clicked button back into those settings, and ResetToDefaults does both at
 * once. Button numbers here must agree with the first option numbers in the layout.
 */
#include "digitizer_setup/tablet_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "digitizer_setup/engine/digitizer_settings.h"
#include "platform/controls.h"

namespace pq {

TabletPage::TabletPage(const QString& className, int mode) : SetupPage(className, mode) {
    HandlerTable h = frameHandlers();
    AddOptionHandlers(h, mode == 10 ? 11 : 15);
    BuildPage(548, mode == 10 ? 288 : 318, QStringLiteral("Setup 1") + className.back(), TabletPageLayout(mode), h);
}

FORMSET1I::FORMSET1I() : TabletPage(QStringLiteral("FORMSET1I"), 9) {}
FORMSET1J::FORMSET1J() : TabletPage(QStringLiteral("FORMSET1J"), 10) {}

const QList<SetupHelpTopic>& TabletPage::helpTopics() const { return TabletPageHelpTopics(mode()); }

// The last label is spelled "Label2" on the polar page and "label2" on the (x,y) page; the lookup
// has to use the spelling of each layout.
void TabletPage::EnableSearchWindow(bool on) {
    for (const char* name : {"Text2", "Label1", polar() ? "Label2" : "label2"})
        control(QString::fromLatin1(name))->setEnabled(on);
}

void TabletPage::PointAssignment(int pam) {
    PAM = pam;
    EnableSearchWindow(pam == 3);
    if (polar()) return;
    if (pam == 3) {
        // The centre of gravity takes no automatic increments.
        AUTOM = 2;
        Select(15);
        EnableOptions({14, 15}, false);
    } else {
        // Leaving the centre of gravity frees the two buttons again, but AUTOM stays 2 until one
        // is chosen.
        EnableOptions({14, 15}, true);
    }
}

void TabletPage::OptionAction(int n) {
    // The polar page offers no Scale: its buttons 7 and 8 are the angle units.
    if (CommonOptionAction(n, polar() ? 0 : 4)) return;
    // On the (x,y) page button 13 gives 13 - 11 + 1 = 3, the centre of gravity; on the polar page
    // that is button 11.
    if (n >= firstPam() && n <= firstPam() + 2) PointAssignment(n - firstPam() + 1);
    else if (polar() && (n == 7 || n == 8)) PR = n - 6;
    else if (!polar() && (n == 14 || n == 15)) AUTOM = n - 13;
}

void TabletPage::OpenPage() {
    if (polar()) {
        // PS must be saved in PS2 before it is overwritten with 1.
        PS2 = PS;
        PS = 1;
        AUTOM = 2;
    }
    DefaultColourType(DI);
    // Zero counts as not yet set and becomes the first choice.
    for (int32_t* v : {&SETM, polar() ? &PR : &PS, &PAM})
        if (*v == 0) *v = 1;
    if (!polar() && AUTOM == 0) AUTOM = 1;
    if (PAM == 1 || PAM == 2) {
        text(2)->setEnabled(false);
        control(QStringLiteral("Label1"))->setEnabled(false);
    }
    if (GSW == 0) GSW = 25;
    if (MSS == 0) MSS = 25;
    GREM = 1;

    SelectFor(SETM, 1, 2);
    SelectFor(CT, 3, 4);
    if (ICT == 1) EnableOptions({4, 5}, false);
    if (ICT == 2) EnableOptions({5}, false);
    if (polar()) {
        SelectFor(PR, 7, 2);
        SelectFor(PAM, 9, 3);
    } else {
        SelectFor(PS, 7, 4);
        SelectFor(PAM, 11, 3);
        SelectFor(AUTOM, 14, 2);
    }

    text(1)->setText(myCStr(GSW));
    text(2)->setText(myCStr(MSS));
    TTEXT();

    // With DI "R" the colour type and the scale or angle units are locked; set-up method and point
    // assignment stay open.
    if (DI == QLatin1String("R")) {
        if (polar()) EnableOptions({7, 8, 3, 4, 5, 6}, false);
        else EnableOptions({7, 8, 9, 10, 3, 4, 5, 6}, false);
        control(QStringLiteral("Command4"))->setEnabled(false);
    }
}

void TabletPage::ResetToDefaults() {
    SETM = 1;
    Select(1);
    Select(3);
    if (polar()) {
        PR = 1;
        Select(7);
    } else {
        PS = 1;
        Select(7);
    }
    PAM = 1;
    Select(firstPam());
    if (!polar()) {
        AUTOM = 1;
        Select(14);
    }
    GSW = 25;
    text(1)->setText(myCStr(GSW));
    MSS = 25;
    text(2)->setText(myCStr(MSS));
    TTEXT();
}

}  // namespace pq
