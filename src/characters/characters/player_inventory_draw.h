#pragma once

#include "characters/player_inventory_screen.h"

// The inventory screen's layout, in screen pixels on the HUD heap. In a
// level (scene "gameLevel") the spare items are small icons down the left
// and the devices sit bottom left; in the hub (any other scene) the spare
// items are whole panels, so the player can compare them before dropping
// one, and the devices move up beside the weapons.
//
//   pickups            background (15, 10), 62 x 320 / hub 170 x 382,
//                      slot i at (30, 40 + 60 i) / hub (30, 52 + 72 i)
//   devices            slot 0 at (30, 419) / hub (450, 279), slot 1 +(20, -20)
//   firearms           slot 0 at (450, 379), slot 1 at (470, 359)
//   grenades           j at (460 + 40 j, 429)
//   ammunition         counters from (280, 10)
//   dimming overlay    the whole screen, beneath everything (layer -1)
namespace characters {

// Draws the screen from the player's kit and binds its clicks: a right
// click on a spare item raises "PlayerDropPickup" with its slot, any click
// on a grenade "PlayerSwapGrenade" with its index; the device and firearm
// panels bind their own.
InventoryPage DrawInventory(const Player& p);

// Takes every renderable and box of the page off the screen; the boxes'
// bindings go with them.
void UndrawInventory(const InventoryPage& page);

}  // namespace characters
