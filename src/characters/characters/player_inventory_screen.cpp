/*
 * Keeps one drawn page per player and changes it only under mutex_. Open replaces any page still
 * shown, while Close and Redraw act only while open_ is set, so a Redraw that comes after Close
 * draws nothing.
 */
#include "characters/player_inventory_screen.h"

#include "characters/player_inventory_draw.h"

namespace characters {

void InventoryScreen::Open(const Player& p) {
    std::lock_guard lock(mutex_);
    if (open_) UndrawInventory(page_);
    page_ = DrawInventory(p);
    open_ = true;
}

void InventoryScreen::Close() {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    UndrawInventory(page_);
    open_ = false;
}

void InventoryScreen::Redraw(const Player& p) {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    UndrawInventory(page_);
    page_ = DrawInventory(p);
}

bool InventoryScreen::IsOpen() const {
    std::lock_guard lock(mutex_);
    return open_;
}

InventoryPage InventoryScreen::Page() const {
    std::lock_guard lock(mutex_);
    return page_;
}

}  // namespace characters
