/*
 * Assembles the player's four binding modes from handler maps and builds the binding set they
 * form. PlayerModes joins each mode's handler groups with Joined. NewPlayerBindingSet adds the
 * status and character bindings to the two playing modes. PlayerBindingSet keeps the result for
 * every caller.
 */
#include "characters/player_bindings.h"

#include "characters/character.h"
#include "characters/effected_frame.h"
#include "characters/player_actions.h"
#include "characters/player_control.h"
#include "characters/player_inventory.h"
#include "zarn/dlog/dlog.h"

namespace characters {

namespace {

// Joins maps that name different events; a name met twice keeps its first
// handler and is logged, as a mistake of whoever grouped them.
zarn::event::BindingSet::Handlers Joined(std::initializer_list<zarn::event::BindingSet::Handlers> maps) {
    zarn::event::BindingSet::Handlers all;
    for (const auto& m : maps) {
        for (const auto& [name, handler] : m) {
            // The order of the list decides which handler survives a clash: the earlier map wins.
            if (!all.emplace(name, handler).second) zarn::dlog::Error("The player binds", name, "twice in one mode");
        }
    }
    return all;
}

PlayerModeHandlers PlayerModes() {
    return {
        .normal = Joined({PlayerControlHandlers(), PlayerActionHandlers(), PlayerDeviceHandlers(),
                          PlayerGoggleHandlers(), PlayerDamageHandlers(), PlayerHitHandlers(), PlayerPauseHandlers(),
                          PlayerInventoryKeyHandlers()}),
        .inventoryOn = Joined({PlayerInventoryHandlers(), PlayerGoggleHandlers(), PlayerDamageHandlers(),
                               PlayerPauseHandlers()}),
        .pause = PlayerPauseHandlers(),
        .dying = PlayerDyingHandlers(),
    };
}

}  // namespace

zarn::event::BindingSet NewPlayerBindingSet(const PlayerModeHandlers& own) {
    zarn::event::BindingSet set;
    // The player's own handlers come first in each list.
    set.Set("Normal", {own.normal, effectedBindings(), charBindings()});
    set.Set("InventoryOn", {own.inventoryOn, effectedBindings(), charBindings()});
    set.Set("Pause", {own.pause});
    set.Set("Dying", {own.dying});
    return set;
}

std::shared_ptr<const zarn::event::BindingSet> PlayerBindingSet() {
    // A function-local static is initialized once, even with concurrent first calls, so every
    // caller gets the same immutable set.
    static const auto set = std::make_shared<const zarn::event::BindingSet>(NewPlayerBindingSet(PlayerModes()));
    return set;
}

}  // namespace characters
