#include "structure/keycard_reach.h"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>

#include "tile/door_tile.h"
#include "tile/ids.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace {

// Keycards 1 to 4, and 0 for none.
constexpr int Keycards = 5;

constexpr std::array<Point, 4> Sides = {Point{0, -1}, Point{-1, 0}, Point{1, 0}, Point{0, 1}};

bool walkable(const Level& l, int x, int y) {
    if (!l.InBounds(x, y)) return false;
    const auto& t = l[0][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
    if (tile::IsNil(t)) return false;
    return !tile::IsWallPiece(t->Id()) && t->Id() != tile::Blocked;
}

std::shared_ptr<tile::DoorTile> doorAt(const Level& l, int x, int y) {
    if (!l.InBounds(x, y)) return nullptr;
    for (const TileLayer& layer : l) {
        if (auto door = std::dynamic_pointer_cast<tile::DoorTile>(layer[x][y])) return door;
    }
    return nullptr;
}

// The keycard of the encoder used from floor cell (x, y), or 0: encoders
// hang one row above the wall that stands over the floor.
int encoderFrom(const Level& l, int x, int y) {
    if (!l.InBounds(x, y - 2)) return 0;
    for (std::size_t layer = 1; layer < LevelLayers; ++layer) {
        const auto& t = l[layer][x][y - 2];
        if (t && t->Id() >= tile::EncoderGreen && t->Id() <= tile::EncoderPurple) {
            return t->Id() - tile::EncoderGreen + 1;
        }
    }
    return 0;
}

template <class Visit>
void eachCell(const Room& r, Visit visit) {
    const Grid& cells = r.Tiles[0];
    for (int x = 0; x < width(cells); ++x) {
        for (int y = 0; y < static_cast<int>(cells[x].size()); ++y) visit(r.X + x, r.Y + y, cells[x][y]);
    }
}

bool inside(const Room& r, int x, int y) { return inGrid(r.Tiles[0], x - r.X, y - r.Y); }

// A locked door of the room right beside a reached cell: unlocking the room
// lets the player in.
bool atHand(const Level& l, const Grid& reach, const Room& r) {
    bool found = false;
    eachCell(r, [&](int x, int y, int) {
        if (found || !doorAt(l, x, y) || !walkable(l, x, y)) return;
        for (const Point& d : Sides) {
            if (inGrid(reach, x + d.X, y + d.Y) && reach[x + d.X][y + d.Y]) found = true;
        }
    });
    return found;
}

void unlock(Level& l, std::vector<Room>& rooms, std::size_t i) {
    Room& r = rooms[i];
    zarn::dlog::Info("Unlocked room", i, "out of reach with one keycard at a time; its lock was", r.Lock);
    eachCell(r, [&](int x, int y, int) {
        if (const auto door = doorAt(l, x, y)) door->LockWith(0);
    });
    r.Lock = 0;
}

// The search, with the doors of `opened` (when given) taken as unlocked.
Grid search(const Level& level, Point start, int playerKeycard, const Room* opened) {
    const int w = level.Width();
    const int h = level.Height();
    Grid reach(static_cast<std::size_t>(w), std::vector<int>(static_cast<std::size_t>(h), 0));
    if (!walkable(level, start.X, start.Y) || playerKeycard < 0 || playerKeycard >= Keycards) return reach;

    // Per cell, once: -1 where nothing stands, else the lock that bars it
    // (0 for none); and the encoder used from it.
    Grid bar = reach;
    Grid encoder = reach;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            encoder[x][y] = encoderFrom(level, x, y);
            if (!walkable(level, x, y)) {
                bar[x][y] = -1;
            } else if (const auto door = doorAt(level, x, y); door && !(opened && inside(*opened, x, y))) {
                bar[x][y] = door->Lock();
            }
        }
    }

    struct State {
        int keycard;
        Point at;
    };
    std::vector<char> seen(static_cast<std::size_t>(Keycards * w * h), 0);
    std::deque<State> open;
    auto visit = [&](int keycard, Point p) {
        char& s = seen[static_cast<std::size_t>((keycard * w + p.X) * h + p.Y)];
        if (s) return;
        s = 1;
        reach[p.X][p.Y] = 1;
        open.push_back({keycard, p});
    };
    visit(playerKeycard, start);
    while (!open.empty()) {
        const State s = open.front();
        open.pop_front();
        if (const int e = encoder[s.at.X][s.at.Y]; e != 0) visit(e, s.at);
        for (const Point& d : Sides) {
            const Point n{s.at.X + d.X, s.at.Y + d.Y};
            if (!inGrid(bar, n.X, n.Y)) continue;
            const int lock = bar[n.X][n.Y];
            if (lock == 0 || lock == s.keycard) visit(s.keycard, n);
        }
    }
    return reach;
}

// Unlocks one room that brings a locked room within reach, if any: first a
// room other than the exit that is out of reach itself, with its door at
// hand; then, for an exit out of reach, the first other locked room whose
// opening lets the player get to the exit (its keycard's encoders may lie
// behind it); only then the exit itself.
bool unlockOne(Level& l, std::vector<Room>& rooms, Point start, int playerKeycard) {
    const Grid reach = search(l, start, playerKeycard, nullptr);
    std::size_t exit = rooms.size();
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const Room& r = rooms[i];
        if (r.Lock <= 0 || roomReached(reach, r) || !atHand(l, reach, r)) continue;
        if (r.LevelEnd) {
            exit = i;
            continue;
        }
        unlock(l, rooms, i);
        return true;
    }
    if (exit == rooms.size()) return false;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (i == exit || rooms[i].Lock <= 0) continue;
        if (roomReached(search(l, start, playerKeycard, &rooms[i]), rooms[exit])) {
            unlock(l, rooms, i);
            return true;
        }
    }
    unlock(l, rooms, exit);
    return true;
}

}  // namespace

Grid keycardReach(const Level& level, Point start, int playerKeycard) {
    return search(level, start, playerKeycard, nullptr);
}

bool roomReached(const Grid& reach, const Room& room) {
    bool reached = false;
    eachCell(room, [&](int x, int y, int id) {
        reached = reached || (id != tile::Empty && inGrid(reach, x, y) && reach[x][y]);
    });
    return reached;
}

void unlockUnreachableRooms(Level& level, std::vector<Room>& rooms, Point start, int playerKeycard) {
    if (!walkable(level, start.X, start.Y)) {
        zarn::dlog::Warn("The player's start is not walkable; no room's lock is looked at", start);
        return;
    }
    while (unlockOne(level, rooms, start, playerKeycard)) {
    }
}

}  // namespace structure
