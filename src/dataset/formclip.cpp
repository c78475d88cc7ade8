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

WindowTraits ClipTraits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMCLIP");
    t.errorTitle = QStringLiteral("PLOTQUARRY Clip Error...");
    return t;
}

}  // namespace

const QList<ControlRow>& FORMCLIP::Layout() {
    static const QList<ControlRow> table = {
        {.name = "Grid1", .kind = K::ListBox, .left = 0, .top = 0, .width = 337, .height = 256, .fontSize = 12,
         .tabIndex = 0,
         .props = {{"ColumnCount", 3}, {"HasHeading", true}, {"SelectionType", 1}, {"ScrollBarHorizontal", false}}},
        {.name = "Command2", .kind = K::PushButton, .left = 345, .top = 46, .width = 80, .height = 20,
         .caption = "Cancel", .fontSize = 12, .tabIndex = 1, .props = {{"Cancel", true}}},
        {.name = "Command1", .kind = K::PushButton, .left = 345, .top = 16, .width = 80, .height = 20,
         .caption = "Copy All", .fontSize = 12, .tabIndex = 2, .props = {{"Default", true}}},
        {.name = "ProgressBar1", .kind = K::ProgressBar, .left = 345, .top = 228, .width = 80, .height = 20,
         .visible = false, .tabIndex = 3, .props = {{"Maximum", 100}, {"Value", 0}}},
    };
    return table;
}

FORMCLIP::FORMCLIP() : Form(QStringLiteral("FORMCLIP")), helpers_(*this, ClipTraits()) {
    SetUpTableWindowFrame(*this, QStringLiteral("Copy (x,y) Data to Clipboard"), 432, 256);
    BuildForm(*this, Layout(),
              {{QStringLiteral("Grid1_SortColumn"), [] { return true; }},
               {QStringLiteral("Grid1_HeaderPressed"), [this](const EventArgs& e) { return Grid1_HeaderPressed(e.column); }},
               {QStringLiteral("Grid1_CellClick"), [this](const EventArgs& e) { return Grid1_CellClick(e.row, e.column); }},
               {QStringLiteral("Command1_Action"), [this] { Command1_Action(); }},
               {QStringLiteral("Command2_Action"), [this] { Command2_Action(); }}});
    UseTextRowHeight(*Grid1());
}

ListBox* FORMCLIP::Grid1() const { return controlAs<ListBox>(QStringLiteral("Grid1")); }
PushButton* FORMCLIP::Command1() const { return controlAs<PushButton>(QStringLiteral("Command1")); }
PushButton* FORMCLIP::Command2() const { return controlAs<PushButton>(QStringLiteral("Command2")); }
ProgressBar* FORMCLIP::ProgressBar1() const { return controlAs<ProgressBar>(QStringLiteral("ProgressBar1")); }

bool FORMCLIP::viewMode() const { return DTYPE == QLatin1String("XYV"); }

void FORMCLIP::EventOpen() {
    try {
        helpers_.MousePointer(11);
        ListBox* grid = Grid1();
        grid->DeleteAllRows();
        if (viewMode()) {
            MoveControl(Command2(), ControlLeft(Command2()), 16);
            Command1()->setEnabled(false);
            Command1()->hide();
            grid->SetSelectionType(0);
            setWindowTitle(QStringLiteral("View (x,y) Data"));
        }
        grid->setRowCount(std::max(NUM, 0));
        grid->SetColumnWidths(QStringLiteral("20%,37.9%,38%"));
        grid->SetHeading(0, QStringLiteral("N:"));
        if (THETAT(7) == 1.0f) {
            grid->SetHeading(1, QStringLiteral("r:"));
            grid->SetHeading(2, ThetaSign + QLatin1Char(':'));
            if (DTYPE == QLatin1String("XY"))
                setWindowTitle(QStringLiteral("Copy (r, ") + ThetaSign + QStringLiteral(") Data to Clipboard"));
        } else {
            grid->SetHeading(1, QStringLiteral("X:"));
            grid->SetHeading(2, QStringLiteral("Y:"));
        }
        for (int column = 0; column < 3; ++column) grid->SetColumnAlignment(column, 3);
        for (int i = 1; i <= NUM; ++i) {
            const QStringList cells = XyTableRow(i, kPolarTag);
            for (int column = 0; column < 3; ++column) grid->SetCell(i - 1, column, cells[column]);
        }
        helpers_.MousePointer(0);
    } catch (...) {
        ReportWindowError(helpers_, QStringLiteral("PLOTQUARRY Clip Error..."), QStringLiteral("ERROR (FORMCLIP.Form.Open)"));
    }
}

bool FORMCLIP::Grid1_HeaderPressed(int) {
    if (!viewMode()) {
        helpers_.MousePointer(11);
        SelectEveryRow(*Grid1());
        helpers_.MousePointer(0);
        Command1()->setText(QStringLiteral("Copy All"));
    }
    RedrawHeadingRow(*Grid1());
    return true;
}

bool FORMCLIP::Grid1_CellClick(int, int) {
    Command1()->setText(QStringLiteral("Copy"));
    return false;
}

void FORMCLIP::Command2_Action() {
    DHV2 = 0;
    Close();
}

void FORMCLIP::ZCommand1_Click() {
    try {
        Command1()->setEnabled(false);
        Command2()->setEnabled(false);
        ProgressBar1()->SetMaximum(100);
        helpers_.MousePointer(11);
        if (Command1()->text() == QLatin1String("Copy All")) SelectEveryRow(*Grid1());
        ProgressBar1()->show();
        const std::vector<bool> selected = SelectedRows(*Grid1());
        // The bar moves as the selected rows are passed; the text itself is
        // built in one go.
        int shown = -1;
        for (int i = 1; i <= NUM && i <= static_cast<int>(selected.size()); ++i) {
            if (!selected[static_cast<size_t>(i - 1)]) continue;
            const int value = static_cast<int>(static_cast<int64_t>(i) * 100 / NUM);
            if (value != shown) {
                ProgressBar1()->SetValue(value);
                ProgressBar1()->repaint();
                shown = value;
            }
        }
        services().setClipboardText(XyClipboardText(selected, kPolarTag));
        ProgressBar1()->hide();
        ProgressBar1()->repaint();
        helpers_.MousePointer(0);
        DHV2 = 0;
        Close();
    } catch (...) {
        ReportWindowError(helpers_, QStringLiteral("PLOTQUARRY Clipboard Error..."),
                          QStringLiteral("ERROR (FORMCLIP.Command1.Action)"));
        // Cancel stays usable, so the window can be left.
        ProgressBar1()->hide();
        Command2()->setEnabled(true);
    }
}

bool FORMCLIP::EventKeyDown(int key, const QString&) {
    if (key == Qt::Key_C && ControlKeyDown()) ZCommand1_Click();
    return false;
}

void FORMCLIP::EventClose() {
    if (AfterClose) {
        auto after = std::move(AfterClose);
        AfterClose = nullptr;
        after();
    }
}

}  // namespace pq
