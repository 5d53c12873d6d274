/*
 * Checks the room catalogue: GetRoomOfType and GetLevelChunks turn a requested type, a climate and
 * a random source into a RoomBlock that holds either one room or nested chunks, and roomsOf
 * flattens either form into a list. faults judges a room against structural rules: layer sizes,
 * allowed tile ids, exits that are straight runs on the room's edge, patrol nodes on floor, and
 * ranges for doodads, emitters, weight and lock. The first two tests apply faults to every type
 * under many seeds, for climates 0 and 1 and for the boss level, climate 2. Routing tests give a
 * request and a direct builder call identical scripted draws and require identical rooms. The rest
 * pin down single builders' layouts, weights and draw frequencies.
 */
#include "structure/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "grid_rows.h"
#include "structure/chemical_rooms.h"
#include "structure/chunk_blocks.h"
#include "structure/keyed_rooms.h"
#include "structure/level_rooms.h"
#include "structure/shaped_rooms.h"
#include "structure/storage_rooms.h"
#include "support/log_capture.h"
#include "support/scripted_source.h"
#include "tile/ids.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

using testing::Rows;
using zarn::testsupport::LogCapture;
using zarn::testsupport::ScriptedSource;

// Every room of a block, in chunk order.
std::vector<Room> roomsOf(const RoomBlock& block) {
    // A block without chunks is a leaf and yields its own room; otherwise chunks are flattened
    // depth first, so nested chunks keep their order.
    if (block.chunks.empty()) return {block.room};
    std::vector<Room> rooms;
    for (const RoomBlock& chunk : block.chunks) {
        for (Room& room : roomsOf(chunk)) rooms.push_back(std::move(room));
    }
    return rooms;
}

// Cells with nothing in layer 0 that the void around the room reaches: where
// corridors can come from.
std::vector<std::vector<bool>> outside(const Grid& floor) {
    // A breadth-first flood over layer 0 from every Empty border cell, moving in four directions
    // through Empty cells only. An Empty cell enclosed by floor is never reached: in a 3 x 3 room
    // whose border is all floor, the empty centre stays false.
    const int w = width(floor);
    const int h = height(floor);
    std::vector<std::vector<bool>> reached(w, std::vector<bool>(h, false));
    std::queue<Point> open;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            if (border && floor[x][y] == tile::Empty) {
                reached[x][y] = true;
                open.push({x, y});
            }
        }
    }
    while (!open.empty()) {
        const Point p = open.front();
        open.pop();
        for (const Point n : {Point{p.X - 1, p.Y}, Point{p.X + 1, p.Y}, Point{p.X, p.Y - 1}, Point{p.X, p.Y + 1}}) {
            // inGrid is tested first, so reached and floor are never indexed out of range.
            if (!inGrid(floor, n.X, n.Y) || reached[n.X][n.Y] || floor[n.X][n.Y] != tile::Empty) continue;
            reached[n.X][n.Y] = true;
            open.push(n);
        }
    }
    return reached;
}

// What is wrong with a room, one line per fault; empty when it is well
// formed.
std::vector<std::string> faults(const Room& room) {
    std::vector<std::string> found;
    // Folds all parts into one line with operator<<, so any streamable value, such as a Rect or
    // Point, can be part of a message.
    auto fault = [&found](auto&&... parts) {
        std::ostringstream line;
        (line << ... << parts);
        found.push_back(line.str());
    };

    const int w = width(room.Tiles[0]);
    const int h = height(room.Tiles[0]);
    // Later checks assume a grid of at least 2 x 2, so a smaller room is reported and checked no
    // further.
    if (w < 2 || h < 2) {
        fault("grid of ", w, " x ", h);
        return found;
    }
    for (std::size_t layer = 0; layer < room.Tiles.size(); ++layer) {
        if (width(room.Tiles[layer]) != w) fault("layer ", layer, " has ", width(room.Tiles[layer]), " columns");
        for (const auto& column : room.Tiles[layer]) {
            if (static_cast<int>(column.size()) != h) fault("layer ", layer, " has a column of ", column.size());
        }
    }
    // The per-cell checks below index every layer at [x][y] using layer 0's sizes, so they run
    // only when all layers match it.
    if (!found.empty()) return found;

    // Layer 0 may hold only these four floor ids and layer 1 only these door ids; layers 2 and 3
    // must stay all zero.
    const std::set<int> floorIds = {tile::Empty, tile::Blocked, tile::Floor, tile::Sink};
    const std::set<int> doorIds = {tile::Empty, tile::TallDoor, tile::SideDoor, tile::SideDoorMirrored};
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (!floorIds.contains(room.Tiles[0][x][y])) fault("layer 0 holds ", room.Tiles[0][x][y]);
            if (!doorIds.contains(room.Tiles[1][x][y])) fault("layer 1 holds ", room.Tiles[1][x][y]);
            if (room.Tiles[2][x][y] != 0 || room.Tiles[3][x][y] != 0) fault("layers 2 and 3 are written");
        }
    }

    // A missing exit is reported but the remaining checks still run; the hub test relies on
    // getting exactly this one line.
    if (room.Exit.empty()) fault("no exit");
    const auto reached = outside(room.Tiles[0]);
    // A cell counts as near the outside when it is on the border, reached by the flood, or has a
    // reached four-neighbour. Only interior cells get to the second line, so x - 1 through y + 1
    // stay inside the grid.
    auto nearOutside = [&](int x, int y) {
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || reached[x][y]) return true;
        return reached[x - 1][y] || reached[x + 1][y] || reached[x][y - 1] || reached[x][y + 1];
    };
    for (const Rect& e : room.Exit) {
        // An exit must be one cell wide, with min no greater than max: Rect{1, 1, 1, 2} is a
        // vertical run of two, while Rect{1, 1, 2, 2} is a square and is rejected.
        if (e.minX > e.maxX || e.minY > e.maxY || (e.minX != e.maxX && e.minY != e.maxY)) {
            fault("exit ", e, " is not a straight run");
            continue;
        }
        // The run is straight, so if both ends are in the grid every cell is, which the loop below
        // relies on.
        if (!inGrid(room.Tiles[0], e.minX, e.minY) || !inGrid(room.Tiles[0], e.maxX, e.maxY)) {
            fault("exit ", e, " leaves the grid");
            continue;
        }
        bool onEdge = false;
        for (int x = e.minX; x <= e.maxX; ++x) {
            for (int y = e.minY; y <= e.maxY; ++y) {
                // Every exit cell must hold a door in layer 1, but only one of its cells needs to
                // be near the outside.
                if (room.Tiles[1][x][y] == tile::Empty) fault("exit cell ", Point{x, y}, " has no door");
                onEdge = onEdge || nearOutside(x, y);
            }
        }
        if (!onEdge) fault("exit ", e, " is not on the room's edge");
    }

    for (const Point& p : room.PathNodes) {
        if (!inGrid(room.Tiles[0], p.X, p.Y) || room.Tiles[0][p.X][p.Y] != tile::Floor) {
            fault("patrol node ", p, " is not on floor");
        }
    }
    for (const DoodadRectangle& r : room.DoodadRects) {
        // Max may equal w or h, as the boss-screen rectangle {0, 0, 14, 42} on a 14 x 42 room
        // requires, so these bounds act as exclusive.
        if (r.minX < 0 || r.minY < 0 || r.maxX > w || r.maxY > h || r.minX > r.maxX || r.minY > r.maxY) {
            fault("doodad rectangle ", static_cast<const Rect&>(r), " leaves the room");
        }
        if (r.count < 0) fault("doodad count ", r.count);
    }
    for (const auto& [kind, points] : room.DoodadPoints) {
        for (const Point& p : points) {
            if (!inGrid(room.Tiles[0], p.X, p.Y)) fault("spot of kind ", kind, " at ", p, " leaves the room");
        }
    }
    for (const Generator& g : room.Generators) {
        if (!inGrid(room.Tiles[0], g.start.X, g.start.Y)) fault("emitter at ", g.start, " leaves the room");
        if (g.end.empty()) fault("emitter at ", g.start, " has no end");
        for (const Point& p : g.end) {
            if (!inGrid(room.Tiles[0], p.X, p.Y)) fault("stream end ", p, " leaves the room");
        }
    }
    if (room.PatrolWeight < 0) fault("patrol weight ", room.PatrolWeight);
    // Lock must be 0 to 4 inclusive.
    if (room.Lock < 0 || room.Lock > 4) fault("lock ", room.Lock);
    return found;
}

// Every type a request can name: the kinds, the specific builders, the
// weighted picks, the chunks, and a few that take the general pick.
std::vector<int> requestTypes() {
    // Together the lists cover 0 through 40, each once: 41 types in all.
    std::vector<int> types = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 36};
    for (int t = 11; t <= 35; ++t) types.push_back(t);
    for (int t = 37; t <= 40; ++t) types.push_back(t);
    return types;
}

TEST(Catalogue, EveryRoomTypeIsWellFormed) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    for (int climate : {0, 1}) {
        for (int type : requestTypes()) {
            for (std::uint64_t seed = 1; seed <= 12; ++seed) {
                // Seeds differ by type and seed, for example type 3 with seed 2 gives 2 * 7919 + 3
                // = 15841, and are the same for both climates.
                zarn::rng::Generator source(seed * 7919 + static_cast<std::uint64_t>(type));
                const RoomBlock block = GetRoomOfType(type, climate, source);
                // ASSERT ends the whole test at the first empty block, since a type that builds
                // nothing has no rooms to check.
                ASSERT_FALSE(block.isEmpty()) << "type " << type;
                for (const Room& room : roomsOf(block)) {
                    for (const std::string& fault : faults(room)) {
                        ADD_FAILURE() << "type " << type << " climate " << climate << " seed " << seed << ": "
                                      << fault << "\n"
                                      << Rows(room.Tiles[0]) << "\n"
                                      << Rows(room.Tiles[1]);
                    }
                }
            }
        }
    }
}

TEST(Catalogue, BossLevelRoomsAreWellFormed) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    for (int type : requestTypes()) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            zarn::rng::Generator source(seed * 104729 + static_cast<std::uint64_t>(type));
            // Climate 2 is the boss level; its rooms are checked for faults, but an empty block is
            // not asserted against here.
            for (const Room& room : roomsOf(GetRoomOfType(type, 2, source))) {
                for (const std::string& fault : faults(room)) {
                    ADD_FAILURE() << "type " << type << " seed " << seed << ": " << fault;
                }
            }
        }
    }
    // The hub is the one room without exits.
    EXPECT_EQ(faults(GetLevelSelect()), std::vector<std::string>{"no exit"});
}

// With every uniform drawn as u (and every integer 0), the draws that route
// a request leave the builder with the same script, so the request must
// give exactly what its builder gives. The values of u avoid landing
// exactly on a sum of weights, where a weighted draw with a fixed script
// would pick a weight of 0 and draw again forever.
struct Routing {
    int type;
    int climate;
    double u;
    // Builds the rooms the request should give, from the second copy of the same script.
    std::function<std::vector<Room>(zarn::rng::Source&)> expected;
    const char* what;
};

std::function<std::vector<Room>(zarn::rng::Source&)> one(RoomBuilder builder) {
    // Captures the builder by value, so the returned function does not depend on the argument's
    // lifetime.
    return [builder](zarn::rng::Source& source) { return std::vector<Room>{builder(source)}; };
}

TEST(Catalogue, RequestsReachTheirBuilders) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    // Each u is chosen against the splits its row tests. 0.0937 falls below both 0.2 and 0.3,
    // 0.5137 lies between 0.3 and 0.8, and 0.9071 sits above 0.8. 0.9923 is in the top twentieth,
    // which picks the T room for type 6. In climate 2 most requests land on the random normal
    // room, while specific builders such as type 17 are kept.
    const std::vector<Routing> table = {
        {1, 0, 0.5137, one(getEntranceRoom), "entrance"},
        {2, 1, 0.5137, one(getExitRoom), "exit"},
        {4, 0, 0.5137, one(getSupplyCloset), "utility: the closet's weight"},
        {5, 0, 0.0937, one(getWarehouse), "r < 0.2: warehouse"},
        {5, 0, 0.5137, one(getCenterless), "r >= 0.2: centreless"},
        {6, 0, 0.5137, one(getLRoom), "mostly the L room"},
        {6, 1, 0.9923, one(getTRoom), "the T room's twentieth"},
        {7, 0, 0.5137, one(getWaterFontRoom), "water font"},
        {8, 0, 0.5137, one(getRandNormalRoom), "random normal room outside the boss levels"},
        {9, 1, 0.5137, one(getRandLargeRoom), "random large room outside the boss levels"},
        {0, 0, 0.0937, one(getSmelterRoom), "general pick, r < 0.3: large"},
        {0, 0, 0.5137, one(getLRoom), "general pick, r < 0.8: normal"},
        {36, 0, 0.9071, one(getGoodyRoom), "general pick, else small"},
        {10, 1, 0.5137, one(getLRoom), "no type 10: the general pick"},
        {33, 0, 0.9071, one(getRandLargeRoom), "large never takes the general pick"},
        {34, 0, 0.9071, one(getRandNormalRoom), "normal by weight"},
        {35, 0, 0.9071, one(getGoodyRoom), "small by weight"},
        {34, 1, 0.0937,
         [](zarn::rng::Source& s) {
             return std::vector<Room>{getGoodyClosetRoom(s), getOiledTroughRoom(s)};
         },
         "normal by weight: the trough chunk"},
        {1, 2, 0.5137, one(getBossScreenRoom), "boss level entrance"},
        {2, 2, 0.5137, one(getRandNormalRoom), "boss level exit request"},
        {4, 2, 0.5137, one(getRandNormalRoom), "boss level utility"},
        {5, 2, 0.5137, one(getRandNormalRoom), "boss level warehouse"},
        {6, 2, 0.5137, one(getRandNormalRoom), "boss level T or L"},
        {7, 2, 0.5137, one(getRandNormalRoom), "boss level water font"},
        {9, 2, 0.5137, one(getRandNormalRoom), "boss level random large"},
        {33, 2, 0.9071, one(getRandNormalRoom), "boss level large by weight: type 9"},
        {17, 2, 0.5137, one(getEncoderRoom), "specific builders in every climate"},
        {37, 0, 0.5137,
         [](zarn::rng::Source& s) {
             std::vector<Room> rooms;
             for (int side : {0, 1, 0, 1, 0, 1}) rooms.push_back(goodyBase(side, s));
             return rooms;
         },
         "goody block"},
        {39, 1, 0.5137,
         [](zarn::rng::Source& s) {
             return std::vector<Room>{getGoodyClosetRoom(s), getParallelRoom(s)};
         },
         "storage block"},
        {40, 0, 0.5137,
         [](zarn::rng::Source& s) {
             return std::vector<Room>{getEncoderSquare(s), getLockedDoubleLink(s)};
         },
         "encoded block"},
    };
    for (const Routing& row : table) {
        // Two sources with the same script: one drives the request and the other drives the
        // builder called directly, so equal rooms show the request reached that builder.
        ScriptedSource request({row.u});
        ScriptedSource direct({row.u});
        // Both sides are flattened, so chunk rows compare as ordered lists of rooms.
        EXPECT_EQ(roomsOf(GetRoomOfType(row.type, row.climate, request)), row.expected(direct))
            << "type " << row.type << " climate " << row.climate << ": " << row.what;
    }
    // Types 11 to 32 each map straight to one builder in singleRoomMap, and only the block's own
    // room is compared.
    for (int type = 11; type <= 32; ++type) {
        ScriptedSource request({0.5137});
        ScriptedSource direct({0.5137});
        EXPECT_EQ(GetRoomOfType(type, 0, request).room, singleRoomMap.at(type)(direct)) << "type " << type;
    }
}

TEST(Catalogue, ChunksSpreadByTheirOwnMechanic) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    zarn::rng::Generator source(3);
    for (int type = 37; type <= 40; ++type) {
        // Chunk types 37 to 40 must come back with an explosion mechanic set and only leaf chunks
        // under it: six for type 37 and two for the others, each at X 0 with no mechanic of its
        // own.
        const RoomBlock block = GetLevelChunks(type, 1, source);
        EXPECT_TRUE(static_cast<bool>(block.explosionMechanic)) << type;
        EXPECT_EQ(block.chunks.size(), type == 37 ? 6u : 2u) << type;
        for (const RoomBlock& chunk : block.chunks) {
            EXPECT_TRUE(chunk.chunks.empty());
            EXPECT_EQ(chunk.X, 0);
            EXPECT_FALSE(chunk.explosionMechanic);
        }
    }
}

TEST(Catalogue, UnknownTypesGiveAnEmptyResultAndAnError) {
    LogCapture log(zarn::dlog::LogLevel::Error);
    zarn::rng::Generator source(5);
    // 41 is past the last chunk type and 57 past every request type. Each gives an empty block and
    // an error naming the type, with the message's two spaces before the number.
    const RoomBlock chunk = GetLevelChunks(41, 0, source);
    EXPECT_TRUE(chunk.isEmpty());
    EXPECT_TRUE(log.Contains("Chunk not found  41")) << log.Text();
    EXPECT_TRUE(GetRoomOfType(57, 1, source).isEmpty());
    EXPECT_TRUE(log.Contains("Chunk not found  57")) << log.Text();

    // getSpecificRoom has no builder for type 10, so it returns a default Room and logs its own
    // message; a type 10 request instead takes the general pick, as the routing table shows.
    EXPECT_EQ(getSpecificRoom(10, source), Room{});
    EXPECT_TRUE(log.Contains("Room type not found  10")) << log.Text();

    // 36 is a valid chunk type, which shows the empty result above is not the chunk lookup failing
    // for every type.
    EXPECT_FALSE(GetLevelChunks(36, 0, source).isEmpty());
    EXPECT_FALSE(blockOf(GetLevelSelect()).isEmpty());
}

TEST(Catalogue, BossLevelExitRequestIsLogged) {
    LogCapture log(zarn::dlog::LogLevel::Error);
    zarn::rng::Generator source(8);
    // Climate 2 has no exit room: the request logs an error and returns a room that is not a level
    // end, with patrol weight 15.
    const RoomBlock block = GetRoomOfType(2, 2, source);
    EXPECT_TRUE(log.Contains("Boss level does not have an exit this should not have happened")) << log.Text();
    EXPECT_FALSE(block.room.LevelEnd);
    EXPECT_EQ(block.room.PatrolWeight, 15);
}

TEST(Catalogue, BossScreenRoomStandsOnBlockedRows) {
    zarn::rng::Generator source(3);
    const Room room = getBossScreenRoom(source);
    // These ASSERTs guard the indexing below, which assumes a 14 x 42 room.
    ASSERT_EQ(width(room.Tiles[0]), 14);
    ASSERT_EQ(height(room.Tiles[0]), 42);
    for (int x = 0; x < 14; ++x) {
        // Rows 30 to 41, the bottom twelve, are Blocked floor with nothing in layers 1 to 3.
        for (int y = 30; y < 42; ++y) {
            EXPECT_EQ(room.Tiles[0][x][y], tile::Blocked) << x << "," << y;
            for (int layer = 1; layer < 4; ++layer) EXPECT_EQ(room.Tiles[layer][x][y], 0);
        }
    }
    EXPECT_EQ(room.Exit.size(), 6u);
    EXPECT_EQ(room.PatrolWeight, 0);
    EXPECT_TRUE(room.LevelStart);
    EXPECT_EQ(room.PathNodes, (std::vector<Point>{{7, 15}}));
    // The second rectangle covers the whole room with a count of 14 * 42 * 7 / 6, that is 588 * 7
    // / 6 = 686.
    EXPECT_EQ(room.DoodadRects,
              (std::vector<DoodadRectangle>{{{5, 1, 6, 2}, 1, 4, true}, {{0, 0, 14, 42}, 14 * 42 * 7 / 6, 0, false}}));
    EXPECT_EQ(room.DoodadRemove, (std::map<int, bool>{{0, true}}));
}

TEST(Catalogue, TypeSixFollowsItsWeights) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    zarn::rng::Generator source(11);
    int tRooms = 0;
    const int requests = 4000;
    for (int i = 0; i < requests; ++i) {
        const Room room = GetRoomOfType(6, 0, source).room;
        // Only the T room has the exit at the left end of its bar.
        const bool t = std::ranges::find(room.Exit, Rect{1, 1, 1, 2}) != room.Exit.end();
        tRooms += t ? 1 : 0;
    }
    // 0.05 of 4000 is 200, with a spread of about 14.
    EXPECT_GT(tRooms, 150);
    // The band from 150 to 250 lies about 3.6 spreads either side of 200, so a correct rate rarely
    // fails it.
    EXPECT_LT(tRooms, 250);
}

// The side exits are kept by a draw below 2, so at most one of them: three
// or four exits in all.
TEST(Catalogue, TRoomKeepsItsThreeEndExits) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    std::set<std::size_t> counts;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        zarn::rng::Generator source(seed);
        const Room room = getTRoom(source);
        const int w = width(room.Tiles[0]);
        const int h = height(room.Tiles[0]);
        // Exits at both bar ends and at the foot of the stem must be present for every seed. With
        // w = 14 and h = 12 they are Rect{12, 1, 12, 2}, Rect{1, 1, 1, 2} and Rect{6, 10, 7, 10}.
        for (const Rect end : {Rect{w - 2, 1, w - 2, 2}, Rect{1, 1, 1, 2}, Rect{w / 2 - 1, h - 2, w / 2, h - 2}}) {
            EXPECT_NE(std::ranges::find(room.Exit, end), room.Exit.end()) << "seed " << seed << " " << end;
        }
        counts.insert(room.Exit.size());
        // Weight scales with width: 3 * 14 / 2 = 21 for a 14-wide room.
        EXPECT_EQ(room.PatrolWeight, 3 * w / 2);
    }
    // Over 60 seeds, both the three-exit and the four-exit forms must appear.
    EXPECT_EQ(counts, (std::set<std::size_t>{3, 4}));
}

TEST(Catalogue, EncoderRoomNodeFollowsItsFirstExit) {
    std::set<Point> nodes;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        zarn::rng::Generator source(seed);
        const Room room = getEncoderRoom(source);
        ASSERT_GE(room.Exit.size(), 2u);
        // The single patrol node is (5, 3) when the first exit is the run from (9, 5) to (10, 5),
        // and (3, 3) otherwise; both must occur over 30 seeds.
        const Point expected = room.Exit[0] == Rect{9, 5, 10, 5} ? Point{5, 3} : Point{3, 3};
        EXPECT_EQ(room.PathNodes, (std::vector<Point>{expected})) << "seed " << seed;
        nodes.insert(room.PathNodes[0]);
        EXPECT_EQ(room.DoodadPoints, (std::map<int, std::vector<Point>>{{0, {{6, 0}}}}));
    }
    EXPECT_EQ(nodes, (std::set<Point>{{3, 3}, {5, 3}}));
}

TEST(Catalogue, WarehouseHasOneBlockOrFourShelves) {
    std::set<std::size_t> exits;
    std::set<std::size_t> layouts;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        zarn::rng::Generator source(seed);
        const Room room = getWarehouse(source);
        exits.insert(room.Exit.size());
        layouts.insert(room.DoodadRects.size());
        // One rectangle means the single-block layout; any other count must be exactly the four
        // shelf rectangles, each with count 36.
        if (room.DoodadRects.size() == 1) {
            EXPECT_EQ(room.DoodadRects[0], (DoodadRectangle{{4, 4, 16, 8}, 240, 0, false}));
        } else {
            EXPECT_EQ(room.DoodadRects, (std::vector<DoodadRectangle>{{{3, 2, 5, 10}, 36, 0, false},
                                                                      {{7, 2, 9, 10}, 36, 0, false},
                                                                      {{11, 2, 13, 10}, 36, 0, false},
                                                                      {{15, 2, 17, 10}, 36, 0, false}}));
        }
    }
    // Across 40 seeds, exit counts of two, three and four must all show up, as must both layouts.
    EXPECT_EQ(exits, (std::set<std::size_t>{2, 3, 4}));
    EXPECT_EQ(layouts, (std::set<std::size_t>{1, 4}));
}

TEST(Catalogue, TRoomPicture) {
    // a = 0, c = 0, d = 0: 14 x 12; the ends are not swapped, no side exit.
    ScriptedSource draws({0.5137}, {0});
    const Room room = getTRoom(draws);
    EXPECT_EQ(Rows(room.Tiles[0]),
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "0 6 6 6 6 6 6 6 6 6 6 6 6 0\n"
              "0 6 6 6 6 6 6 6 6 6 6 6 6 0\n"
              "0 0 6 6 6 6 6 6 6 6 6 6 0 0\n"
              "0 0 0 0 0 6 6 6 6 0 0 0 0 0\n"
              "0 0 0 0 0 6 6 6 6 0 0 0 0 0\n"
              "0 0 0 0 0 6 6 6 6 0 0 0 0 0\n"
              "0 0 0 0 0 6 6 6 6 0 0 0 0 0\n"
              "0 0 0 0 0 6 6 6 6 0 0 0 0 0\n"
              "0 0 0 0 0 6 6 6 6 0 0 0 0 0\n"
              "0 0 0 0 0 0 6 6 0 0 0 0 0 0\n"
              "0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    // 3 * 14 / 2 = 21 for this 14-wide room, matching the rule checked in
    // TRoomKeepsItsThreeEndExits.
    EXPECT_EQ(room.PatrolWeight, 21);
    EXPECT_EQ(room.PathNodes.front(), (Point{7, 6}));
}

TEST(Catalogue, RequestsRepeatForASeed) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    for (int type : requestTypes()) {
        // Two fresh generators seeded 99 must give equal flattened rooms for every type in climate
        // 1.
        zarn::rng::Generator first(99);
        zarn::rng::Generator second(99);
        EXPECT_EQ(roomsOf(GetRoomOfType(type, 1, first)), roomsOf(GetRoomOfType(type, 1, second))) << type;
    }
}

}  // namespace
}  // namespace structure
