// What the table windows and the paste window share: their frame, showing
// them centred over the main window, their grids' selection and their error
// reports.
#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace pq {

class Form;
class ListBox;
class MenuModel;
class WindowHelpers;

// A movable modal window of a fixed client size, white, with no close,
// minimise or zoom box.
void SetUpTableWindowFrame(Form& window, const QString& title, int width, int height);

// Gives the window a menu bar over `menus` that shows but does nothing.
void LendMenuBar(Form& window, MenuModel& menus);

// Centres `window` over the rectangle `over` (no lower bound), then shows
// it (its open handler runs on the first show) and redraws it. Returns at
// once; the window lives on its own events.
void ShowCentredOver(Form& window, const QRect& over);

// The client rectangle of a window, in screen pixels.
QRect ClientRect(const Form& window);

// Row r's selection, for every row, in one pass over the selection.
std::vector<bool> SelectedRows(const ListBox& grid);

// Marks every row selected, first to last; a grid that keeps one selected
// row is left with the last.
void SelectEveryRow(ListBox& grid);

// Rows as high as a line of the grid's text, with a little air.
void UseTextRowHeight(ListBox& grid);

// Redraws the heading row unpressed: off, then on again.
void RedrawHeadingRow(ListBox& grid);

// Arrow cursor, CC = `text`, CR, CR, `tag`, and a stop message titled `tag`.
void ReportWindowError(const WindowHelpers& helpers, const QString& text, const QString& tag);

}  // namespace pq
