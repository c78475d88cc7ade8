#include "help/formhelp1.h"

#include "common/globals.h"
#include "platform/events.h"
#include "platform/form_builder.h"

namespace pq {

FORMHELP1::FORMHELP1() : Form(QStringLiteral("FORMHELP1")) {
    setWindowTitle(QStringLiteral("PLOTQUARRY Digitizing Help"));
    SetSize(504, 437);
    HandlerTable h;
    h.insert(QStringLiteral("HELPB1_Action"), [this] { HELPB1_Action(); });
    BuildForm(*this, {MakeRow(ControlKind::PushButton, QStringLiteral("HELPB1"), 200, 400, 104, 28, {},
                              QStringLiteral("Exit Help"))},
              h);
}

void FORMHELP1::HELPB1_Action() {
    // Storing 99 ends the wait of a help window opened from a waiting step;
    // a digitizer step waiting beside this window (the tilt question, a
    // semi-automatic trace, the colours panel) would take it as its own.
    if (!openedByDigitizer_) {
        KK = 99;
        DoEvents(100);
        KK = 0;
    }
    DHV2 = 0;
    Close();
}

}  // namespace pq
