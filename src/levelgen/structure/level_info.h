#pragma once

#include <memory>

#include "structure/generate_level.h"
#include "structure/level.h"
#include "structure/level_requests.h"
#include "zarn/zarnerr/zarnerr.h"

// What the level-select and level scenes call: the chosen offer turned into
// a generated level, and the hub itself. Every draw comes from the source
// given: the game's scenes pass their scene's generator, taken once as the
// scene starts (zarn/run_random.h), so one seed gives one run of levels.
//
//   auto random = zarn::SceneRandom();
//   auto info = structure::GetLevelInfo(levelType, zonesCleared, offer->size, climate, keycard, *random);
namespace structure {

struct LevelInfo {
    // The request as generation left it (keys 1 and 2 at 0).
    RoomRequest rooms;
    GeneratedLevel made;
};

// Builds the request of a level type (1 to 13) and generates it. A value
// outside request_bounds.h is an error, and generates nothing.
zarn::Result<LevelInfo> GetLevelInfo(int levelType, int difficulty, int size, int climate, int playerKeycard,
                                     zarn::rng::Source& source);

// Lays out, walls, floors and draws the hub (24 x 28 cells, its room 12
// rows down). The patrol tables and the player start are left alone. The
// level is returned for tools; the scene keeps nothing of it. A climate
// outside 0 to 2 is an error.
zarn::Result<std::shared_ptr<Level>> GenerateLevelSelectRoom(int climate, zarn::rng::Source& source);

}  // namespace structure
