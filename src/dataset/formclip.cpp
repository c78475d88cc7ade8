/*
 * Fills a grid with the current xy points when the window opens and builds the clipboard text for
 * the rows chosen in it. The data come from the shared globals NUM and THETAT(7), and DTYPE
 * decides between copying and viewing. The grid is for display: the copied text is made from the
 * data set again, not from the cells.
 */
#include "dataset/formclip.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/text_signs.h"
#include "dataset/clipboard_tables.h"
#include "dataset/table_window_support.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"

namespace pq {

namespace {

using K = ControlKind;

const QString kPolarTag = QStringLiteral("ERROR (FORMCLIP.DPOL1)");

}  // namespace

const QList<ControlRow>& FORMCLIP::Layout() {
    static const QList<ControlRow> table = ClipTableLayout(
        {.name = "Grid1", .kind = K::ListBox, .left = 0, .top = 0, .width = 337, .height = 256, .fontSize = 12,
         .tabIndex = 0,
         .props = {{"ColumnCount", 3}, {"HasHeading", true}, {"SelectionType", 1}, {"ScrollBarHorizontal", false}}},
        345);
    return table;
}

FORMCLIP::FORMCLIP() : ClipTableWindow(QStringLiteral("FORMCLIP"), QStringLiteral("Copy (x,y) Data to Clipboard"), 432, Layout()) {}

// Read from the global at each call, so DTYPE must keep its value while the window is open.
bool FORMCLIP::viewMode() const { return DTYPE == QLatin1String("XYV"); }

void FORMCLIP::EventOpen() {
    try {
        helpers_.MousePointer(11);
        ListBox* grid = Grid1();
        grid->DeleteAllRows();
        if (viewMode()) openInViewMode(QStringLiteral("View (x,y) Data"));
        grid->setRowCount(std::max(NUM, 0));
        grid->SetColumnWidths(QStringLiteral("20%,37.9%,38%"));
        grid->SetHeading(0, QStringLiteral("N:"));
        if (THETAT(7) == 1.0f) {
            grid->SetHeading(1, QStringLiteral("r:"));
            grid->SetHeading(2, ThetaSign + QLatin1Char(':'));
            // Only in copy mode; in view mode the title given to openInViewMode stays, for polar
            // data too.
            if (DTYPE == QLatin1String("XY"))
                setWindowTitle(QStringLiteral("Copy (r, ") + ThetaSign + QStringLiteral(") Data to Clipboard"));
        } else {
            grid->SetHeading(1, QStringLiteral("X:"));
            grid->SetHeading(2, QStringLiteral("Y:"));
        }
        for (int column = 0; column < 3; ++column) grid->SetColumnAlignment(column, 3);
        // Points count from 1 and grid rows from 0: point 1 goes to row 0.
        for (int i = 1; i <= NUM; ++i) {
            const QStringList cells = XyTableRow(i, kPolarTag);
            for (int column = 0; column < 3; ++column) grid->SetCell(i - 1, column, cells[column]);
        }
        helpers_.MousePointer(0);
    } catch (...) {
        ReportWindowError(helpers_, QStringLiteral("PLOTQUARRY Clip Error..."), QStringLiteral("ERROR (FORMCLIP.Form.Open)"));
    }
}

QString FORMCLIP::copyText(const std::vector<bool>& selected, const std::function<void(int row, int rows)>& progress) {
    // Progress is reported for all chosen rows before the text is built in one call. Entry i - 1
    // of selected stands for point i, and the size test keeps the index inside the vector when it
    // is shorter than NUM.
    for (int i = 1; i <= NUM && i <= static_cast<int>(selected.size()); ++i)
        if (selected[static_cast<size_t>(i - 1)]) progress(i, NUM);
    return XyClipboardText(selected, kPolarTag);
}

}  // namespace pq
