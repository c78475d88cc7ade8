/*
 * Gives the table and paste windows their common frame, placing, grid handling and error message.
 * A window is framed and sized first, may then be lent a menu bar, and is centred last, because
 * centring uses its current size. The grid helpers work on whatever rows the list holds at the
 * time of the call.
 */
#include "dataset/table_window_support.h"

#include "common/globals.h"
#include "common/modal_dialog.h"
#include "common/window_helpers.h"
#include "platform/canvas.h"
#include "platform/form.h"
#include "platform/listbox.h"
#include "platform/menus.h"
#include "platform/services.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace pq {

namespace {

void FixClientSize(Form& window, int width, int height) {
    window.SetSize(width, height);
}

}  // namespace

void SetUpTableWindowFrame(Form& window, const QString& title, int width, int height) {
    window.setWindowTitle(title);
    window.SetFrame(kDialogFrame);
    window.setWindowModality(Qt::ApplicationModal);
    // The cast is unchecked, so the window's client must be a Canvas.
    static_cast<Canvas*>(window.client())->SetBackColor(0xFFFFFF);
    FixClientSize(window, width, height);
}

void LendMenuBar(Form& window, MenuModel& menus) {
    // The size is read before the menu bar goes in and set again afterwards, so the bar does not
    // change the client area.
    const int width = window.Width();
    const int height = window.Height();
    window.setMenuBarWidget(menus.createMenuBar(window, true));
    FixClientSize(window, width, height);
}

QRect ClientRect(const Form& window) { return QRect(window.Left(), window.Top(), window.Width(), window.Height()); }

void ShowCentredOver(Form& window, const QRect& over) {
    const QPoint at = CentredPosition(over, QSize(window.Width(), window.Height()), false);
    // Moved before it is shown, so it does not appear elsewhere first.
    window.SetLeftTop(at.x(), at.y());
    window.Show();
    window.update();
}

std::vector<bool> SelectedRows(const ListBox& grid) {
    std::vector<bool> selected(static_cast<size_t>(grid.ListCount()), false);
    // Rows count from 0: a range of 2 to 4 in a six-row grid marks the third to fifth entries.
    // Overlapping ranges merely set a row again.
    for (const QItemSelectionRange& range : grid.selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            if (r >= 0 && r < grid.ListCount()) selected[static_cast<size_t>(r)] = true;
    return selected;
}

void SelectEveryRow(ListBox& grid) {
    // An empty grid would otherwise be given the index -1.
    if (grid.ListCount() == 0) return;
    if (grid.selectionMode() == QAbstractItemView::SingleSelection) grid.SetListIndex(grid.ListCount() - 1);
    else grid.selectAll();
}

void UseTextRowHeight(ListBox& grid) {
    // The minimum is lowered first so that it cannot hold rows above the wanted height; a 14 pixel
    // font gives 20.
    grid.verticalHeader()->setMinimumSectionSize(1);
    grid.verticalHeader()->setDefaultSectionSize(grid.fontMetrics().height() + 6);
}

void RedrawHeadingRow(ListBox& grid) {
    grid.SetHasHeading(false);
    grid.SetHasHeading(true);
}

void ReportWindowError(const WindowHelpers& helpers, const QString& text, const QString& tag) {
    helpers.MousePointer(0);
    CC = text + QChar(13) + QChar(13) + tag;
    MBDUM = MsgBox(CC, 16, tag);
}

}  // namespace pq
