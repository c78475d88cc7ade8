// The completeness test after every icon drop: once every row of the setup
// table has its position, the instruction panel asks for the Digitize button.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "platform/controls.h"
#include "platform/listbox.h"

namespace pq {

void FORMDIG::DTESTICON() {
    ListBox* grid = Grid1();
    bool complete = true;
    // The table holds one row per set-up item of the scan mode (none before
    // the palette is first laid out).
    const int rows = grid->ListCount();
    for (int row = 0; row < rows; ++row) {
        const QString ypos = grid->Cell(row, 2);
        if (ypos.isEmpty() || SVAR(ypos) < 0) complete = false;
    }
    if (GREM == 3 && (XX5A == 0 || YY5A == 0)) complete = false;
    if (complete) {
        Panel3D1()->SetCaption(QStringLiteral("Click the Digitize Button to Begin..."));
        PANTEXT1();
    }
}

}  // namespace pq
