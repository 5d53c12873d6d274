/*
 * Builds one level from a room request in a fixed order: blocks are chosen, shuffled and spread
 * apart, then copied into a fresh level, furnished, stocked with items, overlaid, joined by
 * corridors, cleaned up, spawned, walled, floored and drawn. Two grids run through every step: the
 * path weights (kept in the result) and the wall marks that AssignWalls turns into walls near the
 * end. The global patrol tables and the player start are written during room placement and read
 * again by the reachability check and SetCumulativeWeights. Encoders that find no wall before the
 * corridors get a second try after them, so that order must hold.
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
#include "structure/keycard_reach.h"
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

// One column per level column, each as tall as layer 0's column at that x, all starting at 0.
Grid NewWeights(const Level& level) {
    Grid weights(static_cast<std::size_t>(level.Width()));
    for (int x = 0; x < level.Width(); ++x) weights[x].assign(level[0][x].size(), 0);
    return weights;
}

// Copies every room in, publishing patrol nodes and the player start and
// noting the locks that need encoders.
void placeRooms(Level& level, std::vector<Room>& rooms, int climate, int playerKeycard, Grid& weights,
                WallGrid& walls, EncodersNeeded& encoders, zarn::rng::Source& source) {
    // Starts at -1 so that after a room's nodes are pushed it holds the index of that room's last
    // node in levelPNodes: rooms with 3 and 2 nodes record 2 and then 4. A room without nodes
    // repeats the previous value, and a first room without nodes records -1.
    int running = -1;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Room& r = rooms[i];
        const int rx = r.X;
        const int ry = r.Y;
        zarn::dlog::Verb("Room index is at Tile", i, rx, ry);
        // The start is stored in pixels, taken from the room's first path node plus the room
        // origin. A later start room overwrites an earlier one. If no start room has nodes, the
        // globals keep whatever they held before this call.
        if (r.LevelStart && !r.PathNodes.empty()) {
            PlayerStartX = TileWidthf64 * (r.PathNodes[0].X + rx);
            PlayerStartY = TileHeightf64 * (r.PathNodes[0].Y + ry);
        }
        // The exit room and the other rooms feed their lock needs into encoders by different
        // routines.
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
        // Returns whether the room fit on the map. markWalls records wall marks for each cell that
        // copyRoomTiles reports through the callback.
        const bool inBounds = copyRoomTiles(level, r, rx, ry, climate, &weights,
                                            [&](int x, int y) { markWalls(walls, level, x, y); });
        // Runs after the room's tiles are copied, so the sink check sees the room's floor pictures
        // and the stream weights add onto the room's own weights.
        AddGenerators(level, r, rx, ry, weights);
        if (!inBounds) zarn::dlog::Warn("Room was not fully on the map: ", i);
    }
    zarn::dlog::Info("Rooms placed");
    // Flags are set only after every room is copied, so each flag lands on the tile that ends up
    // in its cell. Nodes off the map or on an empty layer-0 cell are skipped.
    for (const Point& p : levelPNodes) {
        if (level.InBounds(p.X, p.Y) && level[0][p.X][p.Y]) level[0][p.X][p.Y]->SetPatrolNode(true);
    }
}

// The rooms' own doodads, and their spots gathered level-wide by kind.
std::map<int, std::vector<Point>> furnishRooms(Level& level, const std::vector<Room>& rooms, int climate,
                                               Grid& weights, const WallGrid& walls, zarn::rng::Source& source) {
    // Keyed by doodad kind. Spots of the same kind from different rooms merge into one list, in
    // room order, in level coordinates.
    std::map<int, std::vector<Point>> pointsOfInterest;
    for (const Room& r : rooms) {
        // The room's size comes from its layer-0 grid and goes to PlaceDoodads together with the
        // room origin.
        const int w = width(r.Tiles[0]);
        const int h = height(r.Tiles[0]);
        for (const DoodadRectangle& rect : r.DoodadRects) {
            PlaceDoodads(level, rect, r.X, r.Y, w, h, climate, weights, RoomDoodadWeight, walls, source);
        }
        for (const auto& [kind, points] : r.DoodadPoints) {
            auto& all = pointsOfInterest[kind];
            for (const Point& p : points) all.push_back({p.X + r.X, p.Y + r.Y});
        }
    }
    return pointsOfInterest;
}

// Four consecutive ids, one per keycard 1 to 4. An encoder's keycard is its id minus
// FirstEncoderDoodad plus 1.
bool isEncoderDoodad(int doodad) { return doodad >= FirstEncoderDoodad && doodad < FirstEncoderDoodad + 4; }

// The spots and the level-wide rectangles, in order. Returns the encoders
// that found no free upper wall: a room's spot can be taken already (two
// spots on one cell), and with every locked room holding its own upper
// walls the free ones can run out before the corridors bring theirs.
std::vector<int> placeOverlays(Level& level, const std::vector<DoodadRectangle>& overlays, int climate,
                               Grid& weights, const WallGrid& walls, zarn::rng::Source& source) {
    std::vector<int> unplaced;
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        const DoodadRectangle& rect = overlays[i];
        zarn::dlog::Verb("Roomover", static_cast<const Rect&>(rect));
        // Overlays are already in level coordinates, so the origin is (0, 0) and the bounds are
        // the whole level. Only the first overlay adds path weight.
        const int placed = PlaceDoodads(level, rect, 0, 0, level.Width(), level.Height(), climate, weights,
                                        i == 0 ? FirstOverlayWeight : 0, walls, source);
        // Only encoder shortfalls are kept. With count 3 and 1 placed, two copies of the id are
        // appended. Other doodads that do not fit are dropped.
        if (isEncoderDoodad(rect.doodadType) && placed < rect.count) {
            unplaced.insert(unplaced.end(), static_cast<std::size_t>(rect.count - placed), rect.doodadType);
        }
    }
    return unplaced;
}

// Encoders left over go on any free upper wall once the corridors have
// added theirs, so that the level keeps every encoder it planned.
void placeLeftEncoders(Level& level, const std::vector<int>& encoders, int climate, Grid& weights,
                       const WallGrid& walls, zarn::rng::Source& source) {
    for (const int encoder : encoders) {
        // Each leftover encoder gets its own one-count rectangle spanning the whole level.
        const DoodadRectangle anywhere{{0, 0, level.Width(), level.Height()}, 1, encoder, true};
        zarn::dlog::Info("Encoder placed after the corridors", encoder);
        // A failed second try is only logged; that encoder is then gone.
        if (PlaceDoodads(level, anywhere, 0, 0, level.Width(), level.Height(), climate, weights, 0, walls, source) ==
            0) {
            zarn::dlog::Warn("No free upper wall left for an encoder of keycard", encoder - FirstEncoderDoodad + 1);
        }
    }
}

// The position is in pixels. The render layer is the pixel Y plus 32, so it rises with the row.
// Items without a renderable skip that step.
void layItem(const std::shared_ptr<effects::Pickup>& item, const Point& spot) {
    item->SetPos(TileWidthf64 * spot.X, TileHeightf64 * spot.Y);
    if (item->R) item->R->SetLayer(static_cast<int>(item->Y()) + 32);
}

// The items on the spots: one per required spot, then the optional spots
// in a random order while items last.
std::vector<std::shared_ptr<effects::Pickup>> stockItems(SpotUse& use, int difficulty, zarn::rng::Source& source) {
    requireAnItem(use);
    const int needed = static_cast<int>(use.neededGoodyPoints.size());
    const int wanted = static_cast<int>(use.wantedGoodyPoints.size());
    // There may be fewer items than required spots. Both loops stop when items run out, so
    // required spots fill first. With 2 required spots, 5 optional spots and 4 items, both
    // required spots are filled, then the first 2 shuffled optional spots.
    auto items = GenerateGoodies(needed, needed + wanted, difficulty, source);
    std::size_t next = 0;
    for (const Point& spot : use.neededGoodyPoints) {
        if (next >= items.size()) break;
        zarn::dlog::Info("Goody of type ", items[next]->Bonus);
        layItem(items[next++], spot);
    }
    // The shuffle decides which optional spots get the leftover items.
    shuffleSpots(use.wantedGoodyPoints, source);
    for (const Point& spot : use.wantedGoodyPoints) {
        if (next >= items.size()) break;
        layItem(items[next++], spot);
    }
    // Returns the whole list GenerateGoodies made, whether or not each item was laid.
    return items;
}

void spawnDoodads(const Level& level, zarn::rng::Source& source) {
    // Layer 0 is skipped. Each tile whose id has an entry in the table spawns with its cell. The y
    // bound also guards columns shorter than Height.
    const auto& functions = doodadFunctions();
    for (std::size_t layer = 1; layer < LevelLayers; ++layer) {
        for (int x = 0; x < level.Width(); ++x) {
            for (int y = 0; y < level.Height() && y < static_cast<int>(level[layer][x].size()); ++y) {
                const auto& t = level[layer][x][y];
                if (!t) continue;
                const auto spawn = functions.find(t->Id());
                if (spawn != functions.end()) spawn->second(x, y, source);
            }
        }
    }
}

}  // namespace

GeneratedLevel GenerateLevel(int climate, int difficulty, int playerKeycard, int sizeR, RoomRequest& desiredRooms,
                             zarn::rng::Source& source) {
    zarn::dlog::Info("Generating a level\n\n", "climate", climate);
    // Blocks are shuffled before separation, so placement order does not follow the request's
    // order.
    auto blocks = requestedBlocks(desiredRooms, sizeR, climate, source);
    shuffleBlocks(blocks, source);
    SeparatedRooms separated = SeparateRoomBlocks(std::move(blocks), difficulty, source);
    std::vector<Room>& rooms = separated.rooms;
    zarn::dlog::Verb("w, h", separated.width, separated.height);
    zarn::dlog::Info("Creating Level");

    GeneratedLevel made;
    // The level takes the size that separation produced.
    made.level = std::make_shared<Level>(NewLevel(separated.width, separated.height));
    Level& level = *made.level;
    zarn::dlog::Info("Level Initialized");
    WallGrid walls = NewWallGrid(level);
    Grid& weights = made.pathWeights;
    weights = NewWeights(level);
    // The patrol tables are globals. Clearing them keeps a second call from appending to an
    // earlier level's nodes.
    levelPNodes.clear();
    pathNodeIndexes.clear();

    EncodersNeeded encodersNeeded;
    placeRooms(level, rooms, climate, playerKeycard, weights, walls, encodersNeeded, source);
    const auto pointsOfInterest = furnishRooms(level, rooms, climate, weights, walls, source);

    // encodersPlanned is counted here, before any placement, so it can exceed the encoders that
    // finally land.
    const std::vector<int> encoders = encoderList(encodersNeeded, static_cast<int>(rooms.size()));
    for (const int doodad : encoders) ++made.encodersPlanned[doodad - FirstEncoderDoodad + 1];
    made.playerKeycard = playerKeycard;
    // Splits the gathered spots into item spots and overlay rectangles, given the encoders still
    // to place.
    SpotUse use = useSpots(pointsOfInterest, encoders, level.Width(), level.Height(), source);
    made.pickups = stockItems(use, difficulty, source);
    // Runs before the corridors exist. Encoders that do not fit are retried at the
    // placeLeftEncoders call below.
    const std::vector<int> unplacedEncoders = placeOverlays(level, use.roomOverlays, climate, weights, walls, source);

    const Corridors corridors = ConnectRooms(level, climate, rooms);
    zarn::dlog::Info("Connect SubRoutine Completed");
    std::ostringstream lanes;
    for (const int n : corridors.pathSizes) lanes << n << ' ';
    zarn::dlog::Info(lanes.str());
    layCorridors(level, corridors, climate, weights, walls);
    placeLeftEncoders(level, unplacedEncoders, climate, weights, walls, source);
    zarn::dlog::Info("Rooms connected");
    zarn::dlog::Info("DOverlay Rects sorta there");
    // Nothing above ties a locked room to where its keycard's encoders end
    // up; a room that one keycard at a time never opens loses its lock.
    const Point start{static_cast<int>(PlayerStartX / TileWidthf64), static_cast<int>(PlayerStartY / TileHeightf64)};
    unlockUnreachableRooms(level, rooms, start, playerKeycard);

    // Only rooms with a removal list are touched, after corridors and unlocking have changed the
    // level.
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (rooms[i].DoodadRemove.empty()) continue;
        zarn::dlog::Info("Idx for roomList", i);
        removeRoomDoodads(level, rooms[i], climate, weights);
    }
    zarn::dlog::Info("Doodads Removed");
    // Doors off the floor go first, then void weights and patrol-route clearing. Spawning comes
    // last among these, so it sees layers 1 and up only after every removal.
    removeDoorsOffFloor(level, weights);
    addVoidWeights(level, weights);
    clearPatrolRoutes(level, climate, weights, source);
    spawnDoodads(level, source);

    // The wall marks gathered since room placement become walls here. Collision boxes are then
    // taken from the walled level, before the floors are clustered.
    AssignWalls(level, climate, walls);
    made.wallBoxes = AddWallCollision(level);
    ClusterFloors(level, climate, EqualFloorShares(climate), source);
    zarn::dlog::Info("Walls and their collision added");
    drawLevel(level);

    // The overlay matches the level's size and takes its active cells from layer 0. The draw
    // call's result is ignored.
    made.overlay = NewOverlay(level.Width(), level.Height());
    made.overlay->AssignActive(level[0]);
    (void)zarn::render::Draw(made.overlay, OverlayEntry);

    zarn::dlog::Info("The level has been Generated");
    // Called once every patrol node and room index is in the tables.
    SetCumulativeWeights();
    // The rooms move into the result; separated is not read after this.
    made.rooms = std::move(rooms);
    return made;
}

}  // namespace structure
