// The tables the table windows show and put on the text clipboard: cells
// separated by TAB, rows by the platform's clipboard line end, none after
// the last row.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace pq {

// Rows of cells as clipboard text.
QString ClipboardTable(const QList<QStringList>& rows);

// Point i (1..NUM) as the xy table shows it: its number, then x and y, or
// for polar data the radius and angle of DPOL1 (which reports a failure
// under `polarErrorTag`).
QStringList XyTableRow(int i, const QString& polarErrorTag);

// The xy clipboard table: one line per point whose row (i - 1) is selected,
// in point order; empty when none is.
QString XyClipboardText(const std::vector<bool>& selectedRows, const QString& polarErrorTag);

// The gel results table: "Segment" and the chosen value columns (SPV1 to
// SPV10), plus a "Sequence" column holding SEQLAB(10) in its first row when
// there is a sequence; one row per band or box 1..DINDEX - 1.
struct GelResultsTable {
    QStringList headings;
    QList<QStringList> rows;
    int columnsWithoutSequence = 1;  // DTOTAL
    bool hasSequence = false;
};
GelResultsTable MakeGelResultsTable();

// The table window's column widths for `columnsWithoutSequence` columns;
// empty where none are set.
QString GelColumnWidths(int columnsWithoutSequence, bool hasSequence);

}  // namespace pq
