// The completeness test after every icon drop: once every row of the setup
// table has its position, and the points no row shows (the grid and data flat
// spots for the thickness filter, the colour samples the palette offers) are
// placed too, the instruction panel asks for the Digitize button.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/setup_palette.h"
#include "platform/controls.h"
#include "platform/listbox.h"

namespace pq {

void FORMDIG::DTESTICON() {
    DEMOVAR3 = 1;
    ListBox* grid = Grid1();
    for (int r = 0; r < DDGROWS; ++r) {
        const QString y = grid->Cell(r, 2);
        if (y.isEmpty() || SVAR(y) < 0) DEMOVAR3 = 0;
    }
    const auto placed = [](float x, float y) { return x != 0 && y != 0; };
    if (GREM == 3 && !placed(XX5A, YY5A)) DEMOVAR3 = 0;
    if (GREM == 3 && DDGFL != -1 && !placed(XX5, YY5)) DEMOVAR3 = 0;
    if (SETM == 1) {
        const bool sample = PaletteOffers(QStringLiteral("COL1"), SM2, SM, GREM, MLM, PAM) ||
                            PaletteOffers(QStringLiteral("COL2"), SM2, SM, GREM, MLM, PAM);
        if (sample && !placed(XX4, YY4)) DEMOVAR3 = 0;
        if (PaletteOffers(QStringLiteral("COL3"), SM2, SM, GREM, MLM, PAM) && !placed(XX4A, YY4A)) DEMOVAR3 = 0;
    }
    if (DEMOVAR3 == 1) {
        DD2 = QStringLiteral("Click the Digitize Button to Begin...");
        Panel3D1()->SetCaption(DD2);
        PANTEXT1();
    }
}

}  // namespace pq
