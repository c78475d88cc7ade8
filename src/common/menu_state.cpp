/*
 * Keeps menu items' enabled flags in the shared MSTATE: with first_ 10 and three items, entry 10
 * is the valid mark and 11 to 13 hold the flags.
 */
#include "common/menu_state.h"

#include "common/globals.h"
#include "platform/menus.h"

namespace pq {

void MenuStateBlock::Invalidate() const { MSTATE(first_) = false; }

bool MenuStateBlock::IsValid() const { return MSTATE(first_); }

void MenuStateBlock::Restore(MenuModel& menus) const {
    if (!IsValid()) return;
    for (int i = 0; i < items_.size(); ++i) menus.item(items_[i]).setEnabled(MSTATE(first_ + 1 + i));
}

void MenuStateBlock::Save(MenuModel& menus) const {
    for (int i = 0; i < items_.size(); ++i) MSTATE(first_ + 1 + i) = menus.item(items_[i]).Enabled();
    MSTATE(first_) = true;
}

// An exception from apply skips Save, so the block keeps its earlier states.
void MenuStateBlock::Run(MenuModel& menus, const std::function<void()>& apply) const {
    Restore(menus);
    apply();
    Save(menus);
}

}  // namespace pq
