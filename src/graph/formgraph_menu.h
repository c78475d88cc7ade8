// The graph menu bar: one model for the whole run, installed on every graph
// window; the graph menu state codes and the window's block of the menu
// state save area.
#pragma once

#include "common/menu_state.h"
#include "platform/menus.h"

#include <QList>
#include <QStringList>

namespace pq {

// The bar's items in building order: Options with its submenus, Help, Exit
// and the caption-less item.
const QList<MenuRow>& FormGraphMenuRows();

// The one instance, built on first use.
MenuModel& FORMGRAPH_menu();

// The fifteen menus and items whose enabled states the graph window keeps in
// MSTATE 61..75 (valid flag MSTATE(60)).
const QStringList& GraphSavedMenuItems();
const MenuStateBlock& GraphMenuBlock();

// The items that run a handler: every item but titles, submenus and separators.
QStringList GraphMenuCommands();

// Applies one graph menu state code (1, 2, 4..7) to the items; any other
// code changes nothing.
void ApplyGraphMenuCode(MenuModel& menus, int code);

}  // namespace pq
