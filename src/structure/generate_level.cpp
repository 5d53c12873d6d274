/*
 * Builds a complete level from a room request: requested blocks are shuffled and separated, a
 * level of the resulting size is made, and the rooms are copied in, furnished and stocked with
 * pickups before level-wide overlays, corridors, doodad removal, void weights and patrol clearing.
 * Spawning, walls with their collision boxes, floor clusters, drawing and the overlay follow. The
 * path-weight grid and the wall grid are threaded through nearly every step and accumulate as they
 * go, and the global levelPNodes and pathNodeIndexes lists are cleared and refilled on each call,
 * so each step works on what the earlier ones left.
 */
#include "structure/generate_level.h"

#include <cstddef>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "structure/corridors.h"
#include "structure/doodad_clearing.h"
#include "structure/doodad_tables.h"
#include "structure/doodads.h"
#include "structure/floor_clusters.h"
#include "structure/generators.h"
#include "structure/goody_pickups.h"
#include "structure/level_blocks.h"
#include "structure/level_corridors.h"
#include "structure/level_drawing.h"
#include "structure/level_exit.h"
#include "structure/level_spots.h"
#include "structure/patrol.h"
#include "structure/room_copy.h"
#include "structure/separation.h"
#include "structure/wall_collision.h"
#include "structure/walls.h"
#include "tile/tile.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/drawstack.h"

namespace structure {

namespace {

// The draw-stack entry of the overlay list.
constexpr int OverlayEntry = 1;
// Doodad path weights: those of the rooms' own rectangles, of the first
// level-wide rectangle, and of every later one.
constexpr int RoomDoodadWeight = 1000;
constexpr int FirstOverlayWeight = 100;

// One zeroed column per level column, each as long as the matching layer-0 column.
Grid NewWeights(const Level& level) {
    Grid weights(static_cast<std::size_t>(level.Width()));
    for (int x = 0; x < level.Width(); ++x) weights[x].assign(level[0][x].size(), 0);
    return weights;
}

// Copies every room in, publishing patrol nodes and the player start and
// noting the locks that need encoders.
void placeRooms(Level& level, std::vector<Room>& rooms, int climate, int playerKeycard, Grid& weights,
                WallGrid& walls, EncodersNeeded& encoders, zarn::rng::Source& source) {
    // After each room, running is the index of its last patrol node in levelPNodes; rooms of 2 and
    // 3 nodes record 1 and 4, and a node-less first room records -1.
    int running = -1;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Room& r = rooms[i];
        const int rx = r.X;
        const int ry = r.Y;
        zarn::dlog::Verb("Room index is at Tile", i, rx, ry);
        // The start is the room's first path node, turned from tile to pixel units.
        if (r.LevelStart && !r.PathNodes.empty()) {
            PlayerStartX = TileWidthf64 * (r.PathNodes[0].X + rx);
            PlayerStartY = TileHeightf64 * (r.PathNodes[0].Y + ry);
        }
        if (r.LevelEnd) {
            placeExitRoom(r, rx, ry, encoders, source);
        } else {
            noteRoomLock(r, playerKeycard, encoders);
        }
        for (const Point& p : r.PathNodes) {
            levelPNodes.push_back({p.X + rx, p.Y + ry});
            ++running;
        }
        pathNodeIndexes.push_back({running, r.PatrolWeight});
        // The callback marks walls at each position it is given; a false result only logs a
        // warning.
        const bool inBounds = copyRoomTiles(level, r, rx, ry, climate, &weights,
                                            [&](int x, int y) { markWalls(walls, level, x, y); });
        AddGenerators(level, r, rx, ry, weights);
        if (!inBounds) zarn::dlog::Warn("Room was not fully on the map: ", i);
    }
    zarn::dlog::Info("Rooms placed");
    // Patrol flags are set after every room is copied, on whatever layer-0 tile then stands at
    // each in-bounds node.
    for (const Point& p : levelPNodes) {
        if (level.InBounds(p.X, p.Y) && level[0][p.X][p.Y]) level[0][p.X][p.Y]->SetPatrolNode(true);
    }
}

// The rooms' own doodads, and their spots gathered level-wide by kind.
std::map<int, std::vector<Point>> furnishRooms(Level& level, const std::vector<Room>& rooms, int climate,
                                               Grid& weights, const WallGrid& walls, zarn::rng::Source& source) {
    std::map<int, std::vector<Point>> pointsOfInterest;
    for (const Room& r : rooms) {
        // The room's first tile layer gives the width and height passed with each of its doodad
        // rectangles.
        const int w = width(r.Tiles[0]);
        const int h = height(r.Tiles[0]);
        for (const DoodadRectangle& rect : r.DoodadRects) {
            PlaceDoodads(level, rect, r.X, r.Y, w, h, climate, weights, RoomDoodadWeight, walls, source);
        }
        for (const auto& [kind, points] : r.DoodadPoints) {
            auto& all = pointsOfInterest[kind];
            // Spots are moved from room to level coordinates and merged across rooms by kind.
            for (const Point& p : points) all.push_back({p.X + r.X, p.Y + r.Y});
        }
    }
    return pointsOfInterest;
}

void layItem(const std::shared_ptr<effects::Pickup>& item, const Point& spot) {
    item->SetPos(TileWidthf64 * spot.X, TileHeightf64 * spot.Y);
    // The draw layer follows the item's y plus 32; an item without a renderable is only moved.
    if (item->R) item->R->SetLayer(static_cast<int>(item->Y()) + 32);
}

// The items on the spots: one per required spot, then the optional spots
// in a random order while items last.
std::vector<std::shared_ptr<effects::Pickup>> stockItems(SpotUse& use, int difficulty, zarn::rng::Source& source) {
    requireAnItem(use);
    const int needed = static_cast<int>(use.neededGoodyPoints.size());
    const int wanted = static_cast<int>(use.wantedGoodyPoints.size());
    auto items = GenerateGoodies(needed, needed + wanted, difficulty, source);
    std::size_t next = 0;
    for (const Point& spot : use.neededGoodyPoints) {
        // When items run short the loop stops; items left after the spots run out are returned
        // unplaced.
        if (next >= items.size()) break;
        zarn::dlog::Info("Goody of type ", items[next]->Bonus);
        layItem(items[next++], spot);
    }
    // Shuffling decides which optional spots get the remaining items.
    shuffleSpots(use.wantedGoodyPoints, source);
    for (const Point& spot : use.wantedGoodyPoints) {
        if (next >= items.size()) break;
        layItem(items[next++], spot);
    }
    return items;
}

void spawnDoodads(const Level& level) {
    const auto& functions = doodadFunctions();
    // Layer 0 is skipped; only tiles on later layers whose id has a registered function spawn
    // anything.
    for (std::size_t layer = 1; layer < LevelLayers; ++layer) {
        for (int x = 0; x < level.Width(); ++x) {
            // Bounded by both the level height and the column's length, so a short column is not
            // overrun.
            for (int y = 0; y < level.Height() && y < static_cast<int>(level[layer][x].size()); ++y) {
                const auto& t = level[layer][x][y];
                if (!t) continue;
                const auto spawn = functions.find(t->Id());
                if (spawn != functions.end()) spawn->second(x, y);
            }
        }
    }
}

}  // namespace

GeneratedLevel GenerateLevel(int climate, int difficulty, int playerKeycard, int sizeR, RoomRequest& desiredRooms,
                             zarn::rng::Source& source) {
    zarn::dlog::Error("Generating a level\n\n", "climate", climate);
    auto blocks = requestedBlocks(desiredRooms, sizeR, climate, source);
    shuffleBlocks(blocks, source);
    SeparatedRooms separated = SeparateRoomBlocks(std::move(blocks), difficulty, source);
    std::vector<Room>& rooms = separated.rooms;
    zarn::dlog::Verb("w, h", separated.width, separated.height);
    zarn::dlog::Info("Creating Level");

    GeneratedLevel made;
    made.level = std::make_shared<Level>(NewLevel(separated.width, separated.height));
    Level& level = *made.level;
    zarn::dlog::Info("Level Initialized");
    WallGrid walls = NewWallGrid(level);
    // weights aliases made.pathWeights, so every step below writes the returned grid directly.
    Grid& weights = made.pathWeights;
    weights = NewWeights(level);
    // These global lists are cleared here because placeRooms only appends to them.
    levelPNodes.clear();
    pathNodeIndexes.clear();

    EncodersNeeded encodersNeeded;
    placeRooms(level, rooms, climate, playerKeycard, weights, walls, encodersNeeded, source);
    const auto pointsOfInterest = furnishRooms(level, rooms, climate, weights, walls, source);

    const std::vector<int> encoders = encoderList(encodersNeeded, static_cast<int>(rooms.size()));
    // Counts encoders by doodad, offset so FirstEncoderDoodad lands at index 1.
    for (const int doodad : encoders) ++made.encodersPlanned[doodad - FirstEncoderDoodad + 1];
    made.playerKeycard = playerKeycard;
    SpotUse use = useSpots(pointsOfInterest, encoders, level.Width(), level.Height(), source);
    made.pickups = stockItems(use, difficulty, source);
    for (std::size_t i = 0; i < use.roomOverlays.size(); ++i) {
        const DoodadRectangle& rect = use.roomOverlays[i];
        zarn::dlog::Error("Roomover", static_cast<const Rect&>(rect));
        // Overlays span the whole level from origin (0, 0); only the first carries a path weight.
        PlaceDoodads(level, rect, 0, 0, level.Width(), level.Height(), climate, weights,
                     i == 0 ? FirstOverlayWeight : 0, walls, source);
    }

    const Corridors corridors = ConnectRooms(level, climate, rooms);
    zarn::dlog::Info("Connect SubRoutine Completed");
    std::ostringstream lanes;
    for (const int n : corridors.pathSizes) lanes << n << ' ';
    zarn::dlog::Info(lanes.str());
    layCorridors(level, corridors, climate, weights, walls);
    zarn::dlog::Info("Rooms connected");
    zarn::dlog::Info("DOverlay Rects sorta there");

    // Only rooms listing doodads to remove are revisited, after the corridors are laid.
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (rooms[i].DoodadRemove.empty()) continue;
        zarn::dlog::Info("Idx for roomList", i);
        removeRoomDoodads(level, rooms[i], climate, weights);
    }
    zarn::dlog::Info("Doodads Removed");
    addVoidWeights(level, weights);
    clearPatrolRoutes(level, climate, weights, source);
    spawnDoodads(level);

    // Wall pieces are assigned first; their corners then give the collision boxes.
    auto corners = AssignWalls(level, climate, walls);
    made.wallBoxes = AddWallCollision(corners);
    ClusterFloors(level, climate, EqualFloorShares(climate), source);
    zarn::dlog::Info("Walls and their collision added");
    drawLevel(level);

    made.overlay = NewOverlay(level.Width(), level.Height());
    // The overlay is made active from layer 0 and drawn on the overlay entry; the draw result is
    // ignored.
    made.overlay->AssignActive(level[0]);
    (void)zarn::render::Draw(made.overlay, OverlayEntry);

    zarn::dlog::Info("The level has been Generated");
    SetCumulativeWeights();
    // Rooms are moved out last, since every earlier step reads them.
    made.rooms = std::move(rooms);
    return made;
}

}  // namespace structure
