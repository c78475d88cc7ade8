// Pending: a stand-in for the box model's routine until it lands; delete on merge.
#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "gel/formdig2.h"
#include "platform/listbox.h"

namespace pq {

// Writes row i - 1 of the positions table from the box arrays.
void FORMDIG2::GDRAWGRID1(int i) {
    QString name = myCStr(i);
    if ((GSM == 2 || GSM == 3) && GBOXV1(i) > 0 && GBOXV2(i) > 0)
        name = myCStr(GBOXV1(i)).trimmed() + BandDot + myCStr(GBOXV2(i)).trimmed();
    if (GCOUNT == 3) name = myCStr(SEGNAME(i));
    if (GSM == 1 && GSQ == 2 && GCOUNT <= 1) name = SEQLAB(i);
    const QStringList cells = {name, myCStr(GBOXL(i)), myCStr(GBOXT(i)), myCStr(GBOXR(i) - GBOXL(i)),
                               myCStr(GBOXB(i) - GBOXT(i))};
    for (int c = 0; c < 5; ++c) Grid1()->SetCell(i - 1, c, cells[c]);
}

}  // namespace pq
