/*
 * Turns the point arrays and the gel values into rows of cells, and rows of cells into
 * TAB-separated clipboard text. The tables are read from the globals at the moment of the call, so
 * the result is a snapshot. Line ends go between rows, so the text does not end in one.
 */
#include "dataset/clipboard_tables.h"
#include "common/text_signs.h"

#include "common/globals.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "dataset/gel_columns.h"
#include "dataset/polar.h"
#include "platform/services.h"

namespace pq {

namespace {

// Takes empty text to mean that no row was added yet, which holds because an xy row starts with
// its point number.
void AppendRow(QString& text, const QStringList& cells) {
    if (!text.isEmpty()) text += ClipboardLineEnd();
    text += cells.join(kTab);
}

}  // namespace

QString ClipboardTable(const QList<QStringList>& rows) {
    QString text;
    for (int r = 0; r < rows.size(); ++r) {
        if (r > 0) text += ClipboardLineEnd();
        text += rows[r].join(kTab);
    }
    return text;
}

QStringList XyTableRow(int i, const QString& polarErrorTag) {
    const auto [first, second] = PointAsWritten(i, polarErrorTag);
    return {myCStr(i), myCStr(first), myCStr(second)};
}

QString XyClipboardText(const std::vector<bool>& selectedRows, const QString& polarErrorTag) {
    QString text;
    // Stops at the shorter of the point count and the selection, so a selection list of another
    // length is not read past its end.
    for (int i = 1; i <= NUM && i <= static_cast<int>(selectedRows.size()); ++i)
        if (selectedRows[static_cast<size_t>(i - 1)]) AppendRow(text, XyTableRow(i, polarErrorTag));
    return text;
}

GelResultsTable MakeGelResultsTable() {
    GelResultsTable table;
    table.headings.append(QStringLiteral("Segment"));
    for (const GelValueColumn& c : GelValueColumns())
        if (*c.chosen == 1) table.headings.append(QLatin1String(c.heading));
    // Counted before the Sequence heading is added, as GelColumnWidths expects.
    table.columnsWithoutSequence = static_cast<int>(table.headings.size());
    table.hasSequence = !SEQLAB(10).isEmpty();
    if (table.hasSequence) table.headings.append(QStringLiteral("Sequence"));

    // DINDEX is one past the last band, so 0 and 1 both give no rows.
    for (int n = 1; n <= DINDEX - 1; ++n) {
        QStringList cells{SEGNAME(n)};
        for (const GelValueColumn& c : GelValueColumns())
            if (*c.chosen == 1) cells.append(GelValueText(c, n));
        // Later rows get an empty cell, which keeps their cell count equal to the headings.
        if (table.hasSequence) cells.append(n == 1 ? SEQLAB(10) : QString());
        table.rows.append(cells);
    }
    return table;
}

QString GelColumnWidths(int columnsWithoutSequence, bool hasSequence) {
    const int n = columnsWithoutSequence;
    if (hasSequence) {
        if (n == 1) return QStringLiteral("150,250");
        // Three columns and a sequence give "100,100,100,250".
        return QStringList(n, QStringLiteral("100")).join(QLatin1Char(',')) + QStringLiteral(",250");
    }
    if (n <= 1) return QString();
    if (n == 2) return QStringLiteral("200,200");
    if (n == 3) return QStringLiteral("100,150,150");
    return QStringList(n, QStringLiteral("100")).join(QLatin1Char(','));
}

}  // namespace pq
