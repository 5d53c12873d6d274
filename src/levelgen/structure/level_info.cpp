/*
 * Entry points the scenes call into generation. GetLevelInfo validates its inputs, builds the room
 * request and passes it to GenerateLevel, which edits it. GenerateLevelSelectRoom builds the hub
 * without the full generator, in a fixed order: copy tiles, add generators, assign walls, add wall
 * collision, cluster floors, then draw. Every random draw comes from the caller's source.
 */
#include "structure/level_info.h"

#include <cstddef>
#include <vector>

#include "structure/floor_clusters.h"
#include "structure/generators.h"
#include "structure/level_drawing.h"
#include "structure/level_rooms.h"
#include "structure/request_bounds.h"
#include "structure/room_copy.h"
#include "structure/wall_collision.h"
#include "structure/walls.h"

namespace structure {

namespace {

// The hub's room lies this many rows down; the level has one row more
// below it.
constexpr int HubRoomRow = 12;
const std::vector<double> HubFloorShares{0.25, 0.25, 0.25, 0.25};

}  // namespace

zarn::Result<LevelInfo> GetLevelInfo(int levelType, int difficulty, int size, int climate, int playerKeycard,
                                     zarn::rng::Source& source) {
    if (auto valid = CheckLevelRequest(levelType, difficulty, size, climate, playerKeycard); !valid) {
        return std::unexpected(valid.error());
    }
    // levelRequest may round the size up for level type 2, so req.size, not size, goes to the
    // generator.
    LevelRequest req = levelRequest(levelType, size, climate);
    LevelInfo info;
    info.made = GenerateLevel(climate, difficulty, playerKeycard, req.size, req.rooms, source);
    // Moved only after generation, so the caller gets back the request as generation edited it.
    info.rooms = std::move(req.rooms);
    return info;
}

zarn::Result<std::shared_ptr<Level>> GenerateLevelSelectRoom(int climate, zarn::rng::Source& source) {
    if (auto valid = CheckClimate(climate); !valid) return std::unexpected(valid.error());
    Room room = GetLevelSelect();
    // The room is shifted down HubRoomRow rows, and the level is made h + HubRoomRow + 1 tall,
    // leaving one row below the room. For the 24 x 15 hub that gives 24 x 28.
    room.Y += HubRoomRow;
    const int w = width(room.Tiles[0]);
    const int h = height(room.Tiles[0]);
    auto level = std::make_shared<Level>(NewLevel(w, h + HubRoomRow + 1));
    WallGrid walls = NewWallGrid(*level);
    // Cells beyond the level are skipped without a word.
    (void)copyRoomTiles(*level, room, room.X, room.Y, climate, nullptr,
                        [&](int x, int y) { markWalls(walls, *level, x, y); });
    // The grid is two rows shorter than the level. AddGenerators fills it, and it is not used
    // afterwards.
    Grid generatorWeights(static_cast<std::size_t>(w), std::vector<int>(static_cast<std::size_t>(h + HubRoomRow - 1)));
    AddGenerators(*level, room, room.X, room.Y, generatorWeights);
    // AssignWalls reads the flags marked during the tile copy, so it must come after the copy.
    AssignWalls(*level, climate, walls);
    AddWallCollision(*level);
    ClusterFloors(*level, climate, HubFloorShares, source);
    drawLevel(*level);
    return level;
}

}  // namespace structure
