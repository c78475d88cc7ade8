/*
 * Shows rows of text in a table and keeps each column wide enough for its texts where the width
 * allows. Texts set as cells or headings are measured and the widest need of a column is
 * remembered for the full font size and for several smaller ones. The layout step combines those
 * needs with the column width text and the room left by the scroll bar, picks how far the cell
 * font shrinks, and sets the columns; the delegate then draws with that font. Layout runs again on
 * a resize, a font change, new widths or a text that no longer fits. Mouse input is offered to the
 * routing calls and the handlers before the table's own behaviour.
 */
#include "platform/listbox.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextLayout>

#include <cmath>

namespace pq {

namespace {

// Draws the cells without a font of their own in the list's cell font.
class CellFontDelegate : public QStyledItemDelegate {
public:
    // The list is also the QObject parent, so it deletes the delegate and the pointer kept here
    // stays valid for the delegate's life.
    explicit CellFontDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

protected:
    // The base call comes first because it fills the option, font included. The list's cell font
    // then replaces it only where the item stores no font.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(Qt::FontRole).isValid()) return;
        option->font = list_->CellFont();
        // The metrics must change with the font, or text would be placed and elided by the size it
        // is no longer drawn in.
        option->fontMetrics = QFontMetrics(option->font);
    }

private:
    ListBox* list_;
};

}  // namespace

// Takes the larger of the laid-out width and the plain advance, rounded up so that no fraction of
// a pixel is cut off: 40.8 and 41.2 give 42. Manual wrapping keeps the text from breaking at
// spaces, so one line measures it.
int ItemTextWidth(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal laidOut = line.isValid() ? line.naturalTextWidth() : 0.0;
    return static_cast<int>(std::ceil(std::max(laidOut, QFontMetricsF(font).horizontalAdvance(text))));
}

// Measures a text once and answers repeats from the hash. A full hash is emptied whole before the
// new entry goes in, which bounds its size at the price of measuring again.
int ItemTextWidths::Width(const QString& text) {
    const auto known = widths_.constFind(text);
    if (known != widths_.cend()) return *known;
    if (widths_.size() >= kMostRemembered) widths_.clear();
    const int width = ItemTextWidth(font_, text);
    widths_.insert(text, width);
    return width;
}

// Fixed and percent columns are settled first, then the rest is split by weight. "50,25%,*" for 4
// columns in 400 pixels gives 50 and 100, leaving 250; the third column and the missing fourth
// weigh 1 each and get 125. Parts beyond the column count are ignored, and fractions are dropped.
QList<int> ColumnWidthsFromText(const QString& text, int columns, int available) {
    QList<int> widths(columns, 0);
    QList<double> shares(columns, 1.0);  // columns left out share like "*"
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    int used = 0;
    for (int c = 0; c < columns && c < parts.size(); ++c) {
        const QString part = parts[c].trimmed();
        if (part.isEmpty()) continue;
        if (part.endsWith(QLatin1Char('*'))) {
            const QString weight = part.chopped(1).trimmed();
            // A bare "*" weighs 1, so "*,2*" in 300 pixels gives 100 and 200.
            shares[c] = weight.isEmpty() ? 1.0 : weight.toDouble();
            continue;
        }
        shares[c] = 0.0;
        if (part.endsWith(QLatin1Char('%'))) widths[c] = static_cast<int>(available * part.chopped(1).toDouble() / 100.0);
        else widths[c] = static_cast<int>(part.toDouble());
        used += widths[c];
    }
    double totalShares = 0.0;
    for (double s : shares) totalShares += s;
    // Where the settled columns already exceed the room, the sharing ones get 0, not a negative
    // width.
    const int rest = std::max(available - used, 0);
    for (int c = 0; c < columns; ++c)
        if (shares[c] > 0.0) widths[c] = static_cast<int>(rest * shares[c] / totalShares);
    return widths;
}

// Moves room from columns wider than their texts to those too narrow, then trims what exceeds the
// available width. Widths 100, 100, 100 with needs 130, 40, 80 become 130, 70, 100; with 280
// available the second gives up 20 more and ends at 50. A negative available skips the trimming.
QList<int> ColumnWidthsForTexts(QList<int> widths, const QList<int>& needs, int available) {
    auto spare = [&](int d) { return widths[d] - (d < needs.size() ? needs[d] : 0); };
    // The column with the most room beyond its texts, other than `except`.
    auto widestSpare = [&](int except) {
        // The comparison is strict, so of equally roomy columns the leftmost gives. The result is
        // -1 when no column has room to spare.
        int donor = -1;
        for (int d = 0; d < widths.size(); ++d)
            if (d != except && spare(d) > 0 && (donor < 0 || spare(d) > spare(donor))) donor = d;
        return donor;
    };
    for (int c = 0; c < widths.size() && c < needs.size(); ++c) {
        // A donor gives no more than its spare, so it never falls below its own need. Each round
        // moves at least one pixel; the loop ends when the deficit is met or no donor is left, and
        // then the column stays too narrow.
        for (int deficit = needs[c] - widths[c], donor; deficit > 0 && (donor = widestSpare(c)) >= 0;) {
            const int take = std::min(spare(donor), deficit);
            widths[donor] -= take;
            widths[c] += take;
            deficit -= take;
        }
    }
    int excess = -available;
    for (int w : widths) excess += w;
    for (int donor; available >= 0 && excess > 0 && (donor = widestSpare(-1)) >= 0;) {
        const int take = std::min(spare(donor), excess);
        widths[donor] -= take;
        excess -= take;
    }
    return widths;
}

ListBox::ListBox(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With the table's own sorting on, filling a cell could move its row at once, and the row
    // number AddRow is still using would point elsewhere. Sorting happens on a heading click
    // instead.
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Fixed sections cannot be dragged by the user, so the widths worked out in applyColumnWidths
    // stand.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setMouseTracking(true);
    // The mouse events of a scroll area come through its viewport, which needs tracking of its own
    // to report moves with no button down.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    horizontalHeader()->setFont(font());
    setItemDelegate(new CellFontDelegate(this));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ListBox::headingClicked);
}

// A 12 pixel font with a shrink of 2 is drawn at 10. A font sized in points reports a pixel size
// of -1 and is returned unchanged.
QFont ListBox::CellFont() const {
    QFont f = font();
    if (shrink_ > 0 && f.pixelSize() > shrink_) f.setPixelSize(f.pixelSize() - shrink_);
    return f;
}

// The text's margins on either side, and the grid line that the cell gives up.
int ListBox::cellMargin() const {
    // With a style margin of 2 and the grid shown this is 2 * (2 + 1) + 1 = 7 pixels.
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + (showGrid() ? 1 : 0);
}

void ListBox::SetColumnCount(int count) {
    setColumnCount(std::max(count, 0));
    alignments_.resize(columnCount(), 0);
    applyColumnWidths();
}

// The text itself is kept, since percentages and shares must be worked out again whenever the
// available width changes.
void ListBox::SetColumnWidths(const QString& text) {
    columnWidths_ = text;
    applyColumnWidths();
}

void ListBox::applyColumnWidths() {
    // The columns share what the vertical scroll bar leaves while it shows.
    const QScrollBar* bar = verticalScrollBar();
    // Visibility is asked relative to the list, so the bar counts even while the list itself is
    // not yet on screen.
    const int barWidth = bar->isVisibleTo(this) ? bar->sizeHint().width() : 0;
    needs_.resize(columnCount(), Needs{});
    const int available = width() - 2 * frameWidth() - barWidth;
    // Columns given in pixels may be meant to scroll; shares of the width stay within it.
    bool relative = true;
    // A single pixel width makes the whole list non-relative: "60,*" is, "30%,*" is not. Empty
    // parts do not count.
    for (const QString& part : columnWidths_.split(QLatin1Char(',')))
        if (!part.trimmed().isEmpty() && !part.trimmed().endsWith(QLatin1Char('%')) && !part.trimmed().endsWith(QLatin1Char('*')))
            relative = false;
    // Shares of the width too narrow for the texts together: the cells are
    // drawn smaller, as large as lets every text show.
    const auto needsAt = [&](int shrink) {
        QList<int> n;
        for (const Needs& column : needs_) n.append(column[static_cast<size_t>(shrink)]);
        return n;
    };
    // Where even the smallest size leaves a text too wide, the cells are
    // drawn at that size, which shows the most of them.
    const auto fitsAt = [&](int shrink) {
        int total = 0;
        for (int need : needsAt(shrink)) total += need;
        return total <= available;
    };
    const int size = font().pixelSize();
    int shrink = 0;
    // Stops at the first size whose needs fit together. Needs of 320, 305 and 290 in 300 pixels
    // give a shrink of 2. The font keeps at least 1 pixel, and one sized in points does not
    // shrink.
    if (relative && size > 0)
        while (shrink < kMostShrink && shrink < size - 1 && !fitsAt(shrink)) ++shrink;
    // A new font size may leave every column width as it was, so the repaint is asked for here.
    if (shrink != shrink_) {
        shrink_ = shrink;
        viewport()->update();
    }
    // The needs are those of the size just chosen. Passing -1 for pixel columns lets their total
    // exceed the view, which then scrolls.
    const QList<int> widths = ColumnWidthsForTexts(ColumnWidthsFromText(columnWidths_, columnCount(), available),
                                                   needsAt(shrink_), relative ? available : -1);
    for (int c = 0; c < widths.size(); ++c)
        if (columnWidth(c) != widths[c]) setColumnWidth(c, widths[c]);
}

bool ListBox::viewportEvent(QEvent* event) {
    // The viewport narrows when the scroll bar comes and widens when it goes.
    if (event->type() == QEvent::Resize) applyColumnWidths();
    return QTableWidget::viewportEvent(event);
}

void ListBox::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    applyColumnWidths();
}

// 2 is centre and 3 is right; other values, and columns without an entry, are left. These differ
// from a Label's TextAlign, where 1 is centre.
Qt::Alignment ListBox::alignmentOf(int column) const {
    const int a = column < alignments_.size() ? alignments_[column] : 0;
    const Qt::Alignment h = a == 2 ? Qt::AlignHCenter : a == 3 ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

// Updates the items that exist; itemAt gives the stored alignment to those created later.
void ListBox::SetColumnAlignment(int column, int align) {
    if (column < 0 || column >= columnCount()) return;
    alignments_[column] = align;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, column)) it->setTextAlignment(alignmentOf(column));
}

// Asks for the hidden flag, not for visibility, so the answer holds even before the list is shown.
bool ListBox::HasHeading() const { return !horizontalHeader()->isHidden(); }
void ListBox::SetHasHeading(bool on) { horizontalHeader()->setVisible(on); }

QString ListBox::Heading(int column) const {
    const QTableWidgetItem* it = horizontalHeaderItem(column);
    return it != nullptr ? it->text() : QString();
}

void ListBox::SetHeading(int column, const QString& text) {
    if (column < 0 || column >= columnCount()) return;
    setHorizontalHeaderItem(column, new QTableWidgetItem(text));
    noteHeadingNeed(column);
}

// Headings are measured at their full size, because only cells are drawn smaller.
void ListBox::noteHeadingNeed(int column) {
    const QHeaderView* header = horizontalHeader();
    noteNeed(column, Heading(column), header->font(),
             2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header), false);
}

// Keeps one width cache per shrink step. Checking the font of the first is enough, as the others
// are derived from it.
ItemTextWidths& ListBox::cellWidths(size_t shrink, const QFont& font) {
    if (!cellWidthsMeasured_ || !(cellWidths_[0].Font() == font)) {
        // Another font: every size's widths are measured afresh.
        for (size_t s = 0; s < cellWidths_.size(); ++s) {
            QFont f = font;
            // The same condition as in CellFont, so that a text is measured at the size it is
            // drawn in.
            if (s > 0 && font.pixelSize() > static_cast<int>(s)) f.setPixelSize(font.pixelSize() - static_cast<int>(s));
            cellWidths_[s] = ItemTextWidths(f);
        }
        cellWidthsMeasured_ = true;
    }
    return cellWidths_[shrink];
}

// Raises the column's needs and never lowers them; changeEvent and DeleteAllRows start them
// afresh. A cell text 93 pixels wide with a margin of 7 needs 100, and if it measures 86 one pixel
// smaller it needs 93 there. The column must be within the column count.
void ListBox::noteNeed(int column, const QString& text, const QFont& font, int margin, bool shrinks) {
    if (text.isEmpty()) return;
    needs_.resize(columnCount(), Needs{});
    Needs& needs = needs_[column];
    // A cell in the list's font at `shrink` pixels smaller; a heading or a
    // cell with a font of its own at its font's size.
    const auto width = [&](size_t shrink) {
        return shrinks ? cellWidths(shrink, font).Width(text) : ItemTextWidth(font, text);
    };
    const int need = width(0) + margin;
    if (need <= needs[0]) return;
    // A text wider than the widest so far at the list's size: measured at
    // the smaller sizes too.
    needs[0] = need;
    for (size_t shrink = 1; shrink < needs.size(); ++shrink)
        needs[shrink] = std::max(needs[shrink], (shrinks ? width(shrink) : need - margin) + margin);
    // Layout runs only when the text does not fit the present column, so filling many rows seldom
    // causes one.
    if (needs[static_cast<size_t>(shrink_)] > columnWidth(column)) applyColumnWidths();
}

// Cells beyond the column count are dropped, and columns without a cell get no item.
int ListBox::AddRow(const QStringList& cells) {
    const int row = rowCount();
    insertRow(row);
    for (int c = 0; c < cells.size() && c < columnCount(); ++c) SetCell(row, c, cells[c]);
    return row;
}

void ListBox::RemoveRow(int row) {
    if (row >= 0 && row < rowCount()) removeRow(row);
}

void ListBox::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // The heading row is drawn in the list's own font, not the platform's
    // font for headers.
    horizontalHeader()->setFont(font());
    // Every text measured again in the new font.
    needs_.fill(Needs{});
    for (int c = 0; c < columnCount(); ++c) {
        noteHeadingNeed(c);
        for (int r = 0; r < rowCount(); ++r)
            if (const QTableWidgetItem* it = item(r, c)) {
                const bool own = it->data(Qt::FontRole).isValid();
                noteNeed(c, it->text(), own ? it->font() : font(), cellMargin(), !own);
            }
    }
    // The calls above lay out only when a text is too wide, so this one is what lets columns and
    // shrink follow a smaller font.
    applyColumnWidths();
}

void ListBox::DeleteAllRows() {
    setRowCount(0);
    // The headings keep their room; the cells' goes with them.
    needs_.fill(Needs{});
    for (int c = 0; c < columnCount(); ++c) noteHeadingNeed(c);
    applyColumnWidths();
}

// The table owns the new item once it is set. Row and column must be in range; SetCell checks them
// beforehand.
QTableWidgetItem* ListBox::itemAt(int row, int column) {
    QTableWidgetItem* it = item(row, column);
    if (it == nullptr) {
        it = new QTableWidgetItem;
        it->setTextAlignment(alignmentOf(column));
        setItem(row, column, it);
    }
    return it;
}

QString ListBox::Cell(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr ? it->text() : QString();
}

void ListBox::SetCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    QTableWidgetItem* it = itemAt(row, column);
    // An unchanged text is not measured again. A missing item has been created by now, even for an
    // empty text.
    if (it->text() == text) return;
    it->setText(text);
    const bool own = it->data(Qt::FontRole).isValid();
    noteNeed(column, text, own ? it->font() : font(), cellMargin(), !own);
}

void ListBox::SetSelectionType(int type) {
    setSelectionMode(type == 1 ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int row) const { return selectionModel()->isRowSelected(row, QModelIndex()); }

void ListBox::SetSelected(int row, bool on) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    const bool single = selectionMode() == QAbstractItemView::SingleSelection;
    // Nothing to do if the row is already as asked. In single selection it must also be the only
    // one: with rows 2 and 5 left over from extended selection, selecting 2 still goes on and
    // drops 5.
    if (Selected(row) == on && (!on || !single || selectionModel()->selectedRows().size() == 1)) return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Rows;
    if (!on) flags |= QItemSelectionModel::Deselect;
    else if (selectionMode() == QAbstractItemView::SingleSelection) flags |= QItemSelectionModel::ClearAndSelect;
    else flags |= QItemSelectionModel::Select;
    selectionModel()->select(model()->index(row, 0), flags);
}

// The lowest selected row, whatever order the model lists them in, or -1 for none.
int ListBox::ListIndex() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& index : rows)
        if (first < 0 || index.row() < first) first = index.row();
    return first;
}

void ListBox::ClearSelection() {
    if (selectionModel()->hasSelection()) clearSelection();
}

// Clearing first means that -1, or a row out of range, leaves nothing selected, since SetSelected
// ignores it.
void ListBox::SetListIndex(int row) {
    clearSelection();
    SetSelected(row, true);
}

// Leaves the view alone when the row is wholly visible. In a viewport 100 high, a row from 90 to
// 110 is brought to the bottom edge, one starting at -5 to the top.
void ListBox::ShowRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    const int top = rowViewportPosition(row);
    const int bottom = top + rowHeight(row);
    if (top >= 0 && bottom <= viewport()->height()) return;
    // Aims at the column now at the left edge, so a list scrolled sideways is not sent back to its
    // first column.
    const int column = std::max(columnAt(0), 0);
    scrollTo(model()->index(row, column), top < 0 ? QAbstractItemView::PositionAtTop : QAbstractItemView::PositionAtBottom);
}

// Either handler can answer true to stop the sort. Otherwise a second click on the ascending
// column turns it descending, and another column starts ascending.
void ListBox::headingClicked(int column) {
    if (HeaderPressed && HeaderPressed(column)) return;
    if (SortColumn && SortColumn(column)) return;
    sortOrder_ = column == sortedColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortedColumn_ = column;
    sortItems(column, sortOrder_);
}

// The router gets the position in the list's coordinates, CellClick in the cell's: a press at
// (130, 45) in a cell starting at (120, 40) arrives as (10, 5). A press taken by either never
// reaches the table, so the selection stays.
void ListBox::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (routePress(viewport()->mapTo(this, pos))) return;
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && CellClick) {
        const QPoint inCell = pos - visualRect(index).topLeft();
        if (CellClick(index.row(), index.column(), inCell.x(), inCell.y())) return;
    }
    QTableWidget::mousePressEvent(event);
}

// A double click outside the cells reports row and column -1. The table's own handling is left
// out.
void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (DoubleClick) DoubleClick(index.row(), index.column());
}

// The held buttons go along with the position. A move the router declines still reaches the table,
// as a declined release does below.
void ListBox::mouseMoveEvent(QMouseEvent* event) {
    if (routeMove(viewport()->mapTo(this, event->position().toPoint()), event->buttons())) return;
    QTableWidget::mouseMoveEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (routeRelease(viewport()->mapTo(this, event->position().toPoint()))) return;
    QTableWidget::mouseReleaseEvent(event);
}

}  // namespace pq
