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

WindowTraits Clip2Traits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMCLIP2");
    t.errorTitle = QStringLiteral("PLOTQUARRY Clip Error...");
    return t;
}

}  // namespace

const QList<ControlRow>& FORMCLIP2::Layout() {
    static const QList<ControlRow> table = {
        {.name = "Grid1", .kind = K::ListBox, .left = 0, .top = 0, .width = 400, .height = 256, .fontSize = 12,
         .tabIndex = 0, .props = {{"ColumnCount", 11}, {"HasHeading", true}, {"SelectionType", 1}}},
        {.name = "Command2", .kind = K::PushButton, .left = 407, .top = 46, .width = 80, .height = 20,
         .caption = "Cancel", .fontSize = 12, .tabIndex = 1, .props = {{"Cancel", true}}},
        {.name = "Command1", .kind = K::PushButton, .left = 407, .top = 16, .width = 80, .height = 20,
         .caption = "Copy All", .fontSize = 12, .tabIndex = 2, .props = {{"Default", true}}},
        {.name = "ProgressBar1", .kind = K::ProgressBar, .left = 407, .top = 228, .width = 80, .height = 20,
         .visible = false, .tabIndex = 3, .props = {{"Maximum", 100}, {"Value", 0}}},
    };
    return table;
}

FORMCLIP2::FORMCLIP2() : Form(QStringLiteral("FORMCLIP2")), helpers_(*this, Clip2Traits()) {
    SetUpTableWindowFrame(*this, QStringLiteral("Copy Gel Data to Clipboard"), 494, 256);
    BuildForm(*this, Layout(),
              {{QStringLiteral("Grid1_SortColumn"), [] { return true; }},
               {QStringLiteral("Grid1_HeaderPressed"), [this](const EventArgs& e) { return Grid1_HeaderPressed(e.column); }},
               {QStringLiteral("Grid1_CellClick"), [this](const EventArgs& e) { return Grid1_CellClick(e.row, e.column); }},
               {QStringLiteral("Command1_Action"), [this] { Command1_Action(); }},
               {QStringLiteral("Command2_Action"), [this] { Command2_Action(); }}});
    UseTextRowHeight(*Grid1());
}

ListBox* FORMCLIP2::Grid1() const { return controlAs<ListBox>(QStringLiteral("Grid1")); }
PushButton* FORMCLIP2::Command1() const { return controlAs<PushButton>(QStringLiteral("Command1")); }
PushButton* FORMCLIP2::Command2() const { return controlAs<PushButton>(QStringLiteral("Command2")); }
ProgressBar* FORMCLIP2::ProgressBar1() const { return controlAs<ProgressBar>(QStringLiteral("ProgressBar1")); }

bool FORMCLIP2::viewMode() const { return DTYPE == QLatin1String("GEL2DV"); }

void FORMCLIP2::EventOpen() {
    try {
        helpers_.MousePointer(11);
        ListBox* grid = Grid1();
        grid->DeleteAllRows();
        if (viewMode()) {
            MoveControl(Command2(), ControlLeft(Command2()), 16);
            Command1()->setEnabled(false);
            Command1()->hide();
            grid->SetSelectionType(0);
            setWindowTitle(QStringLiteral("View Gel Data"));
        }
        const GelResultsTable table = MakeGelResultsTable();
        grid->setRowCount(static_cast<int>(table.rows.size()));
        const int dtotal = table.columnsWithoutSequence;
        for (int c = 0; c < dtotal; ++c) grid->SetHeading(c, table.headings[c]);
        for (int r = 0; r < table.rows.size(); ++r)
            for (int c = 0; c < dtotal; ++c) grid->SetCell(r, c, table.rows[r][c]);
        DTOTAL = static_cast<float>(dtotal);
        grid->SetColumnCount(table.hasSequence ? dtotal + 1 : dtotal);
        grid->SetColumnWidths(GelColumnWidths(dtotal, table.hasSequence));
        if (table.hasSequence) {
            grid->SetHeading(dtotal, QStringLiteral("Sequence"));
            if (!table.rows.isEmpty()) grid->SetCell(0, dtotal, table.rows[0][dtotal]);
        }
        helpers_.MousePointer(0);
    } catch (...) {
        ReportWindowError(helpers_, QStringLiteral("PLOTQUARRY Clip Error..."),
                          QStringLiteral("ERROR (FORMCLIP2.Form.Open)"));
    }
}

bool FORMCLIP2::Grid1_HeaderPressed(int) {
    if (!viewMode()) {
        helpers_.MousePointer(11);
        SelectEveryRow(*Grid1());
        helpers_.MousePointer(0);
        Command1()->setText(QStringLiteral("Copy All"));
    }
    RedrawHeadingRow(*Grid1());
    return true;
}

bool FORMCLIP2::Grid1_CellClick(int, int) {
    Command1()->setText(QStringLiteral("Copy"));
    return false;
}

void FORMCLIP2::Command2_Action() {
    DHV2 = 0;
    Close();
}

void FORMCLIP2::ZCommand1_Click() {
    try {
        Command1()->setEnabled(false);
        Command2()->setEnabled(false);
        ProgressBar1()->SetMaximum(100);
        helpers_.MousePointer(11);
        ListBox* grid = Grid1();
        if (Command1()->text() == QLatin1String("Copy All")) SelectEveryRow(*grid);
        ProgressBar1()->show();

        // The cells of columns 0..DTOTAL - 1, and of the sequence column.
        const int dtotal = static_cast<int>(DTOTAL);
        const int columns = SEQLAB(10).isEmpty() ? dtotal : dtotal + 1;
        QList<QStringList> lines;
        QStringList headings;
        for (int c = 0; c < columns; ++c) headings.append(grid->Heading(c));
        lines.append(headings);
        const std::vector<bool> selected = SelectedRows(*grid);
        int shown = -1;
        for (int n = 1; n <= DINDEX - 1 && n <= static_cast<int>(selected.size()); ++n) {
            if (!selected[static_cast<size_t>(n - 1)]) continue;
            QStringList cells;
            for (int c = 0; c < columns; ++c) cells.append(grid->Cell(n - 1, c));
            lines.append(cells);
            const int value = static_cast<int>(static_cast<double>(n) / DINDEX * 100.0);
            if (value != shown) {
                ProgressBar1()->SetValue(value);
                ProgressBar1()->repaint();
                shown = value;
            }
        }
        services().setClipboardText(ClipboardTable(lines));
        ProgressBar1()->hide();
        ProgressBar1()->repaint();
        helpers_.MousePointer(0);
        DHV2 = 0;
        Close();
    } catch (...) {
        ReportWindowError(helpers_, QStringLiteral("PLOTQUARRY Clipboard Error..."),
                          QStringLiteral("ERROR (FORMCLIP2.Command1.Action)"));
        // Cancel stays usable, so the window can be left.
        ProgressBar1()->hide();
        Command2()->setEnabled(true);
    }
}

bool FORMCLIP2::EventKeyDown(int key, const QString&) {
    if (key == Qt::Key_C && ControlKeyDown()) ZCommand1_Click();
    return false;
}

void FORMCLIP2::EventClose() {
    if (AfterClose) {
        auto after = std::move(AfterClose);
        AfterClose = nullptr;
        after();
    }
}

}  // namespace pq
