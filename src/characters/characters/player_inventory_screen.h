#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "ui/box.h"
#include "zarn/render/composite_r.h"

// The open inventory screen of one player: what it put on the HUD heap and
// whether it is open. Clicks, the key and a pause reach the screen from
// tasks of their own; each draw, undraw and redraw is one step under the
// screen's lock, so two of them never interleave their pieces and a redraw
// that comes after the close leaves the screen closed.
namespace characters {

class Player;

// Everything one drawing of the screen made: the renderables (held as one
// composite that is not itself drawn) and the boxes that take clicks.
struct InventoryPage {
    std::shared_ptr<zarn::render::CompositeR> inventory;
    std::vector<std::shared_ptr<ui::Uibox>> inventoryUI;
};

class InventoryScreen {
public:
    // Draws the screen from the player's kit, in place of a page still shown.
    void Open(const Player& p);
    // Removes the page; nothing when closed.
    void Close();
    // Draws the screen anew from the kit after a change, while it is open.
    void Redraw(const Player& p);
    bool IsOpen() const;
    // The page shown, or the last one shown once closed.
    InventoryPage Page() const;

private:
    mutable std::mutex mutex_;
    bool open_ = false;
    InventoryPage page_;
};

}  // namespace characters
