#pragma once

#include <memory>

#include "characters/player_tool_pickup.h"
#include "effects/pickup.h"

// Equipment the player puts down from the inventory screen: a small dark box
// just below the player that gives the item back when walked over.
namespace characters {

class Player;

// How far below the player's position a dropped item lands.
inline constexpr double DropBelow = 17;
// The bonus code of a pickup that carries a given firearm or device.
inline constexpr int GivenToolBonus = 11;

// The shine of a dropped item: a firearm's rarity (0 to 1), -1 (no shine)
// for anything else.
double DroppedToolRarity(const ToolPickup& tool);

// Puts the item on the floor at (x, y + DropBelow) of the player; nothing
// for an empty item.
std::shared_ptr<effects::Pickup> DropTool(Player& p, const ToolPickup& tool);

}  // namespace characters
