#pragma once

#include <algorithm>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "structure/grid.h"
#include "structure/rect.h"
#include "structure/room.h"
#include "structure/templates.h"
#include "zarn/rng/rng.h"

// Hand-made rooms at hand-picked or seeded places, and the walks that check
// what the corridors between them join.
namespace structure::testing {

// A full rectangular room of floor inside its border, with its exits open,
// whose top-left cell lies at (x, y) in the level.
inline Room RoomAt(int x, int y, int w, int h, std::vector<Rect> exits) {
    Room r = singlePatrolRoom(w, h, exits);
    r.X = x;
    r.Y = y;
    return r;
}

using Cell = std::pair<int, int>;

inline std::vector<Cell> ExitCells(const Room& r, const Rect& e) {
    std::vector<Cell> cells;
    for (int x = e.minX; x <= e.maxX; ++x) {
        for (int y = e.minY; y <= e.maxY; ++y) cells.push_back({r.X + x, r.Y + y});
    }
    return cells;
}

// The cells reached from `from` through cells that `open` accepts, moving
// in four directions.
template <class Open>
std::set<Cell> Reach(const std::vector<Cell>& from, Open open) {
    std::set<Cell> seen;
    std::deque<Cell> todo;
    for (const Cell& c : from) {
        if (open(c.first, c.second) && seen.insert(c).second) todo.push_back(c);
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.front();
        todo.pop_front();
        for (const Cell& n : {Cell{x + 1, y}, Cell{x - 1, y}, Cell{x, y + 1}, Cell{x, y - 1}}) {
            if (open(n.first, n.second) && seen.insert(n).second) todo.push_back(n);
        }
    }
    return seen;
}

// Two to six rooms of 6 to 10 by 5 to 8 cells, one to each of six slots of
// a 64 x 48 level, each with one to four exits of one to three cells on
// different sides.
inline std::vector<Room> SeededLayout(zarn::rng::Generator& g) {
    constexpr int slotW = 21, slotH = 23;
    std::vector<int> slots = {0, 1, 2, 3, 4, 5};
    for (int n = static_cast<int>(slots.size()); n >= 2; --n) std::swap(slots[n - 1], slots[g.Intn(n)]);
    const int count = 2 + static_cast<int>(g.Intn(5));
    std::vector<Room> rooms;
    for (int i = 0; i < count; ++i) {
        const int w = 6 + static_cast<int>(g.Intn(5));
        const int h = 5 + static_cast<int>(g.Intn(4));
        const int x = 1 + (slots[i] % 3) * slotW + 2 + static_cast<int>(g.Intn(5));
        const int y = 1 + (slots[i] / 3) * slotH + 2 + static_cast<int>(g.Intn(7));
        std::vector<Rect> exits;
        for (int side = 0; side < 4; ++side) {
            if (g.Intn(2) == 0 && !(side == 3 && exits.empty())) continue;
            const bool upright = side < 2;
            const int room = upright ? h - 2 : w - 2;
            const int size = 1 + static_cast<int>(g.Intn(std::min(3, room)));
            const int at = 1 + static_cast<int>(g.Intn(room - size + 1));
            const int edge = side % 2 == 0 ? 0 : (upright ? w - 1 : h - 1);
            exits.push_back(upright ? Rect{edge, at, edge, at + size - 1} : Rect{at, edge, at + size - 1, edge});
        }
        rooms.push_back(RoomAt(x, y, w, h, exits));
    }
    return rooms;
}

}  // namespace structure::testing
