// The icon palette by scan mode: which row of the setup table shows each
// set-up item, and where each palette twin sits along the strip above the
// instruction panel.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace pq {

// Row of each set-up item in the setup table; -1 where the mode has none.
struct SetupRowMap {
    int32_t rows = -1;
    int32_t col1 = -1, col2 = -1, col3 = -1;
    int32_t x1 = -1, x2 = -1, y1 = -1, y2 = -1, tilt = -1;
    int32_t beg = -1, end = -1, ll = -1, ul = -1, fl = -1, gr = -1;
    int32_t rc = -1, lc = -1;
    int32_t p1 = -1, p2 = -1, p3 = -1;
    bool operator==(const SetupRowMap&) const = default;
};

// The map of scan mode `sm2` (family `sm`, tablet point assignment `pam`).
SetupRowMap SetupRowMapFor(int32_t sm2, int32_t sm, int32_t pam);
// Into DDGROWS and the row globals DDGCOL1 .. DDGP3, and back.
void StoreSetupRowMap(const SetupRowMap& map);
SetupRowMap StoredSetupRowMap();

// One twin of the palette: its setup item code (pause bars by index), its
// left edge and its top as an offset from the instruction panel's top.
struct PaletteSlot {
    QString code;
    int index = -1;          // pause bars 0..9
    int32_t left = 0;
    int32_t top = 0;         // added to Panel3D1's top
    bool iconShown = true;   // false: the icon is hidden, the twin parked
};

struct PaletteLayout {
    QList<PaletteSlot> twins;
    int32_t end = 1;                  // running x after the last slot
    bool colourHidden = false;        // COL1 twin, icon and swatch hidden
    bool dividerShown = false;        // the line-side divider shown
    bool branchApplied = false;       // the table was rebuilt with `rows` rows
};

// The palette of the current settings: SM2, SM, GREM, MLM, PA, PAM, with the
// strip `stripHeight` pixels high.
PaletteLayout PaletteLayoutFor(int32_t sm2, int32_t sm, int32_t grem, int32_t mlm, int32_t pa, int32_t pam,
                               int32_t stripHeight);

// Whether the palette of these settings offers the icon `code`.
bool PaletteOffers(const QString& code, int32_t sm2, int32_t sm, int32_t grem, int32_t mlm, int32_t pam);

}  // namespace pq
