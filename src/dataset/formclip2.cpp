/*
 * Shows the gel results as a grid and turns the chosen rows of that grid into clipboard text.
 * EventOpen builds the table once, fills the cells and leaves the number of columns before the
 * sequence in the global DTOTAL. copyText needs that number and the filled cells, so it depends on
 * EventOpen having run to its end.
 */
#include "dataset/formclip2.h"

#include "common/globals.h"
#include "common/globals_digitizer.h"
#include "common/globals_gel.h"
#include "common/globals_main.h"
#include "dataset/clipboard_tables.h"
#include "dataset/table_window_support.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"

namespace pq {

namespace {

using K = ControlKind;

}  // namespace

const QList<ControlRow>& FORMCLIP2::Layout() {
    static const QList<ControlRow> table = ClipTableLayout(
        {.name = "Grid1", .kind = K::ListBox, .left = 0, .top = 0, .width = 400, .height = 256, .fontSize = 12,
         .tabIndex = 0, .props = {{"ColumnCount", 11}, {"HasHeading", true}, {"SelectionType", 1}}},
        407);
    return table;
}

FORMCLIP2::FORMCLIP2() : ClipTableWindow(QStringLiteral("FORMCLIP2"), QStringLiteral("Copy Gel Data to Clipboard"), 494, Layout()) {}

// EventOpen takes the view path only for this value of DTYPE, so the opener must set it before the
// window opens.
bool FORMCLIP2::viewMode() const { return DTYPE == QLatin1String("GEL2DV"); }

void FORMCLIP2::EventOpen() {
    try {
        helpers_.MousePointer(11);
        ListBox* grid = Grid1();
        grid->DeleteAllRows();
        if (viewMode()) openInViewMode(QStringLiteral("View Gel Data"));
        const GelResultsTable table = MakeGelResultsTable();
        grid->setRowCount(static_cast<int>(table.rows.size()));
        // Also the index of the sequence column, which comes last: with 4 other columns these are
        // 0 to 3, the sequence is column 4 and the column count becomes 5.
        const int dtotal = table.columnsWithoutSequence;
        for (int c = 0; c < dtotal; ++c) grid->SetHeading(c, table.headings[c]);
        for (int r = 0; r < table.rows.size(); ++r)
            for (int c = 0; c < dtotal; ++c) grid->SetCell(r, c, table.rows[r][c]);
        // Kept for copyText, which has no table of its own and takes its column range from here.
        DTOTAL = static_cast<float>(dtotal);
        grid->SetColumnCount(table.hasSequence ? dtotal + 1 : dtotal);
        grid->SetColumnWidths(GelColumnWidths(dtotal, table.hasSequence));
        if (table.hasSequence) {
            grid->SetHeading(dtotal, QStringLiteral("Sequence"));
            // The sequence belongs to the whole gel, not to one band, so only the first row gets
            // it. Without rows there is no cell to fill.
            if (!table.rows.isEmpty()) grid->SetCell(0, dtotal, table.rows[0][dtotal]);
        }
        helpers_.MousePointer(0);
    } catch (...) {
        ReportWindowError(helpers_, QStringLiteral("PLOTQUARRY Clip Error..."),
                          QStringLiteral("ERROR (FORMCLIP2.Form.Open)"));
    }
}

QString FORMCLIP2::copyText(const std::vector<bool>& selected, const std::function<void(int row, int rows)>& progress) {
    ListBox* grid = Grid1();
    // The cells of columns 0..DTOTAL - 1, and of the sequence column.
    const int dtotal = static_cast<int>(DTOTAL);
    // The sequence column is copied when SEQLAB(10) holds text; its heading and cells then follow
    // the others.
    const int columns = SEQLAB(10).isEmpty() ? dtotal : dtotal + 1;
    QList<QStringList> lines;
    QStringList headings;
    for (int c = 0; c < columns; ++c) headings.append(grid->Heading(c));
    lines.append(headings);
    // Band n stands in grid row n - 1 and in entry n - 1 of selected. Both limits apply, so a
    // shorter selection ends the loop early.
    for (int n = 1; n <= DINDEX - 1 && n <= static_cast<int>(selected.size()); ++n) {
        if (!selected[static_cast<size_t>(n - 1)]) continue;
        QStringList cells;
        for (int c = 0; c < columns; ++c) cells.append(grid->Cell(n - 1, c));
        lines.append(cells);
        progress(n, DINDEX);
    }
    return ClipboardTable(lines);
}

}  // namespace pq
