// The digitizer menu bar: one model for the whole run, shown by the
// digitizer window and lent to the windows it opens over itself; and the
// digitizer's menu state codes.
#pragma once

#include "common/menu_state.h"
#include "platform/menus.h"

#include <QList>
#include <QStringList>

namespace pq {

// The bar's items in building order (Options with its submenus, then Backup,
// Pause, Help, Exit).
const QList<MenuRow>& FormDigMenuRows();

// The one instance, built on first use.
MenuModel& FORMDIG_menu();

// The items whose enabled states the digitizer keeps in MSTATE 21..33.
const QStringList& DigitizerSavedMenuItems();
// The digitizer's block of the menu state save area (valid flag MSTATE(20)).
const MenuStateBlock& DigitizerMenuBlock();

// The command names of the bar: every item but titles, submenus and separators.
QStringList DigitizerMenuCommands();

// Applies one digitizer menu state code (1..17) to the items; other codes
// change nothing. Code 3 sets the option check marks from PA, LL, PAM, LD,
// AUTOM, RS, XDELAY and DES and switches the point assignment items; the
// window redraws the mode arrows after it.
void ApplyDigitizerMenuCode(MenuModel& menus, int code);

// Names the data in the Save Current and Clear Current items by what the
// data set holds (DataPairName): the bar's own captions for (x,y) data,
// "Save Current (r, θ) Data..." and "Clear Current (r, θ) Data..." for polar data.
void NameHeldData(MenuModel& menus);

}  // namespace pq
