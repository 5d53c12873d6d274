#include "level_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "keycard_reach.h"
#include "level_cells.h"
#include "printutil/printable.h"
#include "structure/astar.h"
#include "structure/level_drawing.h"
#include "tile/size.h"

namespace levelcheck {

namespace {

constexpr std::string_view HarmlessMark = "(harmless)";

// The cell of a pixel position; a position far outside any level gives a
// cell just as far out, clamped before it becomes a whole number.
int CellIndex(double pixels, double cell) {
    return static_cast<int>(std::clamp(std::floor(pixels / cell), -1.0, 1e9));
}

structure::Point CellOf(double x, double y) {
    return {CellIndex(x, tile::TileWidthf64), CellIndex(y, tile::TileHeightf64)};
}

// What the rules share: the level, its map and where the player gets.
struct Checked {
    const LevelData& level;
    KeycardMap map;
    CellGrid<bool> reached;
    std::vector<Problem>& problems;
    // Every problem found, by kind, listed or not.
    std::map<std::string, std::size_t, std::less<>> found = {};

    bool Reached(long long x, long long y) const { return map.InBounds(x, y) && reached[x][y]; }
    bool Reached(structure::Point p) const { return Reached(p.X, p.Y); }
    // A rule may find a problem for every pair of rooms, or every cell
    // under every box: past MaxListedPerKind of a kind they are counted,
    // not kept.
    void Add(std::string_view kind, std::optional<structure::Point> at = {}, std::string detail = {}) {
        auto counted = found.find(kind);
        if (counted == found.end()) counted = found.emplace(kind, 0).first;
        if (++counted->second <= MaxListedPerKind) problems.push_back({std::string(kind), at, std::move(detail)});
    }
    // One problem for each kind with more than were listed, saying how
    // many more: it keeps the kind, so the level's verdict stays the same.
    void AddUnlisted() {
        for (const auto& [kind, count] : found) {
            if (count > MaxListedPerKind) {
                problems.push_back({kind, {}, std::to_string(count - MaxListedPerKind) + " more not listed"});
            }
        }
    }
};

void RoomsApart(Checked& c) {
    const auto& rooms = c.level.rooms;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        for (std::size_t j = i + 1; j < rooms.size(); ++j) {
            const LevelRoom& a = rooms[i];
            const LevelRoom& b = rooms[j];
            // Wide sums: a room may be written anywhere.
            const auto end = [](int from, int size) { return static_cast<long long>(from) + size; };
            if (a.x < end(b.x, b.w) && b.x < end(a.x, a.w) && a.y < end(b.y, b.h) && b.y < end(a.y, a.h)) {
                c.Add("rooms overlap", structure::Point{b.x, b.y});
            }
        }
    }
}

void RoomsReached(Checked& c) {
    for (const LevelRoom& r : c.level.rooms) {
        bool floor = false;
        bool reached = false;
        // The room's cells inside the level.
        const int x0 = std::max(r.x, 0);
        const int y0 = std::max(r.y, 0);
        const auto x1 = std::min(static_cast<long long>(r.x) + r.w, static_cast<long long>(c.level.width));
        const auto y1 = std::min(static_cast<long long>(r.y) + r.h, static_cast<long long>(c.level.height));
        for (int x = x0; x < x1; ++x) {
            for (int y = y0; y < y1; ++y) {
                if (!c.map.walkable[x][y]) continue;
                floor = true;
                reached = reached || c.reached[x][y];
                // The whole start room is the player's before any door.
                if (r.type == "entrance" && !c.reached[x][y]) c.Add("start room split", structure::Point{x, y});
            }
        }
        if (!floor) {
            c.Add("room without floor", structure::Point{r.x, r.y}, r.type);
        } else if (!reached) {
            c.Add("room unreachable", structure::Point{r.x, r.y}, r.type + ", lock " + std::to_string(r.lock));
        }
    }
}

void ThingsReached(Checked& c) {
    for (const structure::Point& p : c.level.patrolNodes) {
        if (!c.Reached(p)) c.Add("patrol node unreachable", p);
    }
    for (const LevelPickup& item : c.level.pickups) {
        if (item.x == 0 && item.y == 0) continue;  // not laid: more items than spots
        const structure::Point at = CellOf(item.x, item.y);
        if (!c.Reached(at)) c.Add("pickup unreachable", at, "code " + std::to_string(item.code));
    }
    for (const Keyed& door : c.level.doors) {
        if (c.Reached(door.at)) continue;
        // Beside a one-lane corridor the second cell of a two-cell door mark
        // gets no floor and becomes wall: it closes nothing.
        const bool onWall = c.map.InBounds(door.at.X, door.at.Y) && !c.map.walkable[door.at.X][door.at.Y];
        c.Add(onWall ? "door mark on a wall (harmless)" : "door unreachable", door.at,
              "lock " + std::to_string(door.keycard));
    }
}

// The cells joined to from through cells the enemies may walk: every cell
// whose path weight is under the void's (a crawlspace is dear, not barred).
CellGrid<bool> WalkedByEnemies(const structure::Grid& weights, structure::Point from) {
    CellGrid<bool> seen(weights.size());
    for (std::size_t x = 0; x < weights.size(); ++x) seen[x].assign(weights[x].size(), false);
    const auto open = [&](long long x, long long y) {
        return x >= 0 && y >= 0 && x < static_cast<long long>(weights.size()) &&
               y < static_cast<long long>(weights[x].size()) && !seen[x][y] && weights[x][y] < structure::VoidWeight;
    };
    if (!open(from.X, from.Y)) return seen;
    std::deque<structure::Point> todo{from};
    seen[from.X][from.Y] = true;
    while (!todo.empty()) {
        const structure::Point p = todo.front();
        todo.pop_front();
        for (const structure::Point d : {structure::Point{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const structure::Point n{p.X + d.X, p.Y + d.Y};
            if (!open(n.X, n.Y)) continue;
            seen[n.X][n.Y] = true;
            todo.push_back(n);
        }
    }
    return seen;
}

// Enemies walk from each patrol node to the next: a way must join them
// that never crosses the void. (Whether their search takes it, rather than
// a shortcut through a wall dearer than a long crawlspace, is the enemies'
// concern, not the level's.)
void PatrolPaths(Checked& c) {
    const auto& nodes = c.level.patrolNodes;
    const auto& weights = c.level.weights;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        if (nodes[i] == nodes[i + 1]) continue;
        const CellGrid<bool> joined = WalkedByEnemies(weights, nodes[i]);
        const structure::Point to = nodes[i + 1];
        const bool reached = to.X >= 0 && to.Y >= 0 && static_cast<std::size_t>(to.X) < joined.size() &&
                             static_cast<std::size_t>(to.Y) < joined[to.X].size() && joined[to.X][to.Y];
        if (!reached) {
            c.Add("patrol pair not joined without crossing the void", nodes[i],
                  "to " + std::to_string(to.X) + "," + std::to_string(to.Y));
        }
    }
}

bool EncoderReached(const Checked& c, const Keyed& e) {
    return std::ranges::any_of(EncoderCells(e), [&](structure::Point p) { return c.Reached(p); });
}

void EncodersReached(Checked& c) {
    std::map<int, int> reached;
    for (const Keyed& e : c.level.encoders) {
        if (EncoderReached(c, e)) ++reached[e.keycard];
    }
    for (const Keyed& e : c.level.encoders) {
        if (EncoderReached(c, e)) continue;
        c.Add(reached[e.keycard] > 0 ? "spare encoder unreachable (harmless)" : "encoder unreachable", e.at,
              "keycard " + std::to_string(e.keycard));
    }
    std::map<int, int> present;
    for (const Keyed& e : c.level.encoders) ++present[e.keycard];
    for (const auto& [keycard, planned] : c.level.encodersPlanned) {
        if (present[keycard] < planned) {
            c.Add("too few encoders", {},
                  "keycard " + std::to_string(keycard) + ": " + std::to_string(present[keycard]) + " of " +
                      std::to_string(planned));
        }
    }
}

void LevelEndReached(Checked& c) {
    bool any = false;
    bool reached = false;
    std::optional<structure::Point> first;
    for (const Box& end : c.level.levelEnd) {
        ForCoveredCells(end, c.level.width, c.level.height, [&](int x, int y) {
            any = true;
            if (!first) first = structure::Point{x, y};
            // The player touches it from the cell below as well.
            reached = reached || c.Reached(x, y) || c.Reached(x, y + 1);
        });
    }
    if (any && !reached) c.Add("level end unreachable", first);
}

bool InRoom(const LevelRoom& r, long long x, long long y) {
    return x >= r.x && y >= r.y && x < static_cast<long long>(r.x) + r.w && y < static_cast<long long>(r.y) + r.h;
}

// A locked room is entered through its doors only: with every door of its
// lock shut for good, no floor of the room may be reached (a corridor
// through its wall would let the player past the lock).
void LockedRoomsShut(Checked& c) {
    for (const LevelRoom& r : c.level.rooms) {
        if (r.lock <= 0) continue;
        KeycardMap shut = c.map;
        for (const Keyed& door : c.level.doors) {
            if (door.keycard == r.lock && shut.InBounds(door.at.X, door.at.Y)) shut.walkable[door.at.X][door.at.Y] = false;
        }
        const CellGrid<bool> reached = Reach(shut, CellOf(c.level.startX, c.level.startY), c.level.keycard);
        std::optional<structure::Point> past;
        for (int x = std::max(r.x, 0); x < shut.width && InRoom(r, x, r.y) && !past; ++x) {
            for (int y = std::max(r.y, 0); y < shut.height && InRoom(r, x, y) && !past; ++y) {
                if (reached[x][y]) past = structure::Point{x, y};
            }
        }
        if (past) c.Add("locked room entered past its door", past, r.type + ", lock " + std::to_string(r.lock));
    }
}

// An encoder hangs on the wall above the floor it is used from: the first
// floor below it. When that floor is a locked room's, the encoder is used
// from inside the room, where its keycard may be needed to get in.
void EncodersOutsideLockedRooms(Checked& c) {
    for (const Keyed& e : c.level.encoders) {
        std::optional<structure::Point> usedFrom;
        for (int below = 1; below <= 3 && !usedFrom; ++below) {
            const long long y = static_cast<long long>(e.at.Y) + below;
            if (c.map.InBounds(e.at.X, y) && c.map.walkable[e.at.X][y]) usedFrom = structure::Point{e.at.X, static_cast<int>(y)};
        }
        if (!usedFrom) continue;
        for (const LevelRoom& r : c.level.rooms) {
            if (r.lock > 0 && InRoom(r, usedFrom->X, usedFrom->Y)) {
                c.Add("encoder on a locked room's wall", e.at,
                      "keycard " + std::to_string(e.keycard) + ", room lock " + std::to_string(r.lock));
            }
        }
    }
}

// Wall boxes stand exactly on the wall cells: one over floor shuts a way,
// a wall without one lets the player through.
void WallsBoxed(Checked& c) {
    const LevelData& l = c.level;
    CellGrid<bool> boxed(static_cast<std::size_t>(l.width), std::vector<bool>(static_cast<std::size_t>(l.height)));
    for (const Box& box : l.solids) {
        if (box.owner != "wall") continue;
        ForCoveredCells(box, l.width, l.height, [&](int x, int y) {
            boxed[x][y] = true;
            if (IsFloor(l.floor[x][y])) c.Add("wall box over floor", structure::Point{x, y});
        });
    }
    for (int x = 0; x < l.width; ++x) {
        for (int y = 0; y < l.height; ++y) {
            if (IsWall(l.floor[x][y]) && !boxed[x][y]) c.Add("wall cell without a box", structure::Point{x, y});
        }
    }
}

// Every planned enemy stands on the enemies' floor, outside the room the
// player starts in, and can walk each leg of its route.
void EnemiesPlaced(Checked& c) {
    const auto& weights = c.level.weights;
    const auto walkable = [&](structure::Point p) {
        return p.X >= 0 && p.Y >= 0 && static_cast<std::size_t>(p.X) < weights.size() &&
               static_cast<std::size_t>(p.Y) < weights[p.X].size() && weights[p.X][p.Y] < structure::VoidWeight;
    };
    for (const LevelEnemy& e : c.level.enemies) {
        const structure::Point at = e.route.front();
        if (!walkable(at)) c.Add("enemy off the floor", at, e.kind);
        for (const LevelRoom& r : c.level.rooms) {
            if (r.type == "entrance" && InRoom(r, at.X, at.Y)) c.Add("enemy in the start room", at, e.kind);
        }
        for (std::size_t i = 0; i + 1 < e.route.size(); ++i) {
            const structure::Point to = e.route[i + 1];
            if (e.route[i] == to || !walkable(to)) continue;
            const CellGrid<bool> joined = WalkedByEnemies(weights, e.route[i]);
            if (!joined[to.X][to.Y]) c.Add("enemy route not joined", e.route[i], e.kind);
        }
    }
}

}  // namespace

bool Harmless(const Problem& p) { return p.kind.ends_with(HarmlessMark); }

std::string Describe(const Problem& p) {
    std::ostringstream out;
    out << p.kind;
    if (p.at) out << "; at " << p.at->X << ',' << p.at->Y;
    // The detail may quote the level: a room's type, an enemy's kind.
    if (!p.detail.empty()) out << "; " << printutil::Printable(p.detail);
    return out.str();
}

std::vector<Problem> CheckLevel(const LevelData& level) {
    std::vector<Problem> problems;
    const structure::Point start = CellOf(level.startX, level.startY);
    Checked c{level, MapLevel(level), {}, problems};
    c.reached = Reach(c.map, start, level.keycard);
    if (!c.Reached(start)) c.Add("start not walkable", start);
    RoomsApart(c);
    RoomsReached(c);
    ThingsReached(c);
    PatrolPaths(c);
    EnemiesPlaced(c);
    EncodersReached(c);
    EncodersOutsideLockedRooms(c);
    LockedRoomsShut(c);
    LevelEndReached(c);
    WallsBoxed(c);
    c.AddUnlisted();
    return problems;
}

std::expected<std::vector<Problem>, std::string> CheckLevelText(std::string_view json) {
    auto level = ParseLevel(json);
    if (!level) return std::unexpected(level.error());
    return CheckLevel(*level);
}

}  // namespace levelcheck
