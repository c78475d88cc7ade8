/*
 * Works out from the mode codes which table row and which place in the icon strip each set-up item
 * gets. SetupRowMapFor and PaletteLayoutFor depend on their arguments alone; the row globals are
 * touched only by StoreSetupRowMap and StoredSetupRowMap. The layout is built from left to right
 * with a running x, so the order of the steps is the order on the strip. PaletteOffers asks that
 * same layout, so the two cannot disagree about an icon.
 */
#include "digitizer/engine/setup_palette.h"

#include "common/globals_digitizer.h"

#include <QSize>

namespace pq {

namespace {

// Twin sizes by setup item code.
QSize TwinSize(const QString& code) {
    // The prefix covers COL1, COL2 and COL3.
    if (code.startsWith(QLatin1String("COL")) || code == QLatin1String("BEG") || code == QLatin1String("END") ||
        code == QLatin1String("RC") || code == QLatin1String("LC"))
        return {38, 38};
    if (code == QLatin1String("UL") || code == QLatin1String("LL") || code == QLatin1String("FL") ||
        code == QLatin1String("GR"))
        return {38, 16};
    if (code == QLatin1String("PB")) return {19, 38};
    // Any code not named above ends here too, including a misspelt one.
    return {44, 44};  // axis and polar points
}

struct Builder {
    PaletteLayout layout;
    int32_t x = 1;
    // A twin at the running x with its top from the panel's top; the running
    // x moves on by its width.
    void place(const char* code, int32_t top) {
        const QString c = QString::fromLatin1(code);
        // Index -1 says that the twin is not one of the numbered pause bars.
        layout.twins.append({c, -1, x, top, true});
        // The first twin stands at 1; after a COL1, 38 wide, the next one stands at 39.
        x += TwinSize(c).width();
    }
};

}  // namespace

SetupRowMap SetupRowMapFor(int32_t sm2, int32_t sm, int32_t pam) {
    SetupRowMap m;
    // Takes five rows in a run: axes(1) fills rows 1 to 5, with the tilt on 5, and leaves 6 as the
    // next free row.
    const auto axes = [&m](int32_t first) {
        m.x1 = first, m.x2 = first + 1, m.y1 = first + 2, m.y2 = first + 3, m.tilt = first + 4;
    };
    if (sm2 >= 1 && sm2 <= 6) {
        // The three colour items share row 0.
        m.col1 = m.col2 = m.col3 = 0;
        axes(1);
        switch (sm2) {
        case 4: m.beg = 6, m.ll = 7, m.ul = 8, m.end = 9, m.rows = 10; break;
        // FL and GR share a row here, and the limits LL and UL keep -1.
        case 5: m.beg = 6, m.fl = m.gr = 7, m.end = 8, m.rows = 9; break;
        case 6: m.fl = m.gr = 6, m.rows = 7; break;
        default: m.beg = 6, m.ll = 7, m.ul = 8, m.fl = m.gr = 9, m.end = 10, m.rows = 11; break;
        }
    }
    if (sm2 == 7 || sm2 == 8) {
        m.col1 = 0;
        axes(1);
        m.rc = 6, m.lc = 7, m.rows = 8;
    }
    if (sm2 == 9) {
        m.col1 = 0;
        // With pam 3 row 0 is the colour's and the axes start at 1; otherwise they start at 0 and
        // the table is one row shorter.
        if (pam == 3) axes(1), m.rows = 6;
        else if (pam == 1 || pam == 2) axes(0), m.rows = 5;
    }
    // This runs last, so for sm 5 its row count replaces one set above.
    if (sm == 5) {
        m.col1 = 0;
        if (pam == 1 || pam == 2) m.p1 = 0, m.p2 = 1, m.p3 = 2, m.rows = 3;
        else if (pam == 3) m.p1 = 1, m.p2 = 2, m.p3 = 3, m.rows = 4;
    }
    // A mode and assignment without a layout has no rows at all.
    if (m.rows < 0) m = SetupRowMap{};
    return m;
}

// A new row in SetupRowMap has to be added both here and in StoredSetupRowMap, or it comes back as
// -1.
void StoreSetupRowMap(const SetupRowMap& m) {
    DDGROWS = m.rows;
    DDGCOL1 = m.col1, DDGCOL2 = m.col2, DDGCOL3 = m.col3;
    DDGX1 = m.x1, DDGX2 = m.x2, DDGY1 = m.y1, DDGY2 = m.y2, DDGTILT = m.tilt;
    DDGBEG = m.beg, DDGEND = m.end, DDGLL = m.ll, DDGUL = m.ul, DDGFL = m.fl, DDGGR = m.gr;
    DDGRC = m.rc, DDGLC = m.lc;
    DDGP1 = m.p1, DDGP2 = m.p2, DDGP3 = m.p3;
}

SetupRowMap StoredSetupRowMap() {
    SetupRowMap m;
    m.rows = DDGROWS;
    m.col1 = DDGCOL1, m.col2 = DDGCOL2, m.col3 = DDGCOL3;
    m.x1 = DDGX1, m.x2 = DDGX2, m.y1 = DDGY1, m.y2 = DDGY2, m.tilt = DDGTILT;
    m.beg = DDGBEG, m.end = DDGEND, m.ll = DDGLL, m.ul = DDGUL, m.fl = DDGFL, m.gr = DDGGR;
    m.rc = DDGRC, m.lc = DDGLC;
    m.p1 = DDGP1, m.p2 = DDGP2, m.p3 = DDGP3;
    return m;
}

PaletteLayout PaletteLayoutFor(int32_t sm2, int32_t sm, int32_t grem, int32_t mlm, int32_t pa, int32_t pam,
                               int32_t stripHeight) {
    Builder b;
    // Tops from the instruction panel's top: P - height - gap.
    const int32_t axisTop = -44 - 1, lowTop = -38 - 1, raisedTop = -38 - 3;
    if (sm2 >= 1 && sm2 <= 6) {
        b.layout.branchApplied = true;
        // With grem 2 two colour samples, COL2 and COL3, take the place of COL1, which moves
        // everything after them 38 pixels to the right.
        if (grem != 2) b.place("COL1", raisedTop);
        else b.place("COL2", raisedTop), b.place("COL3", raisedTop);
        for (const char* c : {"X1", "X2", "Y1", "Y2"}) b.place(c, axisTop);
        if (sm2 != 6) b.place("BEG", raisedTop);
        // The limits column: UL on top, LL below it, FL at the foot.
        const int32_t ulTop = -stripHeight + 1, llTop = ulTop + 16 - 2;
        // UL and LL stand one above the other at the same x, so they are added without `place`,
        // which would move x on. With a strip of 46 their tops are -45 and -31, so LL covers the
        // last two pixel rows of UL. Modes 5 and 6 keep both in the list, but hidden at -100.
        if (sm2 != 5 && sm2 != 6) {
            b.layout.twins.append({QStringLiteral("UL"), -1, b.x, ulTop, true});
            b.layout.twins.append({QStringLiteral("LL"), -1, b.x, llTop, true});
        } else {
            b.layout.twins.append({QStringLiteral("UL"), -1, -100, ulTop, false});
            b.layout.twins.append({QStringLiteral("LL"), -1, -100, llTop, false});
        }
        if (sm2 != 4) b.layout.twins.append({QStringLiteral("FL"), -1, b.x, -17, true});
        // The whole column counts once, whichever of its twins are shown.
        b.x += 38;
        if (grem == 3) b.place("GR", -16 - 13);
        if (sm2 == 2 && mlm == 1) {
            // All ten pause bars lie on the same spot, so x moves on only once, by the width of
            // one bar.
            for (int i = 9; i >= 0; --i) b.layout.twins.append({QStringLiteral("PB"), i, b.x, lowTop, true});
            b.x += 19;
        }
        if (sm2 != 6) b.place("END", raisedTop);
        b.layout.dividerShown = pa == 2;
    }
    if (sm2 == 7 || sm2 == 8) {
        b.layout.branchApplied = true;
        for (const char* c : {"COL1", "X1", "X2", "Y1", "Y2", "RC", "LC"})
            b.place(c, QLatin1String(c).startsWith(QLatin1Char('X')) || QLatin1String(c).startsWith(QLatin1Char('Y'))
                           ? axisTop
                           : lowTop);
    }
    const bool tablet = sm2 == 9 || sm == 5;
    if (tablet) {
        // Without a colour sample COL1 gets no slot, and the first point moves up to x 1.
        if (pam == 3) b.place("COL1", lowTop);
        else b.layout.colourHidden = true;
    }
    if (sm2 == 9) {
        // The slots are filled for any pam, but only 1 to 3 have a row layout to rebuild the table
        // with.
        b.layout.branchApplied = pam >= 1 && pam <= 3;
        for (const char* c : {"X1", "X2", "Y1", "Y2"}) b.place(c, axisTop);
    }
    if (sm == 5) {
        b.layout.branchApplied = pam >= 1 && pam <= 3;
        for (const char* c : {"P1", "P2", "P3"}) b.place(c, axisTop);
    }
    // For sm2 9 with pam 1 this is 1 + 4 * 44 = 177.
    b.layout.end = b.x;
    return b.layout;
}

bool PaletteOffers(const QString& code, int32_t sm2, int32_t sm, int32_t grem, int32_t mlm, int32_t pam) {
    // The pa of 1 and the height of 46 are free choices: they affect only the divider and the
    // tops, never which icons are offered. Parked twins stay in the list, hence the test of
    // iconShown.
    for (const PaletteSlot& slot : PaletteLayoutFor(sm2, sm, grem, mlm, 1, pam, 46).twins)
        if (slot.code == code && slot.iconShown) return true;
    return false;
}

}  // namespace pq
