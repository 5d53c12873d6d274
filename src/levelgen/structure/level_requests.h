#pragma once

#include <array>
#include <map>

#include "zarn/rng/rng.h"
#include "zarn/zarnerr/zarnerr.h"

// What the hub offers and what a chosen offer asks of the level generator.
//
//   auto random = zarn::SceneRandom();
//   auto offer = structure::GetLevelSelectInfo(levelType, zonesCleared, *random);
//   auto request = structure::levelRequest(levelType, offer->size, climate);
namespace structure {

// The room type that level type 13 asks for: the proving floor.
inline constexpr int DEBUGTEST = 25;

// Room type to count.
using RoomRequest = std::map<int, int>;

// What an offered level promises.
struct LevelSelectInfo {
    int enemyNumber = 0;
    // Relative weights of guard, trash can, floor robot and orb.
    std::array<double, 4> enemyFreq{};
    // The bonus code (1 to 34) the player is given for completing it.
    int airdrop = 0;
    // Rooms asked for.
    int size = 0;
};

// Rolls an offer of a level type for a run that has cleared zonesCleared
// levels: more rooms, and more enemies, every five levels. A level type or
// count outside request_bounds.h is an error, and draws nothing.
zarn::Result<LevelSelectInfo> GetLevelSelectInfo(int levelType, int zonesCleared, zarn::rng::Source& source);

// The request for a level, and the size handed to the generator with it.
struct LevelRequest {
    RoomRequest rooms;
    int size = 0;
};

// The rooms a level type asks for in a climate (climate 2, the boss level,
// has no exit). Level types 3, 7, 10, 11 and 13 ask for rooms of their own
// whatever the size, which is handed on unchanged.
LevelRequest levelRequest(int levelType, int size, int climate);

}  // namespace structure
