// The icon palette by scan mode as data: the setup table's row map, the
// twins' slots along the strip, moving all set-up points, and the pause bar
// slots.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "digitizer/engine/pause_bars.h"
#include "digitizer/engine/setup_palette.h"
#include "digitizer/engine/setup_slide.h"
#include "support/program_start_globals.h"

#include <gtest/gtest.h>

namespace pq {
namespace {

// Each test starts from the globals as the program starts them.
using SetupSlide = test::ProgramStartTest;
using PauseBars = test::ProgramStartTest;

// A row of -1 means that the mode has no such item. Items may share a row: the colour icons use
// row 0, and FL and GR use one row together. In mode 9 with PAM 1 or 2, X1 also has row 0, as
// there is no colour row; PAM 3 adds one and moves the axis rows down by one. Input that fits no
// mode gives the default map.
TEST(SetupRowMap, RowsOfEveryScanMode) {
    struct Case {
        int sm2, sm, pam;
        SetupRowMap map;
    };
    // rows, col1..3, x1, x2, y1, y2, tilt, beg, end, ll, ul, fl, gr, rc, lc, p1, p2, p3
    const Case cases[] = {
        {1, 1, 1, {11, 0, 0, 0, 1, 2, 3, 4, 5, 6, 10, 7, 8, 9, 9, -1, -1, -1, -1, -1}},
        {2, 1, 3, {11, 0, 0, 0, 1, 2, 3, 4, 5, 6, 10, 7, 8, 9, 9, -1, -1, -1, -1, -1}},
        {3, 1, 1, {11, 0, 0, 0, 1, 2, 3, 4, 5, 6, 10, 7, 8, 9, 9, -1, -1, -1, -1, -1}},
        {4, 1, 1, {10, 0, 0, 0, 1, 2, 3, 4, 5, 6, 9, 7, 8, -1, -1, -1, -1, -1, -1, -1}},
        {5, 2, 1, {9, 0, 0, 0, 1, 2, 3, 4, 5, 6, 8, -1, -1, 7, 7, -1, -1, -1, -1, -1}},
        {6, 1, 1, {7, 0, 0, 0, 1, 2, 3, 4, 5, -1, -1, -1, -1, 6, 6, -1, -1, -1, -1, -1}},
        {7, 3, 1, {8, 0, -1, -1, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1, 6, 7, -1, -1, -1}},
        {8, 3, 3, {8, 0, -1, -1, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1, 6, 7, -1, -1, -1}},
        {9, 4, 1, {5, 0, -1, -1, 0, 1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {9, 4, 2, {5, 0, -1, -1, 0, 1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {9, 4, 3, {6, 0, -1, -1, 1, 2, 3, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {10, 5, 1, {3, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 1, 2}},
        {10, 5, 3, {4, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 3}},
        {9, 4, 0, {}},
        {0, 0, 1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetupRowMapFor(c.sm2, c.sm, c.pam), c.map) << c.sm2 << " PAM " << c.pam;
        // Storing spreads the map over the DDG globals and reading collects it again, so a field
        // left out on either side shows up as a difference.
        StoreSetupRowMap(c.map);
        EXPECT_EQ(StoredSetupRowMap(), c.map);
    }
    // Checks the globals by name as well, which the round trip cannot do: two fields swapped in
    // both directions would pass it.
    StoreSetupRowMap(SetupRowMapFor(6, 1, 1));
    EXPECT_EQ(DDGROWS, 7);
    EXPECT_EQ(DDGFL, 6);
    EXPECT_EQ(DDGGR, 6);
    EXPECT_EQ(DDGBEG, -1);
}

// "code@left" for each shown twin, left to right.
QString Slots(const PaletteLayout& p) {
    QStringList out;
    // Twins whose icon is not shown are left out, such as limits parked outside the strip. The
    // pause bars are represented by index 0 alone, to keep the text short.
    for (const PaletteSlot& s : p.twins)
        if (s.iconShown && (s.code != QLatin1String("PB") || s.index == 0))
            out << s.code + QLatin1Char('@') + QString::number(s.left);
    return out.join(QLatin1Char(' '));
}

TEST(PaletteLayout, SlotsOfEveryScanMode) {
    struct Case {
        int sm2, sm, grem, mlm, pam;
        const char* twins;
        int end;
    };
    // Slots follow one another from x 1. A colour takes 38 px and an axis icon 44, so the first
    // case runs 1, 39, 83, 127, 171, 215. BEG, the limits column and END take 38 each, which gives
    // the end 329. Without a colour the row starts with X1 at 1; GREM 2 has two colours and moves
    // the rest by 38. The pause bars take 19, and GR has a column of its own.
    const Case cases[] = {
        {1, 1, 1, 2, 1, "COL1@1 X1@39 X2@83 Y1@127 Y2@171 BEG@215 UL@253 LL@253 FL@253 END@291", 329},
        {4, 1, 1, 2, 1, "COL1@1 X1@39 X2@83 Y1@127 Y2@171 BEG@215 UL@253 LL@253 END@291", 329},
        {5, 2, 1, 2, 1, "COL1@1 X1@39 X2@83 Y1@127 Y2@171 BEG@215 FL@253 END@291", 329},
        {6, 1, 1, 2, 1, "COL1@1 X1@39 X2@83 Y1@127 Y2@171 FL@215", 253},
        {7, 3, 1, 2, 1, "COL1@1 X1@39 X2@83 Y1@127 Y2@171 RC@215 LC@253", 291},
        {9, 4, 1, 2, 3, "COL1@1 X1@39 X2@83 Y1@127 Y2@171", 215},
        {9, 4, 1, 2, 1, "X1@1 X2@45 Y1@89 Y2@133", 177},
        {10, 5, 1, 2, 3, "COL1@1 P1@39 P2@83 P3@127", 171},
        {10, 5, 1, 2, 2, "P1@1 P2@45 P3@89", 133},
        {2, 1, 2, 1, 1,
         "COL2@1 COL3@39 X1@77 X2@121 Y1@165 Y2@209 BEG@253 UL@291 LL@291 FL@291 PB@329 END@348", 386},
        {4, 1, 3, 1, 1, "COL1@1 X1@39 X2@83 Y1@127 Y2@171 BEG@215 UL@253 LL@253 GR@291 END@329", 367},
    };
    for (const Case& c : cases) {
        const PaletteLayout p = PaletteLayoutFor(c.sm2, c.sm, c.grem, c.mlm, 1, c.pam, 46);
        EXPECT_EQ(Slots(p), QString::fromLatin1(c.twins)) << c.sm2;
        EXPECT_EQ(p.end, c.end) << c.sm2;
        // The colour is hidden in modes 9 and 10 unless PAM is 3.
        EXPECT_EQ(p.colourHidden, (c.sm2 >= 9 && c.pam != 3)) << c.sm2;
    }
}

TEST(PaletteLayout, TopsStackTheLimitsColumnAndParkItInModes5And6) {
    // Gives the place of the first twin with this code. A missing one yields -999, which no
    // expectation below uses, so the check fails instead of passing by chance.
    const auto top = [](const PaletteLayout& p, const char* code) {
        for (const PaletteSlot& s : p.twins)
            if (s.code == QLatin1String(code)) return QPoint(s.left, s.top);
        return QPoint(-999, -999);
    };
    const PaletteLayout line = PaletteLayoutFor(1, 1, 3, 2, 2, 1, 46);
    // Tops are negative because they are measured up from the lower edge of the strip. UL, LL and
    // FL share one column, 14 px apart: -45, -31, -17.
    EXPECT_EQ(top(line, "COL1").y(), -41);
    EXPECT_EQ(top(line, "X1").y(), -45);
    EXPECT_EQ(top(line, "UL").y(), -45);
    EXPECT_EQ(top(line, "LL").y(), -31);
    EXPECT_EQ(top(line, "FL").y(), -17);
    EXPECT_EQ(top(line, "GR").y(), -29);
    EXPECT_TRUE(line.dividerShown);
    const PaletteLayout raster = PaletteLayoutFor(7, 3, 1, 2, 1, 1, 46);
    EXPECT_EQ(top(raster, "COL1").y(), -39);
    EXPECT_EQ(top(raster, "RC").y(), -39);
    // Mode 6 has no limits, so their twins are parked at x -100, left of the window, and take no
    // room in the strip.
    const PaletteLayout dashed = PaletteLayoutFor(6, 1, 1, 2, 1, 1, 46);
    EXPECT_EQ(top(dashed, "UL").x(), -100);
    EXPECT_EQ(top(dashed, "LL").x(), -100);
    EXPECT_FALSE(dashed.dividerShown);
    // With GREM 2 the pair COL2 and COL3 stands in for COL1, so COL3 is offered and COL1 is not.
    EXPECT_TRUE(PaletteOffers("COL3", 3, 1, 2, 1, 1));
    EXPECT_FALSE(PaletteOffers("COL1", 3, 1, 2, 1, 1));
    EXPECT_FALSE(PaletteOffers("COL1", 9, 4, 1, 1, 2));
    EXPECT_FALSE(PaletteOffers("UL", 5, 2, 1, 1, 1));
}

TEST_F(SetupSlide, MovesOnlyPlacedPointsAndThePauseBars) {
    XX0 = 120, YY0 = 300;
    XX1 = 0, YY1 = 0;
    // A point with one coordinate other than 0 counts as placed, so this one moves, even to a
    // negative x. The one above it, at (0, 0), must stay.
    XX2 = 0, YY2 = 50;
    XAB = 10, YAB = 0;
    PXX2 = 5, PYY2 = 5;
    for (int i = 0; i <= 9; ++i) PBX(i) = PBY(i) = 0;
    PBX(3) = 40, PBY(3) = 60;
    SlideSetupPoints(-10, 0);
    EXPECT_EQ(QPointF(XX0, YY0), QPointF(110, 300));
    EXPECT_EQ(QPointF(XX1, YY1), QPointF(0, 0));
    EXPECT_EQ(QPointF(XX2, YY2), QPointF(-10, 50));
    // 10 - 10 leaves (0, 0), the value that marks an unplaced point, so the next slide skips it.
    EXPECT_EQ(QPointF(XAB, YAB), QPointF(0, 0));
    EXPECT_EQ(QPointF(PXX2, PYY2), QPointF(-5, 5));
    EXPECT_EQ(QPoint(PBX(3), PBY(3)), QPoint(30, 60));
    EXPECT_EQ(QPoint(PBX(4), PBY(4)), QPoint(0, 0));
    // Now at (0, 0): no longer placed, no longer moved.
    SlideSetupPoints(10, 10);
    EXPECT_EQ(QPointF(XAB, YAB), QPointF(0, 0));
}

TEST_F(PauseBars, InsertionFillsTheFirstFreeSlotAndCountsThePlacedBars) {
    for (int i = 0; i <= 9; ++i) PBX(i) = PBY(i) = 0;
    PBNUM = 0;
    PBX(0) = 50, PBY(0) = 60;  // a bar dragged onto the image; the count not updated
    // The result is the slot used. Slot 0 is seen as taken from its coordinates, although PBNUM
    // still says 0.
    EXPECT_EQ(InsertPauseBar(70, 80), 1);
    EXPECT_EQ(QPoint(PBX(0), PBY(0)), QPoint(50, 60));
    // The count is taken afresh from the slots, so it includes the bar that was dragged in.
    EXPECT_EQ(PBNUM, 2);
    // Occupies a slot in the middle, so the insertions must go from 4 to 6 and leave this bar as
    // it is.
    PBX(5) = 1, PBY(5) = 1;
    for (int i = 2; i <= 9; ++i) {
        if (i == 5) continue;
        EXPECT_EQ(InsertPauseBar(i, i), i);
    }
    EXPECT_EQ(PBNUM, 10);
    // With all ten slots taken the insertion reports -1, and the count stays at 10.
    EXPECT_EQ(InsertPauseBar(9, 9), -1);
    EXPECT_EQ(CountPlacedPauseBars(), 10);
}

}  // namespace
}  // namespace pq
