// DDRAWGRID: the setup table rewritten from the stored set-up points, one row
// per item of the scan mode, and the small writers of single rows.
#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "common/text_signs.h"
#include "digitizer/formdig.h"
#include "platform/listbox.h"

namespace pq {

namespace {

// Lets two numbers be joined around a slash or comma without a gap: " 2" and " 5" give "2/5". A
// text of blanks alone comes back empty.
QString LeadingBlanksRemoved(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    return text.mid(i);
}

}  // namespace

QString FORMDIG::PolarLabel() { return QStringLiteral("(r, ") + ThetaSign + QStringLiteral(")"); }

// A negative row means the current mode has no such row, and nothing is written. The stored y
// counts image rows from the top, while the table counts them from the bottom: with iDepth 600, y
// 0 is shown as 599 and y 599 as 0.
void FORMDIG::WriteSetupRow(int32_t row, const QString& label, float x, float y, const QString& value) {
    ListBox* grid = Grid1();
    if (row < 0) return;
    grid->SetCell(row, 0, label);
    grid->SetCell(row, 1, myCStr(x));
    grid->SetCell(row, 2, myCStr(static_cast<float>(static_cast<double>(iDepth) - y - 1)));
    grid->SetCell(row, 3, value);
}

// Label and value stay as they are; the y flip must match the one in WriteSetupRow, or the row
// would jump when the whole table is next redrawn.
void FORMDIG::WriteSetupPosition(int32_t row, float x, float y) {
    if (row < 0) return;
    Grid1()->SetCell(row, 1, myCStr(x));
    Grid1()->SetCell(row, 2, myCStr(static_cast<float>(static_cast<double>(iDepth) - y - 1)));
}

void FORMDIG::WriteTiltRow() {
    ListBox* grid = Grid1();
    if (DDGTILT < 0) return;
    grid->SetCell(DDGTILT, 0, QStringLiteral("Tilt"));
    grid->SetCell(DDGTILT, 1, QStringLiteral("N/A"));
    grid->SetCell(DDGTILT, 2, QStringLiteral("N/A"));
    // The sign is turned because image rows grow downwards: an X axis that rises to the right has
    // a negative THETAD and is shown as a positive tilt.
    grid->SetCell(DDGTILT, 3, Format(-THETAD, NFIXED));
}

// Rows are deleted and added blank first, so an item whose point has been taken back leaves an
// empty row and not its old text.
void FORMDIG::DDRAWGRID() {
    helpers_.Guarded([&] {
        ListBox* grid = Grid1();
        if (DDGROWS > 0) {
            grid->DeleteAllRows();
            for (int r = 0; r < DDGROWS; ++r) grid->AddRow({QString()});
        }
        if (XX4 != 0 && YY4 != 0) {
            helpers_.MenuCommand(7);
            // In the tablets without a colour icon the colour row is the first
            // point's row: a sample there would pass for that point.
            if (DDGCOL1 != -1 && DDGCOL1 != DDGX1 && DDGCOL1 != DDGP1) {
                grid->SetCell(DDGCOL1, 0, QStringLiteral("Color"));
                grid->SetCell(DDGCOL1, 1, myCStr(XX4));
                grid->SetCell(DDGCOL1, 2, myCStr(static_cast<float>(static_cast<double>(iDepth) - YY4 - 1)));
            }
        }
        // Zero in both coordinates stands for a point not set, which is what Backup writes back.
        // One zero is allowed: (0, 120) on the left edge counts as placed.
        const auto placed = [](float x, float y) { return x != 0 || y != 0; };
        const QString na = QStringLiteral("N/A");
        if (SM >= 1 && SM <= 4) {
            if (placed(XX0, YY0)) WriteSetupRow(DDGX1, QStringLiteral("Xmin"), XX0, YY0, myCStr(XV0));
            if (placed(XX1, YY1)) WriteSetupRow(DDGX2, QStringLiteral("Xmax"), XX1, YY1, myCStr(XV1));
            if (placed(XX2, YY2)) WriteSetupRow(DDGY1, QStringLiteral("Ymin"), XX2, YY2, myCStr(YV2));
            if (placed(XX3, YY3)) WriteSetupRow(DDGY2, QStringLiteral("Ymax"), XX3, YY3, myCStr(YV3));
            if (XX0 != 0 || XX1 != 0) WriteTiltRow();
            if (placed(XXAMAX, YYAMAX)) WriteSetupRow(DDGEND, QStringLiteral("End"), XXAMAX, YYAMAX, na);
            // MINAXX is the column and MINAX the image row, so the pair goes in as x, y; the upper
            // limit below follows the same order.
            if (placed(MINAXX, MINAX)) WriteSetupRow(DDGLL, QStringLiteral("L Lim"), MINAXX, MINAX, na);
            if (placed(MAXAXX, MAXAX)) WriteSetupRow(DDGUL, QStringLiteral("U Lim"), MAXAXX, MAXAX, na);
            if (placed(XX5, YY5)) {
                // With GREM 3 the cell carries two widths, such as "2/5"; otherwise it carries the
                // single width LW.
                const QString value = GREM == 3 ? LeadingBlanksRemoved(myCStr(GW1)) + QLatin1Char('/') +
                                                      LeadingBlanksRemoved(myCStr(GW2))
                                                : myCStr(LW);
                WriteSetupRow(DDGFL, QStringLiteral("FlatW"), XX5, YY5, value);
            }
            if (placed(XAB, YAB)) WriteSetupRow(DDGBEG, QStringLiteral("Begin"), XAB, YAB, na);
            if (placed(XARMAX, YARMAX)) WriteSetupRow(DDGRC, QStringLiteral("Upr R"), XARMAX, YARMAX, na);
            if (placed(XARMIN, YARMIN)) WriteSetupRow(DDGLC, QStringLiteral("Lwr L"), XARMIN, YARMIN, na);
        }
        // The polar points have their own variables and rows, and their two values share one cell,
        // such as "2,90".
        if (SM == 5) {
            const auto polar = [](float r, float theta) {
                return LeadingBlanksRemoved(pq::myCStr(r)) + QLatin1Char(',') + LeadingBlanksRemoved(pq::myCStr(theta));
            };
            if (placed(PXX0, PYY0)) WriteSetupRow(DDGP1, QStringLiteral("Orig"), PXX0, PYY0, QStringLiteral("0,0"));
            if (placed(PXX1, PYY1)) WriteSetupRow(DDGP2, PolarLabel(), PXX1, PYY1, polar(PXV1, PYV1));
            if (placed(PXX2, PYY2)) WriteSetupRow(DDGP3, PolarLabel(), PXX2, PYY2, polar(PXV2, PYV2));
        }
    });
}

}  // namespace pq
