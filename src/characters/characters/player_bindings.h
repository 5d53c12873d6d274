#pragma once

#include <memory>

#include "zarn/event/binding_set.h"

// The player's binding modes: "Normal" while playing, "InventoryOn" while
// the inventory screen is open, "Pause" while the game is paused. A mode
// is applied to the player with RebindMapping, which swaps every handler of
// the player at once. The statuses and the push of every character run in
// both playing modes, so they evolve while the inventory is open; "Pause"
// holds nothing but the mode's own handlers.
namespace characters {

// Each mode's own handlers: the frame step, the keys and the hits of the
// control, the actions and the inventory screen.
struct PlayerModeHandlers {
    zarn::event::BindingSet::Handlers normal;
    zarn::event::BindingSet::Handlers inventoryOn;
    zarn::event::BindingSet::Handlers pause;
};

// The three modes over the given handlers, each playing mode joined with
// the status step and the push of every character.
zarn::event::BindingSet NewPlayerBindingSet(const PlayerModeHandlers& own);

// The set every player shares, built once over the player's handlers.
std::shared_ptr<const zarn::event::BindingSet> PlayerBindingSet();

}  // namespace characters
