#include "structure/room_walls.h"

#include <array>

#include "structure/exits.h"
#include "structure/neighbours.h"
#include "tile/ids.h"

namespace structure {

namespace {

constexpr std::array<Point, 4> Sides = {Point{0, -1}, Point{-1, 0}, Point{1, 0}, Point{0, 1}};

// A cell of the room's own grid: floor, door or anything else it lays on
// layer 0.
bool body(const Room& r, int x, int y) { return inGrid(r.Tiles[0], x, y) && r.Tiles[0][x][y] != tile::Empty; }

// Exit cells are doors whether or not the template floors them: some room
// makers leave that to the corridor that comes in.
bool door(const Room& r, int x, int y) { return isExit(r.Exit, x, y); }

bool bodyButDoor(const Room& r, int x, int y) { return body(r, x, y) && !door(r, x, y); }

bool wall(const Room& r, int x, int y) {
    if (body(r, x, y) || door(r, x, y)) return false;
    bool touches = false;
    for (const Point& d : xyMods) touches = touches || bodyButDoor(r, x + d.X, y + d.Y);
    if (!touches) return false;
    bool beforeDoor = false;
    for (const Point& d : Sides) {
        if (bodyButDoor(r, x + d.X, y + d.Y)) return true;
        // Straight out from a door: the room lies on the door's far side.
        // A cell beside a door along its wall is wall.
        beforeDoor = beforeDoor || (door(r, x + d.X, y + d.Y) && bodyButDoor(r, x + 2 * d.X, y + 2 * d.Y));
    }
    return !beforeDoor;
}

}  // namespace

Grid roomWalls(const Level& level, const std::vector<Room>& rooms) {
    Grid walls;
    walls.reserve(level[0].size());
    for (const auto& column : level[0]) walls.emplace_back(column.size(), 0);
    for (const Room& r : rooms) {
        const Grid& cells = r.Tiles[0];
        for (int x = 0; x < width(cells); ++x) {
            for (int y = 0; y < static_cast<int>(cells[x].size()); ++y) {
                if (inGrid(walls, r.X + x, r.Y + y) && wall(r, x, y)) walls[r.X + x][r.Y + y] = 1;
            }
        }
    }
    return walls;
}

}  // namespace structure
