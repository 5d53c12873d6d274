#pragma once

#include <array>

#include "zarn/collision/label.h"

// The game's collision classes. Spaces carry them, rays and foot checks
// filter by them, and labels 19 to 29 double as ammunition kinds (the
// player's ammunition slot is the kind minus 19); 21, 22 and 26 to 29 also
// name character statuses. Values are fixed: levels, tools and characters
// agree on them by number.
namespace class_ {

using zarn::collision::Label;

// Probe spaces of rays and the mouse, mouse spaces of HUD boxes, the base
// space of every entity; matched by no label list.
inline constexpr Label LabelUnassigned = zarn::collision::LabelUnassigned;
// Walls, destructible props, terminal bodies, particle spaces.
inline constexpr Label LabelSolid = 0;
// The exit area of a level's end room.
inline constexpr Label LabelLevelEnd = 1;
// Collectable pickups; shots pass through.
inline constexpr Label LabelPickup = 2;
// Grates passable for the player only while crawling.
inline constexpr Label LabelCrawlspace = 3;
inline constexpr Label LabelDoor = 4;
// A standing character's foot space.
inline constexpr Label LabelFoot = 5;
inline constexpr Label LabelOrbFoot = 6;
// The player's foot space while crawling.
inline constexpr Label LabelCrawlFoot = 7;
// Clean floor cells of the stain overlay; shots pass over it.
inline constexpr Label LabelFloor = 8;
inline constexpr Label LabelPlayer = 9;
inline constexpr Label LabelGoon = 10;
// Carried by no space: shots and the knife draw blood on it.
inline constexpr Label LabelBleeding = 11;
inline constexpr Label LabelTrashcan = 12;
inline constexpr Label LabelRoomba = 13;
inline constexpr Label LabelOrb = 14;
// A grenade in flight.
inline constexpr Label LabelThrown = 17;
// The knife's ammunition kind; never a space label.
inline constexpr Label LabelKnife = 19;
// A smoke cloud (blocks sight); the smoke spray's kind.
inline constexpr Label LabelSmoke = 20;
// Kind and stun status.
inline constexpr Label LabelBind = 21;
// Kind and sleep status.
inline constexpr Label LabelSleep = 22;
// Kind of the knife's hits.
inline constexpr Label LabelPierce = 23;
// Default kind of pistols and rifles.
inline constexpr Label LabelNormal = 24;
// The orb's laser.
inline constexpr Label LabelLaser = 25;
// Liquids: puddles, stains, sprays and the statuses they give.
inline constexpr Label LabelWater = 26;
inline constexpr Label LabelOil = 27;
inline constexpr Label LabelFire = 28;
inline constexpr Label LabelSorvik = 29;
// The "onHit" kind that opens a door; never a space label.
inline constexpr Label LabelDoorOpen = 31;
// Rotator tiles, which turn chemical streams.
inline constexpr Label LabelRotator = 32;
// The trigger area of a level-select terminal.
inline constexpr Label LabelTerminalTrigger = 33;
// Sink tiles, which erase chemical particles.
inline constexpr Label LabelSink = 34;
// A placed portable-cover crate (blocks sight).
inline constexpr Label LabelCover = 39;

// The labels that stop a walking character's feet, in the order the foot
// checks test them.
inline constexpr std::array<Label, 6> BlockingTerrain{LabelSolid,   LabelCrawlspace, LabelFoot,
                                                      LabelOrbFoot, LabelCrawlFoot,  LabelLevelEnd};

}  // namespace class_
