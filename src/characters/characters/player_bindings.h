#pragma once

#include <memory>

#include "zarn/event/binding_set.h"

// The player's binding modes: "Normal" while playing, "InventoryOn" while
// the inventory screen is open, "Pause" while the game is paused, and
// "Dying" from the start of its death on. A mode is applied with
// Player::EnterMode, which swaps every handler of the player at once. The
// statuses and the push of every character run in both playing modes, so
// they evolve while the inventory is open; "Pause" and "Dying" hold nothing
// but the mode's own handlers, and "Dying" has no key among them.
namespace characters {

// Each mode's own handlers: the frame step, the keys and the hits of the
// control, the actions and the inventory screen.
struct PlayerModeHandlers {
    zarn::event::BindingSet::Handlers normal;
    zarn::event::BindingSet::Handlers inventoryOn;
    zarn::event::BindingSet::Handlers pause;
    zarn::event::BindingSet::Handlers dying;
};

// The four modes over the given handlers, each playing mode joined with
// the status step and the push of every character.
zarn::event::BindingSet NewPlayerBindingSet(const PlayerModeHandlers& own);

// The set every player shares, built once over the player's handlers.
std::shared_ptr<const zarn::event::BindingSet> PlayerBindingSet();

}  // namespace characters
