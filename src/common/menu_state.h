// A window's block of the menu state save area MSTATE: the enabled states of
// its menu items, kept between runs of its menu-enabling event. The event
// restores the block, applies the menu command code, and saves it again.
#pragma once

#include <QStringList>

#include <functional>

namespace pq {

class MenuModel;

class MenuStateBlock {
public:
    // Entry `first` is the block's valid mark; the items' states follow in order.
    MenuStateBlock(int first, QStringList items) : first_(first), items_(std::move(items)) {}

    // Marks the block as holding nothing to restore (a window that opens).
    void Invalidate() const;
    bool IsValid() const;
    // Puts the saved states back when the block is valid.
    void Restore(MenuModel& menus) const;
    // Stores the current states and marks the block valid.
    void Save(MenuModel& menus) const;
    // The menu-enabling event's frame: restore, apply, save.
    void Run(MenuModel& menus, const std::function<void()>& apply) const;

private:
    int first_;
    QStringList items_;
};

}  // namespace pq
