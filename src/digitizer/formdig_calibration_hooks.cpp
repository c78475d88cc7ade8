// The completeness test of the set-up, as the icon drops and the
// calibration call it.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/formdig.h"
#include "digitizer/engine/setup_palette.h"
#include "platform/listbox.h"

namespace pq {

// Complete when every row of the setup table shows a position not below the
// image, and the points that no row shows are placed too: the grid-line flat
// spot for the thickness filter (and the data-line one, which shares its row),
// and the colour samples the palette offers (a sample dropped off the image
// samples nothing).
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
