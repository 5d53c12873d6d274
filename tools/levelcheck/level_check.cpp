#include "level_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "cell_areas.h"
#include "enemy_regions.h"
#include "keycard_reach.h"
#include "level_cells.h"
#include "printutil/printable.h"
#include "structure/request_bounds.h"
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

// What a problem quotes of the level (a room's type, an enemy's kind).
std::string Quoted(std::string_view text) { return printutil::Printable(text, MaxQuotedBytes); }

// What the rules share: the level, its map, where the player gets, and the
// floor and the reached cells counted over any rectangle.
struct Checked {
    const LevelData& level;
    KeycardMap map;
    CellGrid<bool> reached;
    CellSums floorSums;
    CellSums reachedSums;
    std::vector<Problem>& problems;
    // Every problem found, by kind, listed or not.
    std::map<std::string, std::size_t, std::less<>> found = {};

    bool Reached(long long x, long long y) const {
        return map.InBounds(x, y) && reached(static_cast<int>(x), static_cast<int>(y));
    }
    bool Reached(structure::Point p) const { return Reached(p.X, p.Y); }
    CellRect Clip(const LevelRoom& r) const { return Clipped(r.x, r.y, r.w, r.h, level.width, level.height); }
    // A rule may find a problem for every pair of rooms, or every cell of
    // the level: past MaxListedPerKind of a kind they are counted, not kept.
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

// The whole start room is the player's before any door.
void StartRoomWhole(Checked& c) {
    std::vector<CellRect> entrances;
    for (const LevelRoom& r : c.level.rooms) {
        if (r.type == "entrance") entrances.push_back(c.Clip(r));
    }
    if (entrances.empty()) return;
    const CellGrid<bool> inside = Covered(entrances, c.level.width, c.level.height);
    for (int x = 0; x < c.level.width; ++x) {
        for (int y = 0; y < c.level.height; ++y) {
            if (inside(x, y) && c.map.walkable(x, y) && !c.reached(x, y)) {
                c.Add("start room split", structure::Point{x, y});
            }
        }
    }
}

void RoomsReached(Checked& c) {
    StartRoomWhole(c);
    for (const LevelRoom& r : c.level.rooms) {
        const CellRect cells = c.Clip(r);
        if (c.floorSums.Count(cells) == 0) {
            c.Add("room without floor", structure::Point{r.x, r.y}, Quoted(r.type));
        } else if (c.reachedSums.Count(cells) == 0) {
            c.Add("room unreachable", structure::Point{r.x, r.y}, Quoted(r.type) + ", lock " + std::to_string(r.lock));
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
        const bool onWall = c.map.InBounds(door.at.X, door.at.Y) && !c.map.walkable(door.at.X, door.at.Y);
        c.Add(onWall ? "door mark on a wall (harmless)" : "door unreachable", door.at,
              "lock " + std::to_string(door.keycard));
    }
}

// Enemies walk from each patrol node to the next: a way must join them
// that never crosses the void. (Whether their search takes it, rather than
// a shortcut through a wall dearer than a long crawlspace, is the enemies'
// concern, not the level's.)
void PatrolPaths(Checked& c, const EnemyRegions& regions) {
    const auto& nodes = c.level.patrolNodes;
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const structure::Point to = nodes[i + 1];
        if (nodes[i] == to || regions.Joined(nodes[i], to)) continue;
        c.Add("patrol pair not joined without crossing the void", nodes[i],
              "to " + std::to_string(to.X) + "," + std::to_string(to.Y));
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
    std::vector<CellRect> ends;
    for (const Box& end : c.level.levelEnd) {
        if (const CellRect cells = Covers(end, c.level.width, c.level.height); !cells.Empty()) ends.push_back(cells);
    }
    if (ends.empty()) return;
    const CellGrid<bool> covered = Covered(ends, c.level.width, c.level.height);
    for (int x = 0; x < c.level.width; ++x) {
        for (int y = 0; y < c.level.height; ++y) {
            // The player touches it from the cell below as well.
            if (covered(x, y) && (c.Reached(x, y) || c.Reached(x, y + 1))) return;
        }
    }
    c.Add("level end unreachable", structure::Point{ends.front().x0, ends.front().y0});
}

bool InRoom(const LevelRoom& r, long long x, long long y) {
    return x >= r.x && y >= r.y && x < static_cast<long long>(r.x) + r.w && y < static_cast<long long>(r.y) + r.h;
}

// A locked room is entered through its doors only: with every door of its
// lock shut for good, no floor of the room may be reached (a corridor
// through its wall would let the player past the lock). One search per
// lock serves all its rooms; a lock that no keycard the player can hold
// opens, or that no door has, shuts nothing that the first search did not
// find shut.
void LockedRoomsShut(Checked& c) {
    const auto& rooms = c.level.rooms;
    std::set<int> doorLocks;
    for (const Keyed& door : c.level.doors) doorLocks.insert(door.keycard);
    std::vector<std::optional<structure::Point>> past(rooms.size());
    std::set<int> searched;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const LevelRoom& r = rooms[i];
        if (r.lock <= 0) continue;
        if (r.lock <= structure::MaxKeycard && doorLocks.contains(r.lock)) {
            searched.insert(r.lock);
        } else {
            past[i] = c.reachedSums.First(c.Clip(r));
        }
    }
    for (const int lock : searched) {
        KeycardMap shut = c.map;
        for (const Keyed& door : c.level.doors) {
            if (door.keycard == lock && shut.InBounds(door.at.X, door.at.Y)) shut.walkable(door.at.X, door.at.Y) = false;
        }
        const CellSums reached(Reach(shut, CellOf(c.level.startX, c.level.startY), c.level.keycard));
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            if (rooms[i].lock == lock) past[i] = reached.First(c.Clip(rooms[i]));
        }
    }
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (past[i]) {
            c.Add("locked room entered past its door", past[i], Quoted(rooms[i].type) + ", lock " +
                                                                  std::to_string(rooms[i].lock));
        }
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
            if (c.map.InBounds(e.at.X, y) && c.map.walkable(e.at.X, static_cast<int>(y))) {
                usedFrom = structure::Point{e.at.X, static_cast<int>(y)};
            }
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
    const CellGrid<bool> boxed =
        CoveredBy(l.solids, l.width, l.height, [](const Box& box) { return box.owner == "wall"; });
    for (int x = 0; x < l.width; ++x) {
        for (int y = 0; y < l.height; ++y) {
            if (boxed(x, y) && IsFloor(l.floor(x, y))) c.Add("wall box over floor", structure::Point{x, y});
        }
    }
    for (int x = 0; x < l.width; ++x) {
        for (int y = 0; y < l.height; ++y) {
            if (IsWall(l.floor(x, y)) && !boxed(x, y)) c.Add("wall cell without a box", structure::Point{x, y});
        }
    }
}

// Every planned enemy stands on the enemies' floor, outside the room the
// player starts in, and can walk each leg of its route.
void EnemiesPlaced(Checked& c, const EnemyRegions& regions) {
    for (const LevelEnemy& e : c.level.enemies) {
        const structure::Point at = e.route.front();
        if (!regions.Walkable(at)) c.Add("enemy off the floor", at, Quoted(e.kind));
        for (const LevelRoom& r : c.level.rooms) {
            if (r.type == "entrance" && InRoom(r, at.X, at.Y)) c.Add("enemy in the start room", at, Quoted(e.kind));
        }
        for (std::size_t i = 0; i + 1 < e.route.size(); ++i) {
            const structure::Point to = e.route[i + 1];
            if (e.route[i] == to || !regions.Walkable(to)) continue;
            if (!regions.Joined(e.route[i], to)) c.Add("enemy route not joined", e.route[i], Quoted(e.kind));
        }
    }
}

}  // namespace

bool Harmless(const Problem& p) { return p.kind.ends_with(HarmlessMark); }

std::string Describe(const Problem& p) {
    std::ostringstream out;
    out << p.kind;
    if (p.at) out << "; at " << p.at->X << ',' << p.at->Y;
    if (!p.detail.empty()) out << "; " << p.detail;
    return out.str();
}

std::vector<Problem> CheckLevel(const LevelData& level) {
    std::vector<Problem> problems;
    const structure::Point start = CellOf(level.startX, level.startY);
    KeycardMap map = MapLevel(level);
    CellGrid<bool> reached = Reach(map, start, level.keycard);
    CellSums floorSums(map.walkable);
    CellSums reachedSums(reached);
    Checked c{level, std::move(map), std::move(reached), std::move(floorSums), std::move(reachedSums), problems};
    if (!c.Reached(start)) c.Add("start not walkable", start);
    const EnemyRegions regions(level.weights);
    RoomsApart(c);
    RoomsReached(c);
    ThingsReached(c);
    PatrolPaths(c, regions);
    EnemiesPlaced(c, regions);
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
