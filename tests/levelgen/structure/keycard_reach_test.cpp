#include "structure/keycard_reach.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level_rows.h"
#include "support/log_capture.h"
#include "tile/door_tile.h"
#include "tile/tile_fixture.h"

namespace structure {
namespace {

class KeycardReachTest : public tile::testing::TileTest {};

// A level from rows: '#' nothing, '.' floor, a digit floor with a door of
// that lock on layer 1; and encoders as (x, y, keycard) on layer 3.
struct Encoder {
    int x;
    int y;
    int keycard;
};

Level Laid(const std::vector<std::string>& rows, const std::vector<Encoder>& encoders) {
    std::vector<std::string> floors = rows;
    for (auto& row : floors) {
        for (char& c : row) c = c == '#' ? '#' : '.';
    }
    Level l = testing::LevelOf(floors).level;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c < '0' || c > '4') continue;
            auto door = std::make_shared<tile::DoorTile>();
            door->LockWith(c - '0');
            l[1][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = door;
        }
    }
    for (const Encoder& e : encoders) {
        l[3][static_cast<std::size_t>(e.x)][static_cast<std::size_t>(e.y)] = testing::Drawn(26 + e.keycard);
    }
    return l;
}

// The room over the level's w x h cells from (x, y): its floor is the
// level's, its one exit the cell `door` of its own.
Room RoomOver(const Level& l, int x, int y, int w, int h, Point door, int lock, bool exit = false) {
    Room r;
    r.Tiles[0].assign(static_cast<std::size_t>(w), std::vector<int>(static_cast<std::size_t>(h), 0));
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) r.Tiles[0][i][j] = tile::IsNil(l[0][x + i][y + j]) ? 0 : tile::Floor;
    }
    r.Exit = {{door.X, door.Y, door.X, door.Y}};
    r.X = x;
    r.Y = y;
    r.Lock = lock;
    r.LevelEnd = exit;
    return r;
}

// The lock of the door at (x, y); -1, and a failure, where there is none.
int DoorLock(const Level& l, int x, int y) {
    const auto& t = l[1][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    const auto door = std::dynamic_pointer_cast<tile::DoorTile>(t);
    if (!door) {
        ADD_FAILURE() << "no door at " << x << ", " << y;
        return -1;
    }
    return door->Lock();
}

TEST_F(KeycardReachTest, ARoomWhoseKeycardLiesOnlyInsideItLosesItsLockAndTheRoomBeforeItKeepsItsOwn) {
    // A hall from the start (0, 3), room A behind door (5, 3) of lock 2,
    // room B behind door (10, 3) of lock 3. Encoder 2 is used from the hall
    // at (2, 3); encoder 3 only from inside B, at (12, 3).
    Level l = Laid({"################",
                    "################",
                    "################",
                    ".....2....3....#",
                    "################"},
                   {{2, 1, 2}, {12, 1, 3}});
    std::vector<Room> rooms = {RoomOver(l, 5, 2, 5, 3, {0, 1}, 2), RoomOver(l, 10, 2, 5, 3, {0, 1}, 3)};

    const Grid reach = keycardReach(l, {0, 3}, 0);
    EXPECT_EQ(reach[9][3], 1);
    EXPECT_EQ(reach[10][3], 0);
    EXPECT_TRUE(roomReached(reach, rooms[0]));
    EXPECT_FALSE(roomReached(reach, rooms[1]));

    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Info);
    unlockUnreachableRooms(l, rooms, {0, 3}, 0);
    EXPECT_EQ(rooms[0].Lock, 2);
    EXPECT_EQ(DoorLock(l, 5, 3), 2);
    EXPECT_EQ(rooms[1].Lock, 0);
    EXPECT_EQ(DoorLock(l, 10, 3), 0);
    EXPECT_TRUE(roomReached(keycardReach(l, {0, 3}, 0), rooms[1]));
    EXPECT_TRUE(log.Contains("Unlocked room 1")) << log.Text();
}

TEST_F(KeycardReachTest, TheExitKeepsItsLockWhileOpeningAnotherRoomLetsThePlayerReachIt) {
    // Room A, door (4, 4) of lock 2, opens off the hall (row 5); the exit
    // lies at the hall's end behind door (10, 5) of lock 3. Encoder 2 is
    // used from the hall at (1, 5). With encoder 3 inside A, at (4, 3), the
    // player is shut in A holding keycard 3: opening A is enough. With it
    // inside the exit, at (12, 5), only the exit's own lock can go.
    struct Case {
        const char* name;
        Encoder three;
        int roomLock;
        int exitLock;
    };
    for (const Case& c : {Case{"encoder 3 in room A", {4, 1, 3}, 0, 3},
                          Case{"encoder 3 in the exit", {12, 3, 3}, 2, 0}}) {
        SCOPED_TRACE(c.name);
        Level l = Laid({"################",
                        "################",
                        "################",
                        "###...##########",
                        "####2###########",
                        "..........3...##",
                        "################"},
                       {{1, 3, 2}, c.three});
        std::vector<Room> rooms = {RoomOver(l, 3, 2, 3, 3, {1, 2}, 2), RoomOver(l, 10, 4, 4, 3, {0, 1}, 3, true)};
        EXPECT_FALSE(roomReached(keycardReach(l, {0, 5}, 0), rooms[1]));
        zarn::testsupport::LogCapture quiet(zarn::dlog::LogLevel::None);
        unlockUnreachableRooms(l, rooms, {0, 5}, 0);
        EXPECT_EQ(rooms[0].Lock, c.roomLock);
        EXPECT_EQ(DoorLock(l, 4, 4), c.roomLock);
        EXPECT_EQ(rooms[1].Lock, c.exitLock);
        EXPECT_EQ(DoorLock(l, 10, 5), c.exitLock);
        EXPECT_TRUE(roomReached(keycardReach(l, {0, 5}, 0), rooms[1]));
    }
}

TEST_F(KeycardReachTest, TheStartingKeycardOpensItsDoorsAndNothingIsUnlockedThen) {
    Level l = Laid({"######",
                    "######",
                    "######",
                    "..4...",
                    "######"},
                   {});
    std::vector<Room> rooms = {RoomOver(l, 2, 2, 4, 3, {0, 1}, 4)};
    EXPECT_FALSE(roomReached(keycardReach(l, {0, 3}, 0), rooms[0]));
    EXPECT_TRUE(roomReached(keycardReach(l, {0, 3}, 4), rooms[0]));
    unlockUnreachableRooms(l, rooms, {0, 3}, 4);
    EXPECT_EQ(rooms[0].Lock, 4);
}

}  // namespace
}  // namespace structure
