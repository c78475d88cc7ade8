// Shared by the table window tests: opening the windows as their openers
// do, clicking rows, and gel results to show.
#pragma once

#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "platform/listbox.h"

#include <QHeaderView>
#include <QTest>

#include <initializer_list>

namespace pq::test {

// A click on a row's middle cell, with the modifiers held.
inline void ClickRow(ListBox* grid, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, cell.center());
}

inline void ClickHeading(ListBox* grid, int column) {
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(grid->columnViewportPosition(column) + 5, grid->horizontalHeader()->height() / 2));
}

inline QStringList Column(const ListBox* grid, int column) {
    QStringList cells;
    for (int r = 0; r < grid->ListCount(); ++r) cells.append(grid->Cell(r, column));
    return cells;
}

inline QStringList Headings(const ListBox* grid) {
    QStringList headings;
    for (int c = 0; c < grid->ColumnCount(); ++c) headings.append(grid->Heading(c));
    return headings;
}

// Bands "A1".."A3" with a pixel total and a concentration (the first one
// entered), and the choice of those two columns; no sequence.
inline void SetThreeBands() {
    DINDEX = 4;
    const char* names[] = {"A1", "A2", "A3"};
    const float totals[] = {100.5f, 200, 300};
    const float concentrations[] = {1.5f, 2, 3};
    for (int n = 1; n <= 3; ++n) {
        SEGNAME(n) = QString::fromLatin1(names[n - 1]);
        SEGTOTA(n) = totals[n - 1];
        SEGCONC(n) = concentrations[n - 1];
        SEGCONCI(n) = n == 1 ? 1 : 0;
    }
    for (int32_t* spv : {&SPV1, &SPV2, &SPV3, &SPV4, &SPV5, &SPV6, &SPV7, &SPV8, &SPV9, &SPV10, &SPV11}) *spv = 0;
    SPV1 = 1;
    SPV2 = 1;
    SEQLAB(10).clear();
}

}  // namespace pq::test
