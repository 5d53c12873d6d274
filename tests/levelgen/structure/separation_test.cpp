/*
 * Checks how room blocks are spread into a level: the touching test with its padding, random
 * pushes that move blocks until none touch, the fallback to rows when passes run out, chunk
 * layouts such as hallways and directional explosions, and the coalesce that shifts everything to
 * leave six free cells left and above. Every finished level is as wide and as high as its farthest
 * room edge plus 24. A randomized test then checks, over many seeds, room counts, margins, overlap
 * and that one seed always repeats the same layout.
 */
#include "structure/separation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "structure/catalogue.h"
#include "structure/chunk_blocks.h"
#include "structure/mechanics.h"
#include "structure/templates.h"
#include "support/log_capture.h"
#include "support/scripted_source.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

using zarn::testsupport::LogCapture;
using zarn::testsupport::ScriptedSource;

// A block made from one plain tiled room of the given size, with no chunks.
RoomBlock plain(int w, int h) { return blockOf(baseTiledRoom(w, h, {})); }

// A block of the given extent, as separation sees it after the bottom-up
// pass.
RoomBlock sized(int x, int y, int w, int h) {
    // Only position and size are set; tiles and chunks keep their defaults.
    RoomBlock block;
    block.X = x;
    block.Y = y;
    block.Width = w;
    block.Height = h;
    return block;
}

std::vector<Point> offsets(const SeparatedRooms& level) {
    std::vector<Point> at;
    for (const Room& room : level.rooms) at.push_back({room.X, room.Y});
    return at;
}

TEST(Separation, TouchingBlocks) {
    struct Case {
        RoomBlock a;
        RoomBlock b;
        int pad;
        bool touching;
        const char* what;
    };
    // Worked: a block at 0 with width 10 and padding 2 reaches 12, so a block starting at 12
    // touches and one at 13 does not; with padding 0, a bottom edge at 10 meeting a top edge at 10
    // still counts as touching.
    const std::vector<Case> cases = {
        {sized(0, 0, 10, 10), sized(0, 0, 10, 10), 2, true, "on top of each other"},
        {sized(0, 0, 10, 10), sized(13, 0, 10, 10), 2, false, "three free columns"},
        {sized(0, 0, 10, 10), sized(12, 0, 10, 10), 2, true, "edge plus padding meets the other edge"},
        {sized(13, 0, 10, 10), sized(0, 0, 10, 10), 2, false, "three free columns, other way round"},
        {sized(0, 20, 10, 10), sized(0, 0, 10, 10), 0, false, "ten free rows above"},
        {sized(0, 0, 10, 10), sized(0, 10, 10, 10), 0, true, "equal edges touch"},
        {sized(0, 0, 10, 10), sized(11, 11, 3, 3), 0, false, "apart on the diagonal"},
        {sized(0, 0, 10, 10), sized(5, 12, 3, 3), 2, true, "the padding reaches below"},
    };
    for (const Case& c : cases) EXPECT_EQ(touchingBlocks(c.a, c.b, c.pad), c.touching) << c.what;
}

TEST(Separation, TwoEqualRoomsArePushedApart) {
    // Every coin says +1: the first room stays, the second moves one column
    // left per pass until three free columns lie between them.
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    ScriptedSource coins({}, {0});
    const SeparatedRooms level = SeparateRoomBlocks({plain(10, 10), plain(10, 10)}, 1, coins);
    // Thirteen integer draws match the thirteen one-column moves: 10 to clear the first room and 3
    // for the gap. Coalescing then puts the second room at x 6 and the first at 6 + 13 = 19, whose
    // right edge 29 sets the width.
    EXPECT_EQ(coins.integersDrawn(), 13u);
    EXPECT_EQ(offsets(level), (std::vector<Point>{{19, 6}, {6, 6}}));
    EXPECT_EQ(level.width, 29 + 24);
    EXPECT_EQ(level.height, 16 + 24);
}

TEST(Separation, PushesThatNeverSettleEndInRows) {
    // Alternating coins push the second room back and forth for ever; the
    // passes are capped and the blocks laid out in rows instead.
    LogCapture log;
    ScriptedSource coins({}, {0, 1});
    const SeparatedRooms level = SeparateRoomBlocks({plain(10, 10), plain(10, 10)}, 1, coins);
    EXPECT_TRUE(log.Contains("Rooms still touch after 50000 passes of pushes; laying 2 blocks out in rows"))
        << log.Text();
    // In the row layout the second room sits 13 rows under the first, its 10 rows plus 3 free, so
    // the bottom edge is 19 + 10 = 29.
    EXPECT_EQ(offsets(level), (std::vector<Point>{{6, 6}, {6, 19}}));
    EXPECT_EQ(level.width, 16 + 24);
    EXPECT_EQ(level.height, 29 + 24);
}

TEST(Separation, FirstLevelOfARunIsOneRow) {
    LogCapture log(zarn::dlog::LogLevel::Info);
    ScriptedSource noDraws({});
    const SeparatedRooms level = SeparateRoomBlocks({plain(5, 4), plain(8, 9), plain(3, 6)}, 0, noDraws);
    EXPECT_TRUE(log.Contains("Tutorial exploding")) << log.Text();
    // Difficulty 0 lays the blocks side by side with 3 free columns: 6 + 5 + 3 = 14, 14 + 8 + 3 =
    // 25, and the last room ends at 28; the tallest room, 9 rows from y 6, ends at 15.
    EXPECT_EQ(offsets(level), (std::vector<Point>{{6, 6}, {14, 6}, {25, 6}}));
    EXPECT_EQ(level.width, 28 + 24);
    EXPECT_EQ(level.height, 15 + 24);
    EXPECT_EQ(noDraws.integersDrawn(), 0u);
}

TEST(Separation, OneBlockGivesItsRoom) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    zarn::rng::Generator source(1);
    // Both difficulties give the same layout for a single block: the room unchanged at (6, 6), so
    // edges at 6 + 9 = 15 and 6 + 7 = 13 before the 24.
    for (int difficulty : {0, 2}) {
        const SeparatedRooms level = SeparateRoomBlocks({plain(9, 7)}, difficulty, source);
        ASSERT_EQ(level.rooms.size(), 1u) << difficulty;
        EXPECT_EQ(level.rooms[0].Tiles, baseTiledRoom(9, 7, {}).Tiles);
        EXPECT_EQ(offsets(level), (std::vector<Point>{{6, 6}}));
        EXPECT_EQ(level.width, 15 + 24);
        EXPECT_EQ(level.height, 13 + 24);
    }
}

TEST(Separation, NoBlocksGiveNoRooms) {
    LogCapture log;
    zarn::rng::Generator source(1);
    const SeparatedRooms level = SeparateRoomBlocks({}, 1, source);
    EXPECT_TRUE(level.rooms.empty());
    // With no rooms only the 24 added to every level's size remains.
    EXPECT_EQ(level.width, 24);
    EXPECT_EQ(level.height, 24);
    EXPECT_TRUE(log.Contains("No room blocks to separate")) << log.Text();
}

TEST(Separation, StackedChunkKeepsItsColumn) {
    // A goody closet (5 x 5) above an oiled trough (9 x 9), two rows apart.
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    zarn::rng::Generator source(4);
    const SeparatedRooms level = SeparateRoomBlocks({getTroughGoody(0, source)}, 1, source);
    // Both chunks keep x 12; the trough starts at 12 + 5 + 2 = 19, under the closet's 5 rows and
    // the 2 free rows, and its 9 columns set the right edge at 21.
    EXPECT_EQ(offsets(level), (std::vector<Point>{{12, 12}, {12, 19}}));
    EXPECT_EQ(level.width, 6 + 6 + 9 + 24);
    EXPECT_EQ(level.height, 6 + 6 + 5 + 2 + 9 + 24);
}

TEST(Separation, HallwayOfPairs) {
    // Six 7 x 7 goody rooms: odd ones 4 free rows above the one before, each
    // pair 3 free columns right of the pair before.
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    zarn::rng::Generator source(4);
    const SeparatedRooms level = SeparateRoomBlocks({getGoodyBlock(0, source)}, 1, source);
    // Each pair shares a column: x steps by 7 + 3 = 10, and the lower room at y 23 lies 7 + 4 rows
    // below the upper one at 12.
    EXPECT_EQ(offsets(level),
              (std::vector<Point>{{12, 23}, {12, 12}, {22, 23}, {22, 12}, {32, 23}, {32, 12}}));
    EXPECT_EQ(level.width, 6 + 33 + 24);
    EXPECT_EQ(level.height, 6 + 24 + 24);
}

TEST(Separation, HallwayKeepsItsFreeRowsBetweenPairsOfUnequalHeight) {
    // A tall chunk above a short one, then a short one above a taller one.
    RoomBlock block;
    block.chunks = {sized(0, 0, 5, 4), sized(0, 0, 6, 9), sized(0, 0, 5, 4), sized(0, 0, 5, 3)};
    LogCapture quiet(zarn::dlog::LogLevel::None);
    hallwayExplosion(3, 2)(block);
    std::vector<Point> at;
    for (const RoomBlock& chunk : block.chunks) at.push_back({chunk.X, chunk.Y});
    // No coalesce runs here, so chunks placed above go to negative y. The second pair starts at x
    // 9, the first pair's wider chunk (6) plus 3; chunk 1, 9 high, sits at -11 and ends at -2, and
    // chunk 3, 3 high, sits at -5 and ends at -2 too.
    EXPECT_EQ(at, (std::vector<Point>{{0, 0}, {0, -11}, {9, 0}, {9, -5}}));
    for (std::size_t i = 1; i < block.chunks.size(); i += 2) {
        const RoomBlock& upper = block.chunks[i];
        const RoomBlock& lower = block.chunks[i - 1];
        EXPECT_EQ(lower.Y - (upper.Y + upper.Height), 2) << "free rows above chunk " << i - 1;
    }
}

TEST(Separation, DirectionsAndOffset) {
    struct Case {
        ExplosionMechanic mechanic;
        std::vector<Point> at;
        const char* what;
    };
    // Chunks of 4 x 3, 6 x 5 and 2 x 2 cells.
    const std::vector<Case> cases = {
        {explodeRoomsDirection(1, 0, 2), {{0, 0}, {6, 0}, {14, 0}}, "rightwards"},
        {explodeRoomsDirection(-1, 0, 1), {{0, 0}, {-7, 0}, {-10, 0}}, "leftwards"},
        {explodeRoomsDirection(0, -1, 2), {{0, 0}, {0, 5}, {0, 12}}, "downwards"},
        {explodeRoomsDirection(0, 1, 1), {{0, 0}, {0, -6}, {0, -9}}, "upwards, by each chunk's own height"},
        {explodeRoomDirectOffset(1, -1, 0, 3, 4), {{3, 4}, {7, 7}, {13, 12}}, "diagonal after an offset"},
    };
    // Rightwards and the offset case add the previous chunk's size plus the gap: 4 + 2 = 6, then 6
    // + 6 + 2 = 14, or (3, 4) + (4, 3) = (7, 7). Leftwards and upwards subtract the placed chunk's
    // own size plus the gap: 6 + 1 = 7, then 7 + 2 + 1 = 10.
    for (const Case& c : cases) {
        // A fresh block for each case, since each mechanic moves the chunks in place.
        RoomBlock block;
        block.chunks = {sized(0, 0, 4, 3), sized(0, 0, 6, 5), sized(0, 0, 2, 2)};
        LogCapture quiet(zarn::dlog::LogLevel::None);
        c.mechanic(block);
        std::vector<Point> at;
        for (const RoomBlock& chunk : block.chunks) at.push_back({chunk.X, chunk.Y});
        EXPECT_EQ(at, c.at) << c.what;
    }
}

TEST(Separation, CoalesceKeepsSixFreeCellsLeftAndAbove) {
    RoomBlock block;
    block.chunks = {sized(-4, 3, 5, 5), sized(8, -2, 3, 4)};
    block.coalesceRoomBlockAsRect();
    // The lowest x, -4, moves to 6 and the lowest y, -2, to 6, so every chunk shifts by (10, 8);
    // Width and Height are the far edges 18 + 3 = 21 and 11 + 5 = 16, the margin included.
    EXPECT_EQ(block.chunks[0].X, 6);
    EXPECT_EQ(block.chunks[0].Y, 11);
    EXPECT_EQ(block.chunks[1].X, 18);
    EXPECT_EQ(block.chunks[1].Y, 6);
    EXPECT_EQ(block.Width, 21);
    EXPECT_EQ(block.Height, 16);
}

TEST(Separation, EmptyBlockIsCarriedWithoutHarm) {
    LogCapture quiet(zarn::dlog::LogLevel::None);
    zarn::rng::Generator source(2);
    const SeparatedRooms level =
        SeparateRoomBlocks({plain(6, 6), GetLevelChunks(41, 0, source), plain(6, 6)}, 1, source);
    ASSERT_EQ(level.rooms.size(), 3u);
    EXPECT_TRUE(level.rooms[1].Tiles[0].empty());
}

// Request types that give rooms, chunks included.
std::vector<int> requestTypes() {
    std::vector<int> types = {0, 1, 2, 4, 5, 6, 7, 8, 9};
    for (int t = 11; t <= 40; ++t) {
        if (t != 36) types.push_back(t);
    }
    return types;
}

int roomCount(const RoomBlock& block) {
    // A block without chunks is one room; a chunked block sums its chunks recursively.
    if (block.chunks.empty()) return 1;
    int count = 0;
    for (const RoomBlock& chunk : block.chunks) count += roomCount(chunk);
    return count;
}

struct Extent {
    int left, top, right, bottom;  // right and bottom exclusive
};

Extent extentOf(const Room& room) {
    // Half-open extent taken from the room's position and its layer-0 grid size.
    return {room.X, room.Y, room.X + width(room.Tiles[0]), room.Y + height(room.Tiles[0])};
}

TEST(Separation, RandomBlockListsSpreadApart) {
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    const std::vector<int> types = requestTypes();
    int chunksSeen = 0;
    // Each seed draws 1 to 40 blocks, a difficulty of 0 to 3 and a climate of 0 or 1 from one
    // generator, then separates them with a second generator of the same seed.
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        zarn::rng::Generator pick(seed);
        const int count = 1 + static_cast<int>(pick.Intn(40));
        const int difficulty = static_cast<int>(pick.Intn(4));
        const int climate = static_cast<int>(pick.Intn(2));
        std::vector<RoomBlock> blocks;
        int rooms = 0;
        for (int i = 0; i < count; ++i) {
            blocks.push_back(GetLevelChunks(types[static_cast<std::size_t>(pick.Intn(std::ssize(types)))], climate, pick));
            rooms += roomCount(blocks.back());
            chunksSeen += blocks.back().chunks.empty() ? 0 : 1;
        }

        zarn::rng::Generator pushes(seed);
        const SeparatedRooms level = SeparateRoomBlocks(blocks, difficulty, pushes);
        const std::string where = "seed " + std::to_string(seed) + ", " + std::to_string(count) + " blocks";
        ASSERT_EQ(std::ssize(level.rooms), rooms) << where;

        int right = 0;
        int bottom = 0;
        for (std::size_t i = 0; i < level.rooms.size(); ++i) {
            const Extent a = extentOf(level.rooms[i]);
            EXPECT_GE(a.left, 6) << where;
            EXPECT_GE(a.top, 6) << where;
            EXPECT_LE(a.right, level.width) << where;
            EXPECT_LE(a.bottom, level.height) << where;
            right = std::max(right, a.right);
            bottom = std::max(bottom, a.bottom);
            for (std::size_t k = i + 1; k < level.rooms.size(); ++k) {
                const Extent b = extentOf(level.rooms[k]);
                // Extents are half-open, so rooms that only share an edge count as apart.
                const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                EXPECT_TRUE(apart) << where << ": rooms " << i << " and " << k << " overlap";
            }
        }
        EXPECT_EQ(level.width, right + 24) << where;
        EXPECT_EQ(level.height, bottom + 24) << where;

        // Separating the same blocks again with a generator of the same seed must give identical
        // rooms and size.
        zarn::rng::Generator again(seed);
        const SeparatedRooms repeat = SeparateRoomBlocks(blocks, difficulty, again);
        EXPECT_EQ(repeat.rooms, level.rooms) << where;
        EXPECT_EQ(repeat.width, level.width) << where;
        EXPECT_EQ(repeat.height, level.height) << where;
    }
    // Across all seeds more than 100 chunked blocks must appear, so chunk layouts are really
    // exercised.
    EXPECT_GT(chunksSeen, 100);
}

}  // namespace
}  // namespace structure
