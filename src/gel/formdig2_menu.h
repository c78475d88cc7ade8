// The gel menu bar: one model for the whole run, shown by the gel window and
// lent, inert, to the gel set-up windows; and the gel menu state codes.
#pragma once

#include "common/menu_state.h"
#include "platform/menus.h"

#include <QList>
#include <QStringList>

namespace pq {

// The bar's items in building order: Options with its submenus, Help, Exit.
const QList<MenuRow>& FormDig2MenuRows();

// The one instance, built on first use.
MenuModel& FORMDIG2_menu();

// The command names of the bar: every item but titles, submenus and separators.
QStringList GelMenuCommands();

// The items whose enabled states the gel window keeps in MSTATE 41..52, and
// its block of the save area (valid flag MSTATE(40)).
const QStringList& GelSavedMenuItems();
const MenuStateBlock& GelMenuBlock();

// Applies one gel menu state code to the menu items: 1 menus on, 2 off,
// 3 check marks, mode captions and the items of the stage (the window sets
// the tool pictures that go with it), 4 and 7 "Save Gel Data" off and on,
// 5 only Exit, 6 Help and Exit. Other codes change nothing.
void ApplyGelMenuCode(MenuModel& menus, int code);

// The captions that name lanes or segments, rewritten with the mode's
// nouns when the window opens ("Lane", "Lanes" or "Segment", "Segments").
void NameGelMenuItems(MenuModel& menus, const QString& noun, const QString& plural);

}  // namespace pq
