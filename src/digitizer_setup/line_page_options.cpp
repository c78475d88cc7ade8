// What the radio buttons of the line pages do when they become selected, by
// a click or from code: write their setting, and for some, lock the buttons
// that do not go with the choice.
#include "digitizer_setup/line_page.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "platform/controls.h"
#include "platform/services.h"

namespace pq {

void LinePage::OptionAction(int n) {
    if (CommonOptionAction(n) || SurfaceOption(n) || GroupOption(n, 19, 2, LD) || GroupOption(n, 21, 2, LA) ||
        GroupOption(n, 23, 5, XDELAY) || GroupOption(n, 28, 3, mode() == 5 ? DLM : MLM))
        return;
    switch (n) {
    case 13: PA = 2; break;
    case 14: MidLine(); break;
    case 15:
        GREM = 1;
        EnableOptions({14, 21, 22}, true);
        TTEXT();
        break;
    case 16: LineIntensityChoice(15, {14, 21, 22}); break;
    case 17: LineThickness(); break;
    case 18: HorizVert(); break;
    default: break;
    }
}

void LinePage::LineThickness() {
    GREM = 3;
    EnableOptions({14}, false);
    LockLineWidth();
    if (PA == 3) RefuseMidLine();
}

void LinePage::HorizVert() {
    GREM = 4;
    EnableOptions({14}, false);
    EnableOptions({21, 22}, true);
    TTEXT();
    if (PA == 3) {
        RefuseMidLine();
        LockLineWidth();
    }
}

void LinePage::RefuseMidLine() {
    PA = 1;
    LL = 1;
    Select(11);
    EnableOptions({14}, false);
}

void LinePage::LockLineWidth() {
    LA = 2;
    Select(22);
    EnableOptions({21, 22}, false);
    TTEXT();
}

void LinePage::MidLine() {
    if (PA != 3)
        MBDUM = MsgBox(QStringLiteral("Mid-Line only works well on graphs that do not have sharp peaks. This method "
                                      "will greatly reduce peak heights on graphs that have sharp peaks..."),
                       48, QStringLiteral("Mid-Line Warning"));
    PA = 3;
}

}  // namespace pq
