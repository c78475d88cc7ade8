// The list box grid: rows of text cells under an optional heading row.
#pragma once

#include "platform/controls.h"

#include <QHash>
#include <QTableWidget>

#include <array>
#include <functional>

namespace pq {

// Column widths from a text such as "60,40%,*": pixels, percentages of the
// available width, and "*" (or "n*") shares of what is left; columns the
// text leaves out share the rest like "*".
QList<int> ColumnWidthsFromText(const QString& text, int columns, int available);

// Widths that give each column the room its texts need (`needs`), taken from
// the room other columns have beyond their own needs, widest spare first;
// then, where the columns together are wider than `available` (-1: any
// width), narrowed in the same way to fit it. A column gives nothing its
// texts need.
QList<int> ColumnWidthsForTexts(QList<int> widths, const QList<int>& needs, int available);

// The whole pixels a line of `text` takes where an item view or its header
// draws it: its advance, in fractions of a pixel, and the part of its last
// glyph that overhangs it. A text wider than its room by this measure is
// drawn elided.
int ItemTextWidth(const QFont& font, const QString& text);

// ItemTextWidth in one font, each text measured once: a table repeats its
// values, and laying a line out costs far more than looking its width up.
// Beyond kMostRemembered texts it starts afresh, so a long list holds no
// more than that.
class ItemTextWidths {
public:
    static constexpr qsizetype kMostRemembered = 8192;

    explicit ItemTextWidths(const QFont& font = QFont()) : font_(font) {}
    const QFont& Font() const { return font_; }
    int Width(const QString& text);

private:
    QFont font_;
    QHash<QString, int> widths_;
};

class ListBox : public QTableWidget, public MouseRouter {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    int ColumnCount() const { return columnCount(); }
    void SetColumnCount(int count);
    const QString& ColumnWidths() const { return columnWidths_; }
    void SetColumnWidths(const QString& text);
    // 0 default, 1 left, 2 centre, 3 right.
    void SetColumnAlignment(int column, int align);

    bool HasHeading() const;
    void SetHasHeading(bool on);
    QString Heading(int column) const;
    void SetHeading(int column, const QString& text);

    // Rows and cells, counted from 0.
    int ListCount() const { return rowCount(); }
    int AddRow(const QStringList& cells = {});  // returns the new row
    void RemoveRow(int row);
    void DeleteAllRows();
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);

    // The font the cells are drawn in: the list's own, or, where columns
    // sharing the list's width cannot all give their texts room at it, the
    // largest of up to kMostShrink pixels smaller at which they can (the
    // smallest where none can).
    QFont CellFont() const;

    // Selection: 0 one row, 1 several rows.
    void SetSelectionType(int type);
    bool Selected(int row) const;
    void SetSelected(int row, bool on);
    int ListIndex() const;  // first selected row, -1 none
    // Deselects every row at once.
    void ClearSelection();
    void SetListIndex(int row);
    // Scrolls the rows, not the columns, so that `row` shows whole.
    void ShowRow(int row);

    // Events. A handler returning true keeps the list box from its own
    // handling: no selection on a cell click, no sort on a heading press.
    std::function<bool(int row, int column, int x, int y)> CellClick;
    std::function<void(int row, int column)> DoubleClick;
    std::function<bool(int column)> HeaderPressed;
    std::function<bool(int column)> SortColumn;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void headingClicked(int column);
    void applyColumnWidths();
    // Notes the room a heading or cell text needs in its column; a cell's
    // (`shrinks`) at each smaller size of its font too.
    void noteNeed(int column, const QString& text, const QFont& font, int margin, bool shrinks);
    void noteHeadingNeed(int column);
    // The widths of cell texts in the list's font (`font`), drawn `shrink`
    // pixels smaller.
    ItemTextWidths& cellWidths(size_t shrink, const QFont& font);
    int cellMargin() const;

    // Per column, the widest text's room since the rows were last cleared,
    // with the cells drawn 0 to kMostShrink pixels smaller.
    using Needs = std::array<int, kMostShrink + 1>;
    QList<Needs> needs_;
    std::array<ItemTextWidths, kMostShrink + 1> cellWidths_;
    bool cellWidthsMeasured_ = false;  // cellWidths_ hold the list's font at its sizes
    int shrink_ = 0;  // pixels the cells are drawn smaller
    QTableWidgetItem* itemAt(int row, int column);
    Qt::Alignment alignmentOf(int column) const;

    QString columnWidths_;
    QList<int> alignments_;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int sortedColumn_ = -1;
};

}  // namespace pq
