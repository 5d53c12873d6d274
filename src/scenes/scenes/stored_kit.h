#pragma once

#include <array>

#include "characters/player.h"
#include "tools/devices/device.h"
#include "tools/firearms/firearm.h"
#include "tools/grenades/grenade.h"
#include "zarn/rng/rng.h"

// The player's equipment between scenes: every hub and level builds a new
// player, loads this kit into it at its start and saves it back at its end.
// The record is read and replaced whole under one lock, so a scene start
// never sees half of an end's save.
//
//   LoadKit(*player);             // scene start, before the HUD is built
//   ...
//   SaveKit(*player);             // scene end, devices switched off first
namespace scenes {

struct StoredKit {
    std::array<tools::firearms::Firearm, 2> firearms;
    std::array<tools::grenades::Grenade, 4> grenades;
    std::array<tools::devices::Device, 2> devices;
    std::array<characters::ToolPickup, 5> pickups;
    std::array<int, characters::AmmoSlotCount> ammos{};
    int keycard = 0;
    int curGrenade = 0;
    int health = 100;
};

// The ammunition the starter kit hands out: the unlimited slot, then 100
// of each kind.
inline constexpr std::array<int, characters::AmmoSlotCount> startAmmos{-1,  100, 100, 100, 100, 100,
                                                                      100, 100, 100, 100, 100};

StoredKit Kit();
void SetKit(const StoredKit& kit);

// The first hub of a run's kit, made with random (the scene's generator):
// a spray gun and a pistol, the four grenades, night-vision goggles and a
// fake-death pill, no inventory, startAmmos, no keycard and health. The
// selected grenade is the stored kit's: a new run keeps the last one's.
StoredKit StarterKit(zarn::rng::Source& random, int health);

// Copies the stored kit into a new player, item by item.
void LoadKit(characters::Player& player);
// Switches off every device that is on (a pair of goggles left on would
// stay on, unseen, in the next scene and drain its battery), then copies
// the player's kit into the stored one.
void SaveKit(characters::Player& player);

}  // namespace scenes
