#include "characters/player_bindings.h"

#include "characters/character.h"
#include "characters/effected_frame.h"
#include "characters/player_control.h"

namespace characters {

zarn::event::BindingSet NewPlayerBindingSet(const PlayerModeHandlers& own) {
    zarn::event::BindingSet set;
    set.Set("Normal", {own.normal, effectedBindings(), charBindings()});
    set.Set("InventoryOn", {own.inventoryOn, effectedBindings(), charBindings()});
    set.Set("Pause", {own.pause});
    return set;
}

std::shared_ptr<const zarn::event::BindingSet> PlayerBindingSet() {
    static const auto set = std::make_shared<const zarn::event::BindingSet>(NewPlayerBindingSet({.normal = PlayerControlHandlers(), .inventoryOn = {}, .pause = {}}));
    return set;
}

}  // namespace characters
