#pragma once

#include "zarn/event/binding_set.h"

// The inventory screen's handlers. A short press of I opens the screen
// (mode "InventoryOn": no frame step, the HUD hidden, the animation held)
// and the next release closes it; a release that ends a long hold only lets
// the HUD's panels slide away. On the screen:
//
//   click on the device or the firearm in use     swap it with the spare
//   click on an ammunition kind of the firearm     load that kind
//   click on a grenade                             select it
//   right click on a spare item                    drop it, anywhere
//   right click on the device or firearm in use    drop it, in the hub only
namespace characters {

// Mode "Normal": the release of I.
zarn::event::BindingSet::Handlers PlayerInventoryKeyHandlers();

// Mode "InventoryOn": the release of I and the screen's clicks.
zarn::event::BindingSet::Handlers PlayerInventoryHandlers();

}  // namespace characters
