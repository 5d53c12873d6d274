#pragma once

#include <map>
#include <memory>
#include <vector>

#include "effects/pickup.h"
#include "structure/enemy_plan.h"
#include "structure/grid.h"
#include "structure/level.h"
#include "structure/level_requests.h"
#include "structure/overlay.h"
#include "structure/room.h"
#include "zarn/collision/space.h"
#include "zarn/rng/rng.h"

// Building a whole level from a request of room types: rooms chosen, spread
// apart, copied in, furnished, stocked, joined by corridors, given patrol
// routes, spawned, walled, floored, drawn and given the liquid overlay.
//
//   auto made = structure::GenerateLevel(climate, difficulty, keycard, size, request, source);
//   play(*made.level, made.pathWeights);
namespace structure {

struct GeneratedLevel {
    std::shared_ptr<Level> level;
    // The cost of entering each cell for the enemies' A*.
    Grid pathWeights;
    // The rooms where separation put them, the exit room last.
    std::vector<Room> rooms;
    // The items laid on the goody spots, required spots first.
    std::vector<std::shared_ptr<effects::Pickup>> pickups;
    std::shared_ptr<Overlay> overlay;
    // The keycard the player held when the level was asked for.
    int playerKeycard = 0;
    // Keycard (1 to 4) to the encoders of it the level set out to place:
    // what its locks need, before spots were filled and walls drawn.
    std::map<int, int> encodersPlanned;
    // The wall collision boxes, as apart from the boxes of props.
    std::vector<zarn::collision::Space> wallBoxes;
    // The enemies planned for the level (PlanEnemies), by whoever places
    // them after the level is made; GenerateLevel leaves it empty.
    std::vector<EnemyPlan> enemies;
};

// Replaces the patrol tables and, when a room is the level start, the
// player start. Consumes the request: the counts of keys 1 and 2 become 0.
GeneratedLevel GenerateLevel(int climate, int difficulty, int playerKeycard, int sizeR, RoomRequest& desiredRooms,
                             zarn::rng::Source& source);

}  // namespace structure
