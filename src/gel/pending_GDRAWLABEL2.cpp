// Pending: a stand-in for the box model's routine until it lands; delete on merge.
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/formdig2.h"
#include "platform/controls.h"

#include <QScrollBar>

namespace pq {

// Names the reference box of the clone spacing tools in GTool1L2.
void FORMDIG2::GDRAWLABEL2() {
    const int v = controlAs<QScrollBar>(QStringLiteral("GTool1V0a"))->value();
    QString text = myCStr(v);
    if ((GSM == 2 || GSM == 3) && v >= 1 && v <= MAXSEGS && GBOXV1(v) > 0 && GBOXV2(v) > 0)
        text = myCStr(GBOXV1(v)).trimmed() + BandDot + myCStr(GBOXV2(v)).trimmed();
    controlAs<TextField>(QStringLiteral("GTool1L2"))->setText(text);
}

}  // namespace pq
