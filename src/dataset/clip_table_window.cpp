/*
 * Builds a window around a grid whose rows can be copied to the clipboard as text, and drives that
 * copy. The caption of Command1 is the state that decides what is copied: pressing a heading
 * selects the whole grid and sets "Copy All", while clicking a cell sets "Copy". A derived class
 * supplies the text through copyText and says through viewMode whether the table is only shown. A
 * finished copy and Cancel both set DHV2 to 0 and close the window, and the close then runs
 * AfterClose.
 */
#include "dataset/clip_table_window.h"

#include "common/globals.h"
#include "dataset/table_window_support.h"
#include "platform/control_geometry.h"
#include "platform/controls.h"
#include "platform/listbox.h"
#include "platform/services.h"

namespace pq {

namespace {

WindowTraits ClipTraits(const QString& className) {
    WindowTraits t;
    t.className = className;
    t.errorTitle = QStringLiteral("PLOTQUARRY Clip Error...");
    return t;
}

}  // namespace

// The names given here are the ones the accessors and the handler table look up, so a control
// renamed in one place must be renamed in the others.
QList<ControlRow> ClipTableLayout(const ControlRow& grid, int buttonLeft) {
    using K = ControlKind;
    return {
        grid,
        {.name = "Command2", .kind = K::PushButton, .left = buttonLeft, .top = 46, .width = 80, .height = 20,
         .caption = "Cancel", .fontSize = 12, .tabIndex = 1, .props = {{"Cancel", true}}},
        {.name = "Command1", .kind = K::PushButton, .left = buttonLeft, .top = 16, .width = 80, .height = 20,
         .caption = "Copy All", .fontSize = 12, .tabIndex = 2, .props = {{"Default", true}}},
        {.name = "ProgressBar1", .kind = K::ProgressBar, .left = buttonLeft, .top = 228, .width = 80, .height = 20,
         .visible = false, .tabIndex = 3, .props = {{"Maximum", 100}, {"Value", 0}}},
    };
}

ClipTableWindow::ClipTableWindow(const QString& className, const QString& title, int width,
                                 const QList<ControlRow>& layout)
    : Form(className), helpers_(*this, ClipTraits(className)) {
    SetUpTableWindowFrame(*this, title, width, 256);
    // The sort handler does no work and just answers true. The copy takes selection entry i - 1 as
    // row i of the data, so rows reordered in the grid would no longer match it.
    BuildForm(*this, layout,
              {{QStringLiteral("Grid1_SortColumn"), [] { return true; }},
               {QStringLiteral("Grid1_HeaderPressed"), [this](const EventArgs& e) { return Grid1_HeaderPressed(e.column); }},
               {QStringLiteral("Grid1_CellClick"), [this](const EventArgs& e) { return Grid1_CellClick(e.row, e.column); }},
               {QStringLiteral("Command1_Action"), [this] { Command1_Action(); }},
               {QStringLiteral("Command2_Action"), [this] { Command2_Action(); }}});
    // Comes after BuildForm, since Grid1() finds the list by name among the controls built there.
    UseTextRowHeight(*Grid1());
}

ListBox* ClipTableWindow::Grid1() const { return controlAs<ListBox>(QStringLiteral("Grid1")); }
PushButton* ClipTableWindow::Command1() const { return controlAs<PushButton>(QStringLiteral("Command1")); }
PushButton* ClipTableWindow::Command2() const { return controlAs<PushButton>(QStringLiteral("Command2")); }
ProgressBar* ClipTableWindow::ProgressBar1() const { return controlAs<ProgressBar>(QStringLiteral("ProgressBar1")); }

void ClipTableWindow::openInViewMode(const QString& title) {
    // Cancel moves up from 46 to 16, the place Copy All leaves free.
    MoveControl(Command2(), ControlLeft(Command2()), 16);
    Command1()->setEnabled(false);
    Command1()->hide();
    Grid1()->SetSelectionType(0);
    setWindowTitle(title);
}

bool ClipTableWindow::Grid1_HeaderPressed(int) {
    if (!viewMode()) {
        helpers_.MousePointer(11);
        SelectEveryRow(*Grid1());
        helpers_.MousePointer(0);
        // The caption must follow the selection, since the copy reads it to choose between the
        // marked rows and the whole table.
        Command1()->setText(QStringLiteral("Copy All"));
    }
    RedrawHeadingRow(*Grid1());
    return true;
}

bool ClipTableWindow::Grid1_CellClick(int, int) {
    Command1()->setText(QStringLiteral("Copy"));
    return false;
}

void ClipTableWindow::Command2_Action() {
    DHV2 = 0;
    Close();
}

void ClipTableWindow::ZCommand1_Click() {
    try {
        // Both buttons stay disabled while the text is built, so neither can start a second copy
        // or close the window halfway.
        Command1()->setEnabled(false);
        Command2()->setEnabled(false);
        ProgressBar1()->SetMaximum(100);
        helpers_.MousePointer(11);
        if (Command1()->text() == QLatin1String("Copy All")) SelectEveryRow(*Grid1());
        ProgressBar1()->show();
        // The bar moves as the selected rows are passed; the text itself is
        // built in one go.
        int shown = -1;
        const QString text = copyText(SelectedRows(*Grid1()), [&](int row, int rows) {
            // Row 3 of 7 gives 300 / 7 = 42. The product is taken in 64 bits because row * 100
            // leaves the int range above 21,474,836 rows, and max keeps a count of 0 from dividing
            // by zero.
            const int value = static_cast<int>(static_cast<int64_t>(row) * 100 / std::max(rows, 1));
            // Unchanged percentages are skipped: 1000 rows cost at most 101 repaints, for 0 to
            // 100.
            if (value == shown) return;
            ProgressBar1()->SetValue(value);
            // Paints at once, since the loop does not return to the event loop where an ordinary
            // update would be drawn.
            ProgressBar1()->repaint();
            shown = value;
        });
        services().setClipboardText(text);
        ProgressBar1()->hide();
        ProgressBar1()->repaint();
        helpers_.MousePointer(0);
        DHV2 = 0;
        Close();
    } catch (...) {
        ReportWindowError(helpers_, QStringLiteral("PLOTQUARRY Clipboard Error..."),
                          QStringLiteral("ERROR (") + className() + QStringLiteral(".Command1.Action)"));
        // Cancel stays usable, so the window can be left.
        ProgressBar1()->hide();
        Command2()->setEnabled(true);
    }
}

bool ClipTableWindow::EventKeyDown(int key, const QString&) {
    if (key == Qt::Key_C && ControlKeyDown()) ZCommand1_Click();
    return false;
}

void ClipTableWindow::EventClose() {
    if (AfterClose) {
        // The callback is moved out and the member cleared before the call, so a second close
        // event, or one raised by the callback itself, does not run it again.
        auto after = std::move(AfterClose);
        AfterClose = nullptr;
        after();
    }
}

}  // namespace pq
