#pragma once

#include "zarn/event/binding_set.h"

// The player's handlers besides the frame step and the inventory screen,
// grouped by the modes they are bound in.
//
//   C   crouch or stand up (not over a grate or an orb's foot)
//   E   stab with the knife
//   Q   switch the device in use on or off
//   LeftControl + RightMouse   throw the selected grenade at the pointer
namespace characters {

class Player;

// Mode "Normal": the keycard, crouching, the knife, the grenade throw, the
// end of an action pose and the camera's follow-up.
zarn::event::BindingSet::Handlers PlayerActionHandlers();

// Mode "Normal": Q and what the devices do when used.
zarn::event::BindingSet::Handlers PlayerDeviceHandlers();

// Modes "Normal" and "InventoryOn": the goggles switched from the screen
// or by their battery, and the hits that land while the screen is open.
zarn::event::BindingSet::Handlers PlayerGoggleHandlers();
zarn::event::BindingSet::Handlers PlayerDamageHandlers();

// Mode "Normal": fragments, EMP and flashes.
zarn::event::BindingSet::Handlers PlayerHitHandlers();

// Every mode but "Dying": "Pause" switches to "Pause" and back.
zarn::event::BindingSet::Handlers PlayerPauseHandlers();

// Mode "Dying": no keys; the end of "dying" shows the "dead" pose once and
// raises "PlayerDead" 2 s later, unless the scene ends first. A pause
// holds the animation.
zarn::event::BindingSet::Handlers PlayerDyingHandlers();

// Starts the dying sequence once: health -100, the "dying" pose, no more
// movement, mode "Dying". Later calls do nothing.
void StartDyingSequence(Player& p);

}  // namespace characters
