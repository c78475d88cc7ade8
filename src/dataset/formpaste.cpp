/*
 * Reads (x,y) pairs from the clipboard into a grid for the user to check, then stores them as the
 * current data set. One button does both steps: ZCommand1_Click calls ReadClipboard until the
 * caption has become "OK", and StoreGrid after that. The global EFLAG carries the outcome: 0
 * leaves the window open, 1 means the work has ended, with or without data, and 2 is a request to
 * cancel. The data set stays unchanged until StoreGrid runs.
 */
#include "dataset/formpaste.h"

#include "common/globals.h"
#include "common/globals_main.h"
#include "common/number_text.h"
#include "dataset/paste_parser.h"
#include "dataset/table_window_support.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/listbox.h"
#include "platform/services.h"

namespace pq {

namespace {

using K = ControlKind;

const QString kTitle = QStringLiteral("Paste (x,y) Data");

WindowTraits PasteTraits() {
    WindowTraits t;
    t.className = QStringLiteral("FORMPASTE");
    t.errorTitle = QStringLiteral("PLOTQUARRY Paste Error...");
    return t;
}

}  // namespace

const QList<ControlRow>& FORMPASTE::Layout() {
    static const QList<ControlRow> table = {
        {.name = "Grid1", .kind = K::ListBox, .left = 0, .top = 0, .width = 337, .height = 256, .fontSize = 12,
         .tabIndex = 0,
         .props = {{"ColumnCount", 3}, {"HasHeading", true}, {"SelectionType", 0}, {"ScrollBarHorizontal", false}}},
        {.name = "Command2", .kind = K::PushButton, .left = 345, .top = 49, .width = 80, .height = 20,
         .caption = "Cancel", .fontSize = 12, .tabIndex = 1, .props = {{"Cancel", true}}},
        {.name = "Command1", .kind = K::PushButton, .left = 345, .top = 16, .width = 80, .height = 20,
         .caption = "Paste", .fontSize = 12, .tabIndex = 2, .props = {{"Default", true}}},
        {.name = "ProgressBar1", .kind = K::ProgressBar, .left = 345, .top = 228, .width = 80, .height = 20,
         .visible = false, .tabIndex = 3, .props = {{"Maximum", 100}, {"Value", 0}}},
    };
    return table;
}

FORMPASTE::FORMPASTE() : Form(QStringLiteral("FORMPASTE")), helpers_(*this, PasteTraits()) {
    SetUpTableWindowFrame(*this, QStringLiteral("Paste (x,y) Data from Clipboard"), 432, 256);
    BuildForm(*this, Layout(),
              {{QStringLiteral("Grid1_SortColumn"), [] { return true; }},
               {QStringLiteral("Grid1_HeaderPressed"), [this](const EventArgs& e) { return Grid1_HeaderPressed(e.column); }},
               {QStringLiteral("Command1_Action"), [this] { Command1_Action(); }},
               {QStringLiteral("Command2_Action"), [this] { Command2_Action(); }}});
    UseTextRowHeight(*Grid1());
}

ListBox* FORMPASTE::Grid1() const { return controlAs<ListBox>(QStringLiteral("Grid1")); }
PushButton* FORMPASTE::Command1() const { return controlAs<PushButton>(QStringLiteral("Command1")); }
PushButton* FORMPASTE::Command2() const { return controlAs<PushButton>(QStringLiteral("Command2")); }
ProgressBar* FORMPASTE::ProgressBar1() const { return controlAs<ProgressBar>(QStringLiteral("ProgressBar1")); }

void FORMPASTE::EventOpen() {
    try {
        EFLAG = 0;
        helpers_.MousePointer(11);
        ListBox* grid = Grid1();
        grid->SetColumnWidths(QStringLiteral("20%,40%,40%"));
        grid->SetHeading(0, QStringLiteral("N:"));
        grid->SetHeading(1, QStringLiteral("X:"));
        grid->SetHeading(2, QStringLiteral("Y:"));
        for (int column = 0; column < 3; ++column) grid->SetColumnAlignment(column, 1);
        helpers_.MousePointer(0);
    } catch (...) {
        ReportWindowError(helpers_, QStringLiteral("PLOTQUARRY Paste Error..."),
                          QStringLiteral("ERROR (FORMPASTE.Form.Open)"));
    }
}

// The visible progress bar is the sign of a running reading. This click then arrives from inside
// ReadClipboard's DoEventsOnce, so the window must not close under it; the loop finds EFLAG 2
// before the next row and ends itself.
void FORMPASTE::Command2_Action() {
    // While a reading runs, Cancel only asks it to stop.
    if (ProgressBar1()->isVisibleTo(this)) {
        EFLAG = 2;
        return;
    }
    DHV2 = 0;
    Close();
}

bool FORMPASTE::Grid1_HeaderPressed(int) {
    RedrawHeadingRow(*Grid1());
    return true;
}

// Ctrl+V takes the same path as the button, so once the caption is "OK" it stores the grid. The
// enabled test keeps it from starting a second reading inside the first.
bool FORMPASTE::EventKeyDown(int key, const QString&) {
    if (key == Qt::Key_V && ControlKeyDown() && Command1()->isEnabled()) ZCommand1_Click();
    return false;
}

void FORMPASTE::ZCommand1_Click() {
    try {
        // Clears what an earlier run left; an old 1 or 2 would close the window right after a good
        // reading.
        EFLAG = 0;
        helpers_.MousePointer(0);
        if (Command1()->text() != QLatin1String("OK")) ReadClipboard();
        else StoreGrid();
        // A good reading leaves 0, so the window stays open with its rows. StoreGrid and
        // EndReading set 1, which closes it.
        if (EFLAG == 1 || EFLAG == 2) {
            helpers_.MousePointer(0);
            DHV2 = 0;
            Close();
        }
    } catch (...) {
        ReportWindowError(helpers_, QStringLiteral("PLOTQUARRY Clipboard Error..."),
                          QStringLiteral("ERROR (FORMPASTE.Command1.Action)"));
        // The window stays closable: Cancel closes it once the bar is hidden.
        ProgressBar1()->hide();
        Command1()->setEnabled(true);
    }
}

// A reading that ends without rows: the message, nothing read, the window done.
void FORMPASTE::EndReading(const QString& first, const QString& second) {
    helpers_.MousePointer(0);
    MBDUM = MsgBox(first + QChar(13) + QChar(13) + second, 48, kTitle);
    ProgressBar1()->hide();
    Command1()->setEnabled(true);
    rowsRead_ = 0;
    // Also replaces the 2 of a cancel; ZCommand1_Click closes the window for either value.
    EFLAG = 1;
}

// Parses the whole text first and fills the grid afterwards. Blank text and too many rows are
// refused before any row is shown; a bad value or a line without a pair is reported only after the
// rows in the reading have been shown.
void FORMPASTE::ReadClipboard() {
    ListBox* grid = Grid1();
    grid->DeleteAllRows();
    ProgressBar1()->SetMaximum(100);
    helpers_.MousePointer(11);
    const QString text = services().clipboardText();
    // An empty text, or one of blanks and line ends alone, holds no point
    // either: read as no rows, its OK would empty the data set without a
    // word, so it is refused as a clipboard without text is.
    if (text.isNull() || IsBlankText(text)) {
        EndReading(QStringLiteral("Unable to Paste..."), QStringLiteral("(Text Clipboard Empty)"));
        return;
    }
    rowsRead_ = 0;
    ProgressBar1()->show();
    // DoEventsOnce below handles clicks and keys while the loop runs, so the button must be off or
    // the reading could be entered again.
    Command1()->setEnabled(false);

    const PasteReading reading = ReadPasteText(text, NUMFOR, MNUM);
    // More rows than the data set holds: refused before the grid grows.
    if (reading.rows.size() > MNUM) {
        EndReading(QStringLiteral("Unable to Paste..."), QStringLiteral("(More Than %1 Points in Clipboard)").arg(MNUM));
        return;
    }
    // Every row of the grid at once; they fill as the reading passes them.
    grid->setRowCount(std::max<int>(1, static_cast<int>(reading.rows.size())));
    // No percentage is -1, so the first value is drawn even when it is 0. After that the bar is
    // redrawn only when the whole percentage changes, not for every row.
    int shown = -1;
    for (const PasteRow& row : reading.rows) {
        if (EFLAG == 2) {
            EndReading(QStringLiteral("Process Interrupted by User..."), QStringLiteral("(Paste Discontinued)"));
            return;
        }
        grid->SetCell(rowsRead_, 0, row.number);
        grid->SetCell(rowsRead_, 1, row.x);
        grid->SetCell(rowsRead_, 2, row.y);
        ++rowsRead_;
        // The cast comes before the division so that whole-number positions keep their fraction:
        // an end at 250 in a text of length 1000 gives 25, not 0.
        const int value = static_cast<int>(static_cast<double>(row.end) / reading.length * 100.0);
        if (value != shown) {
            ProgressBar1()->SetValue(value);
            ProgressBar1()->repaint();
            shown = value;
        }
        // Lets a click on Cancel through; without it EFLAG could not become 2 during the loop.
        DoEventsOnce();
    }
    // A cancel made during the last row takes precedence over the parser's findings. In the last
    // message both texts go to one arg() call, which fills the places in a single pass, so a "%1"
    // inside the clipboard line is left as it is.
    if (reading.invalid || reading.noPairLine > 0) {
        if (EFLAG == 2)
            EndReading(QStringLiteral("Process Interrupted by User..."), QStringLiteral("(Paste Discontinued)"));
        else if (reading.invalid)
            EndReading(QStringLiteral("Invalid Clipboard Data - Paste Discountinued..."),
                       QStringLiteral("(Non Numerical Text Present in Clipboard)"));
        else
            EndReading(QStringLiteral("Unable to Paste..."),
                       QStringLiteral("(Line %1 of the Text Holds No (x,y) Pair: \"%2\")")
                           .arg(QString::number(reading.noPairLine), reading.noPairText));
        return;
    }
    ProgressBar1()->hide();
    helpers_.MousePointer(0);
    Command1()->setEnabled(true);
    // Set only after every failure has returned: this caption makes the next press store the grid.
    Command1()->setText(QStringLiteral("OK"));
}

// Replaces the data set from index 1 with the numbers read back from the cell texts; grid row 0
// becomes point 1.
void FORMPASTE::StoreGrid() {
    const ListBox* grid = Grid1();
    NUM = std::min(rowsRead_, MNUM);
    // No band loop runs for 0 and CurrentDataType finds no gel results, so the pasted points count
    // as "XY".
    DINDEX = 0;
    for (int i = 1; i <= NUM; ++i) {
        XTT(i) = SVAR(grid->Cell(i - 1, 1));
        YTT(i) = SVAR(grid->Cell(i - 1, 2));
    }
    EFLAG = 1;
    // Marks the points as Cartesian; a 1 left from polar data would have them listed as r and θ.
    THETAT(7) = 0.0f;
    // The same mark that an append sets: the data are not saved yet.
    PEXIT = QStringLiteral("Y");
}

}  // namespace pq
