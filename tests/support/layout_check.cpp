/*
 * Checks a window in two separate ways: that its controls match the table of rows they should
 * follow, and that their texts fit the room they have. The second check walks the named child
 * widgets, measures each according to its type and collects misfits, which ExpectCaptionsFit turns
 * into test failures unless the caller excepted the control. Plain captions are judged by font
 * measurements. List boxes are painted onto a recording device instead, and the text drawn is
 * compared with the text stored.
 */
#include "support/layout_check.h"

#include "platform/control_geometry.h"
#include "platform/form.h"
#include "platform/shapes.h"

#include "platform/controls.h"
#include "platform/listbox.h"
#include "support/recording_device.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace pq::test {

void ExpectControlsMatchTable(const Form& form, const QList<ControlRow>& table) {
    for (const ControlRow& row : table) {
        // Names the row in each failure reported during this pass of the loop; a negative index
        // means the control is looked up as a single one.
        SCOPED_TRACE(row.index >= 0 ? QStringLiteral("%1(%2)").arg(row.name).arg(row.index).toStdString()
                                    : row.name.toStdString());
        QWidget* w = form.control(row.name, row.index);
        // Ends the whole function at the first missing control, so the rows after it and the
        // stacking order go unchecked in that run.
        ASSERT_NE(w, nullptr);
        QWidget* container = row.parent.isEmpty() ? form.client() : form.control(row.parent);
        EXPECT_EQ(w->parentWidget(), container);
        // A timer has to report itself as not visible whatever its row says, and its position is
        // not compared.
        EXPECT_EQ(ControlVisible(w), row.visible && row.kind != ControlKind::Timer);
        if (row.kind == ControlKind::Timer) continue;
        // A line is compared by its end points, which the row keeps in its properties. The
        // rectangle just carries four numbers: QRect does not swap its corners, so a line running
        // from right to left must match in that direction too. A missing property counts as 0.
        if (auto* line = qobject_cast<LineControl*>(w)) {
            const QVariantMap& p = row.props;
            EXPECT_EQ(QRect(QPoint(line->X1(), line->Y1()), QPoint(line->X2(), line->Y2())),
                      QRect(QPoint(p.value("X1").toInt(), p.value("Y1").toInt()),
                            QPoint(p.value("X2").toInt(), p.value("Y2").toInt())));
            continue;
        }
        EXPECT_EQ(QRect(ControlLeft(w), ControlTop(w), w->width(), w->height()),
                  QRect(row.left, row.top, row.width, row.height));
    }
    // Creation order is stacking order among the controls of one container.
    for (int i = 0; i < table.size(); ++i)
        for (int j = i + 1; j < table.size(); ++j) {
            // Places in a child list compare only between siblings.
            if (table[i].parent != table[j].parent) continue;
            QWidget* a = form.control(table[i].name, table[i].index);
            QWidget* b = form.control(table[j].name, table[j].index);
            if (a == nullptr || b == nullptr) continue;
            // Qt keeps the children in stacking order, lowest first, so the earlier row must have
            // the smaller place. Should b sit in another parent, indexOf gives -1 and the check
            // fails as well.
            const QObjectList& order = a->parentWidget()->children();
            EXPECT_LT(order.indexOf(a), order.indexOf(b))
                << table[i].name.toStdString() << " below " << table[j].name.toStdString();
        }
}

}  // namespace pq::test

namespace pq::test {

namespace {

// Gives "Name(2)" for a member of a control array and "Name" otherwise, the forms that
// ExpectCaptionsFit matches its exceptions against.
QString NameOf(const QWidget* w) {
    const int index = w->property("pqIndex").isValid() ? w->property("pqIndex").toInt() : -1;
    return index >= 0 ? QStringLiteral("%1(%2)").arg(w->objectName()).arg(index) : w->objectName();
}

// The size the text takes, line by line ("&" marks a mnemonic in buttons).
QSize TextSize(const QFontMetrics& fm, const QString& text, bool mnemonic = false) {
    const QStringList lines = DisplayText(text).split(QLatin1Char('\n'));
    int width = 0;
    for (QString line : lines) {
        // The doubled "&&" is one ampersand to be shown, so it is put aside before the single
        // marks are removed; the other way round it would vanish with them.
        if (mnemonic) line.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
        width = std::max(width, fm.horizontalAdvance(line));
    }
    // The height counts lines, not letters: an empty line still takes a full one.
    return QSize(width, static_cast<int>(lines.size()) * fm.height());
}

// The texts a painting draws, joined in the order drawn: what a person reads
// there, an elided text ending in its ellipsis.
class DrawnTexts {
public:
    QString of(const QFont& font, const std::function<void(QPainter&)>& paint) {
        // The device and painter serve one text after another, so earlier calls are dropped first.
        // Saving and restoring the painter keeps a clip, font or pen set by one painting from
        // reaching the next.
        device_.clear();
        painter_.save();
        painter_.setFont(font);
        paint(painter_);
        painter_.restore();
        QString drawn;
        // A text drawn in several pieces is joined with nothing in between.
        for (const RecordedCall& call : device_.callsOf(RecordedCall::Text)) drawn += call.text;
        return drawn;
    }

private:
    // Must stay declared before the painter: the painter is built on it, and members go in reverse
    // order, so the painter ends while its device still exists.
    RecordingDevice device_{QPageSize::A4, 96};
    QPainter painter_{&device_};
};

// A list box cell painted by the list's own delegate and style in the room
// the table gives it, whether or not its row is scrolled into view.
QString CellAsDrawn(DrawnTexts& texts, const ListBox& list, int row, int column) {
    const QModelIndex index = list.model()->index(row, column);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.widget = &list;
    option.font = list.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.textElideMode = list.textElideMode();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (list.wordWrap()) option.features |= QStyleOptionViewItem::WrapText;
    // Just the size of the cell's place in the view is used, moved to the origin, so the scroll
    // position does not matter. The delegate fetches the cell's text from the index itself.
    option.rect = QRect(QPoint(), list.visualRect(index).size());
    return texts.of(option.font, [&](QPainter& p) { list.itemDelegate()->paint(&p, option, index); });
}

// The headings of a header painted section by section at their widths, as
// the header paints them, whether or not a section is scrolled into view.
class HeadingPainter : public QHeaderView {
public:
    // A subclass because paintSection is protected. The model is set first: without it the header
    // has no sections, and there would be no widths to copy. The model still belongs to the list.
    // The explicit resize supplies the height that drawn() paints in.
    explicit HeadingPainter(const QHeaderView& shown) : QHeaderView(shown.orientation()) {
        setModel(shown.model());
        setFont(shown.font());
        setDefaultAlignment(shown.defaultAlignment());
        setTextElideMode(shown.textElideMode());
        for (int s = 0; s < count(); ++s) resizeSection(s, shown.sectionSize(s));
        resize(length(), shown.height());
    }
    QString drawn(DrawnTexts& texts, int section) const {
        return texts.of(font(), [&](QPainter& p) { paintSection(&p, QRect(0, 0, sectionSize(section), height()), section); });
    }
};

// Adds to `out` one entry for each text of the widget that does not fit. The first matching type
// decides and returns, so the order of the tests matters: a type placed after one of its base
// classes would not be reached. A widget of no type listed here adds nothing.
void Measure(const QWidget* w, QList<CaptionMisfit>& out) {
    QFont font = w->font();
    // A push button is measured in the font of its caption, which need not be the widget's own.
    if (const auto* push = qobject_cast<const PushButton*>(w)) font = push->CaptionFont();
    const QFontMetrics fm(font);
    auto report = [&](const QString& where, const QString& text, QSize need, QSize room) {
        out.append({where, text,
                    QStringLiteral("needs %1 x %2, has %3 x %4")
                        .arg(need.width())
                        .arg(need.height())
                        .arg(room.width())
                        .arg(room.height())});
    };
    // TextFits gives the verdict; `need` serves the message alone, so changing how it is worked
    // out does not change what passes. An empty text always passes.
    auto check = [&](const QString& text, QSize need, QSize room, bool mnemonic = false) {
        if (!text.isEmpty() && !TextFits(font, text, room, mnemonic)) report(NameOf(w), text, need, room);
    };

    if (const auto* label = qobject_cast<const Label*>(w)) {
        const QString text = label->text();
        if (text.isEmpty()) return;
        if (label->wordWrap()) {
            // Each word on a line of its own at worst, the lines within the height.
            int widest = 0;
            // Wrapping breaks between words, so the longest word sets the least width.
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                widest = std::max(widest, fm.horizontalAdvance(word));
            // The height is left practically open so that the text takes as many lines as it
            // needs; half of INT_MAX leaves room for sums inside Qt.
            const QRect wrapped =
                fm.boundingRect(QRect(0, 0, w->width(), INT_MAX / 2), Qt::TextWordWrap | label->alignment(), text);
            const QSize need(widest, wrapped.height());
            if (widest > w->width() || wrapped.height() - fm.descent() > w->height())
                report(NameOf(w), text, need, w->size());
        } else {
            check(text, TextSize(fm, text), w->size());
        }
        return;
    }
    if (const auto* bevel = qobject_cast<const BevelButton*>(w)) {
        // A caption shifted aside is hidden on purpose.
        if (bevel->CaptionDelta() != 0) return;
        // Keeps 3 pixels free at the left and right and 2 above and below: a button of 80 x 25 has
        // 74 x 21 for its caption.
        check(bevel->Caption(), TextSize(fm, bevel->Caption(), true), w->rect().adjusted(3, 2, -3, -2).size(), true);
        return;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
        const bool box = qobject_cast<const QCheckBox*>(w) != nullptr;
        // The style says where the text goes, which for radio buttons and check boxes leaves out
        // the mark beside it. Any other button counts as a push button.
        const QStyle::SubElement contents = radio ? QStyle::SE_RadioButtonContents
                                            : box ? QStyle::SE_CheckBoxContents
                                                  : QStyle::SE_PushButtonContents;
        const QSize room = w->style()->subElementRect(contents, &option, w).size();
        QString drawn = button->text();
        // These two classes can draw something other than text(), so the caption they draw is what
        // gets measured.
        if (const auto* r = qobject_cast<const RadioButton*>(w)) drawn = r->DrawnCaption();
        if (const auto* c = qobject_cast<const CheckBox*>(w)) drawn = c->DrawnCaption();
        check(drawn, TextSize(fm, drawn, true), room, true);
        return;
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
        check(group->title(), TextSize(fm, group->title(), true), QSize(w->width() - 8, w->height()), true);
        return;
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(w)) {
        // The frame and the field's own margins on either side.
        const int frame = field->hasFrame() ? w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) : 0;
        const QMargins margins = field->textMargins();
        // A field of 100 x 21 with a frame of 2 and no text margins has 100 - 4 - 4 = 92 by 21 - 4
        // = 17.
        const QSize room(w->width() - 2 * frame - 4 - margins.left() - margins.right(), w->height() - 2 * frame);
        check(field->text(), TextSize(fm, field->text()), room);
        return;
    }
    if (const auto* list = qobject_cast<const ListBox*>(w)) {
        // Headings and cells as the list paints them on screen: a text drawn
        // otherwise than it reads (elided) does not fit.
        DrawnTexts texts;
        const QHeaderView* header = list->horizontalHeader();
        // Built once for each list, since it copies the widths of all sections.
        const HeadingPainter headings(*header);
        // A cell gives its grid lines (right and bottom) a pixel each.
        const int gridLine = list->showGrid() ? 1 : 0;
        auto drawnAs = [&](const QString& where, const QString& text, const QString& drawn, QSize room) {
            out.append({where, text,
                        QStringLiteral("drawn as \"%1\" in %2 x %3").arg(drawn).arg(room.width()).arg(room.height())});
        };
        for (int c = 0; c < list->ColumnCount(); ++c) {
            // A hidden column shows nobody a text, so neither its heading nor its cells are
            // checked.
            if (list->isColumnHidden(c)) continue;
            const int width = list->columnWidth(c);
            const QString heading = list->HasHeading() ? list->Heading(c) : QString();
            if (!heading.isEmpty()) {
                const QString drawn = headings.drawn(texts, c);
                if (drawn != heading)
                    drawnAs(QStringLiteral("%1 heading %2").arg(NameOf(w)).arg(c), heading, drawn,
                            QSize(width, header->height()));
            }
            for (int r = 0; r < list->ListCount(); ++r) {
                const QString cell = list->Cell(r, c);
                if (cell.isEmpty()) continue;
                const QString where = QStringLiteral("%1 cell %2,%3").arg(NameOf(w)).arg(r).arg(c);
                const QSize room(width - gridLine, list->rowHeight(r) - gridLine);
                const QString drawn = CellAsDrawn(texts, *list, r, c);
                // An elided text ends in an ellipsis and so differs from the cell. Skipping the
                // height test after that keeps it to one report a cell.
                if (drawn != cell) {
                    drawnAs(where, cell, drawn, room);
                    continue;
                }
                // Its line as high as its row.
                const QTableWidgetItem* item = list->item(r, c);
                // A cell without an item, or whose item sets no font, is measured in the list's
                // cell font.
                const QFontMetrics cfm(item != nullptr && item->data(Qt::FontRole).isValid() ? item->font()
                                                                                          : list->CellFont());
                // The recorded text can be complete although the row is too low for its letters,
                // so the height is tested on its own.
                if (cfm.height() > room.height())
                    report(where, cell, QSize(cfm.horizontalAdvance(cell), cfm.height()), room);
            }
        }
    }
}

}  // namespace

QList<CaptionMisfit> CaptionMisfits(const QWidget& window) {
    QList<CaptionMisfit> misfits;
    // The search goes through all levels, so controls inside frames are measured too, and so are
    // hidden ones; the window itself is not.
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // The controls of the window, not the parts Qt builds inside them.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        Measure(w, misfits);
    }
    return misfits;
}

void ExpectCaptionsFit(const QWidget& window, const QStringList& exceptions) {
    for (const CaptionMisfit& m : CaptionMisfits(window)) {
        // A list box entry such as "Name(2) cell 0,3" is cut to "Name(2)" and then to "Name".
        // Excepting "Name" therefore excuses the whole control array, "Name(2)" one member, and
        // either one excuses all headings and cells of that list.
        const QString name = m.control.section(QLatin1Char(' '), 0, 0);
        const QString plain = name.section(QLatin1Char('('), 0, 0);
        if (exceptions.contains(name) || exceptions.contains(plain)) continue;
        // Does not end the test, so one run lists every misfit in the window.
        ADD_FAILURE() << window.objectName().toStdString() << ": " << m.control.toStdString() << " \""
                      << m.text.toStdString() << "\" " << m.why.toStdString();
    }
}

}  // namespace pq::test
