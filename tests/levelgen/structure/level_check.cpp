/*
 * Checks a generated level for playability by flood-filling from the player's start cell over a
 * walkability mask, then testing rooms, patrol nodes, pickups, doors, encoders and the level end
 * against what the fill reached. Walkable builds the mask by probing a small box in each cell's
 * middle against blocking collision labels, so the level's collision boxes must already be in the
 * collision tree. Reach is a four-way breadth-first fill that can treat doors of one lock as
 * walls. ReachWithKeycards runs the same fill over (keycard held, cell) states so that encoders
 * can swap the keycard. PlayabilityProblems appends one short string per problem found, and
 * LevelText dumps every layer's ids and the path weights as text for comparing levels.
 */
#include "structure/level_check.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "class/labels.h"
#include "structure/astar.h"
#include "structure/level_drawing.h"
#include "structure/level_exit.h"
#include "structure/patrol.h"
#include "tile/door_tile.h"
#include "zarn/collision/tree.h"

namespace structure::testing {

namespace {

// Encoder tiles take the ids from 27 to 30, and each maps to keycard 1 to 4; for example id 29
// gives 29 - 27 + 1 = 3.
constexpr int FirstEncoderId = 27;
constexpr int LastEncoderId = 30;

using Mask = std::vector<std::vector<bool>>;

// Indexed [x][y], with one column of Height cells per x and all false at first, the same order the
// level uses for its cells.
Mask NewMask(const Level& l) {
    return Mask(static_cast<std::size_t>(l.Width()), std::vector<bool>(static_cast<std::size_t>(l.Height())));
}

// Floor, corridor, grate or door cells whose middle no blocking box covers
// (the level end is a goal, not a wall; the player crawls through grates).
Mask Walkable(const Level& l) {
    // Only boxes carrying one of these labels block a cell; a cell covered by any other box stays
    // walkable.
    static constexpr std::array<class_::Label, 4> blocking{class_::LabelSolid, class_::LabelFoot,
                                                           class_::LabelOrbFoot, class_::LabelCrawlFoot};
    Mask m = NewMask(l);
    for (int x = 0; x < l.Width(); ++x) {
        for (int y = 0; y < l.Height(); ++y) {
            // A cell with no layer-0 tile stays false, so void is never walkable however its boxes
            // lie.
            if (tile::IsNil(l[0][x][y])) continue;
            // Cell (x, y) spans pixels 16x to 16x + 15, and this 4x4 probe covers pixels 6 to 9 of
            // it, its middle, so a box that only grazes the cell's edge does not block it; cell
            // (2, 3) probes from (38, 54).
            const auto probe = zarn::collision::NewUnassignedSpace(16.0 * x + 6, 16.0 * y + 6, 4, 4);
            m[x][y] = !zarn::collision::HitLabel(probe, std::span<const class_::Label>(blocking));
        }
    }
    return m;
}

// Layers are scanned from 0 upward and the first door found wins; a cell without a door gives
// nullptr.
std::shared_ptr<tile::DoorTile> DoorAt(const Level& l, int x, int y) {
    for (std::size_t layer = 0; layer < LevelLayers; ++layer) {
        if (auto d = std::dynamic_pointer_cast<tile::DoorTile>(l[layer][x][y])) return d;
    }
    return nullptr;
}

// The cells reached from start, never through a door of lock `barred`.
Mask Reach(const Level& l, const Mask& walkable, Point start, int barred) {
    Mask seen = NewMask(l);
    // A start outside the level or on an unwalkable cell gives an all-false mask, so callers see
    // the start itself as not reached.
    if (!l.InBounds(start.X, start.Y) || !walkable[start.X][start.Y]) return seen;
    std::deque<Point> open{start};
    seen[start.X][start.Y] = true;
    while (!open.empty()) {
        const Point p = open.front();
        open.pop_front();
        for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
            const Point n{p.X + d.X, p.Y + d.Y};
            if (!l.InBounds(n.X, n.Y) || seen[n.X][n.Y] || !walkable[n.X][n.Y]) continue;
            // With barred at 0 no door is ever shut, and the door lookup is skipped.
            if (barred > 0) {
                const auto door = DoorAt(l, n.X, n.Y);
                // Doors are only checked when stepping into a cell, so the start cell is never
                // refused even when it holds a barred door.
                if (door && door->Lock() == barred) continue;
            }
            seen[n.X][n.Y] = true;
            open.push_back(n);
        }
    }
    return seen;
}

bool Reached(const Mask& reach, const Level& l, int x, int y) { return l.InBounds(x, y) && reach[x][y]; }

// The keycard of an encoder tile, or 0.
int EncoderKeycard(const tile::TilePtr& t) {
    // A null tile or any id outside 27 to 30 gives 0, which callers treat as false.
    return t && t->Id() >= FirstEncoderId && t->Id() <= LastEncoderId ? t->Id() - FirstEncoderId + 1 : 0;
}

// The cells reached from start holding one keycard at a time, `keycard` at
// first: a locked door lets through its keycard only, and an encoder within
// three rows above a reached cell swaps the keycard held for its own.
Mask ReachWithKeycards(const Level& l, const Mask& walkable, Point start, int keycard) {
    Mask any = NewMask(l);
    if (!l.InBounds(start.X, start.Y) || !walkable[start.X][start.Y]) return any;
    // Index k is the keycard held, 0 for none and 1 to 4 from encoders, so each search state is a
    // keycard with a cell.
    std::array<Mask, 5> seen;
    // Every mask is a copy of the same all-false grid.
    seen.fill(NewMask(l));
    std::deque<std::pair<int, Point>> open;
    auto visit = [&](int k, Point p) {
        // Each (keycard, cell) pair is queued at most once, which bounds the search at five times
        // the cell count.
        if (seen[k][p.X][p.Y]) return;
        seen[k][p.X][p.Y] = true;
        any[p.X][p.Y] = true;
        open.push_back({k, p});
    };
    visit(keycard, start);
    while (!open.empty()) {
        const auto [k, p] = open.front();
        open.pop_front();
        // Looks at rows 1 to 3 above p, in layers above 0; an encoder found there yields a new
        // state at the same cell holding its keycard, not a step.
        for (int dy = 1; dy <= 3; ++dy) {
            if (!l.InBounds(p.X, p.Y - dy)) continue;
            for (std::size_t layer = 1; layer < LevelLayers; ++layer) {
                if (const int e = EncoderKeycard(l[layer][p.X][p.Y - dy])) visit(e, p);
            }
        }
        for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
            const Point n{p.X + d.X, p.Y + d.Y};
            if (!l.InBounds(n.X, n.Y) || !walkable[n.X][n.Y]) continue;
            const auto door = DoorAt(l, n.X, n.Y);
            // A door of lock 0 lets any state through, while a locked door admits only the
            // matching keycard: holding 2, a door of lock 2 passes and one of lock 3 blocks.
            if (door && door->Lock() != 0 && door->Lock() != k) continue;
            visit(k, n);
        }
    }
    return any;
}

// A cell the room's template lays, other than an exit.
bool RoomFloor(const Room& r, int x, int y) {
    // Converts level coordinates into the template's; a cell outside the template or holding 0 is
    // not floor.
    const int rx = x - r.X;
    const int ry = y - r.Y;
    if (!inGrid(r.Tiles[0], rx, ry) || r.Tiles[0][rx][ry] == 0) return false;
    for (const Rect& e : r.Exit) {
        // Exit rectangles are inclusive at both ends and use template coordinates.
        if (e.minX <= rx && rx <= e.maxX && e.minY <= ry && ry <= e.maxY) return false;
    }
    return true;
}

// Problems of the rooms themselves: floor on a cell of a room's rectangle
// beside its floor that the room does not lay (a hole in its wall); an
// encoder on the wall of a locked room; a room the player never gets into
// holding one keycard at a time.
void RoomProblems(const GeneratedLevel& made, const Mask& walkable, Point start, int playerKeycard,
                  std::vector<std::string>& problems) {
    const Level& l = *made.level;
    // Computed once and shared by every room.
    const Mask keyed = ReachWithKeycards(l, walkable, start, playerKeycard);
    for (const Room& r : made.rooms) {
        bool entered = false;
        // Walks the room's whole bounding rectangle, including cells its template leaves empty.
        for (int x = r.X; x < r.X + width(r.Tiles[0]); ++x) {
            for (int y = r.Y; y < r.Y + height(r.Tiles[0]); ++y) {
                if (!l.InBounds(x, y)) continue;
                const int rx = x - r.X;
                const int ry = y - r.Y;
                const bool laid = inGrid(r.Tiles[0], rx, ry) && r.Tiles[0][rx][ry] != 0;
                // One laid cell reached with keycards is enough to count the room as entered.
                entered = entered || (laid && keyed[x][y]);
                const bool exit = std::ranges::any_of(r.Exit, [&](const Rect& e) {
                    return e.minX <= rx && rx <= e.maxX && e.minY <= ry && ry <= e.maxY;
                });
                // Each neighbour goes through RoomFloor, so a neighbour on an exit or outside the
                // template does not make the cell count as beside floor.
                const bool besideFloor = RoomFloor(r, x - 1, y) || RoomFloor(r, x + 1, y) ||
                                         RoomFloor(r, x, y - 1) || RoomFloor(r, x, y + 1);
                // Floor there, not a wall piece left without its box.
                if (!laid && !exit && besideFloor && walkable[x][y] && l[0][x][y]->IsFloor()) {
                    problems.push_back("room wall opened");
                }
                // Checks the row just above each cell of a locked room's rectangle; each layer
                // holding an encoder there adds its own entry.
                if (r.Lock > 0 && l.InBounds(x, y - 1)) {
                    for (std::size_t layer = 1; layer < LevelLayers; ++layer) {
                        if (EncoderKeycard(l[layer][x][y - 1])) problems.push_back("encoder on a locked room's wall");
                    }
                }
            }
        }
        // Only locked rooms are held to this; an unlocked room is never reported for being out of
        // reach.
        if (r.Lock > 0 && !entered) problems.push_back("locked room out of reach with one keycard at a time");
    }
}

// An encoder hangs on the wall above the floor it is used from.
bool EncoderReached(const Mask& reach, const Level& l, int x, int y) {
    // Looks at the encoder's own cell and up to three cells below it, the same three rows that
    // ReachWithKeycards looks upward through.
    for (int dy = 0; dy <= 3; ++dy) {
        if (Reached(reach, l, x, y + dy)) return true;
    }
    return false;
}

}  // namespace

// For each layer, y is the outer loop so each text line is one row of ids; the path weights follow
// with one column per line.
std::string LevelText(const GeneratedLevel& made) {
    std::ostringstream out;
    const Level& l = *made.level;
    for (std::size_t layer = 0; layer < LevelLayers; ++layer) {
        for (int y = 0; y < l.Height(); ++y) {
            for (int x = 0; x < l.Width(); ++x) out << (tile::IsNil(l[layer][x][y]) ? 0 : l[layer][x][y]->Id()) << ' ';
            out << '\n';
        }
    }
    for (const auto& column : made.pathWeights) {
        for (const int w : column) out << w << ' ';
        out << '\n';
    }
    return out.str();
}

std::vector<std::string> PlayabilityProblems(const GeneratedLevel& made, int playerKeycard) {
    std::vector<std::string> problems;
    const Level& l = *made.level;
    const auto& rooms = made.rooms;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        for (std::size_t j = i + 1; j < rooms.size(); ++j) {
            const Room& a = rooms[i];
            const Room& b = rooms[j];
            // The extents are half-open, so rooms that only touch do not overlap: a room at X 0 of
            // width 5 and one at X 5 share no cell.
            if (a.X < b.X + width(b.Tiles[0]) && b.X < a.X + width(a.Tiles[0]) && a.Y < b.Y + height(b.Tiles[0]) &&
                b.Y < a.Y + height(a.Tiles[0])) {
                problems.push_back("rooms overlap");
            }
        }
    }
    const Mask walkable = Walkable(l);
    // Integer division of the pixel start by 16 gives its cell.
    const Point start{static_cast<int>(PlayerStartX / 16), static_cast<int>(PlayerStartY / 16)};
    // A barred lock of 0 leaves every door open for this fill.
    const Mask reach = Reach(l, walkable, start, 0);
    if (!Reached(reach, l, start.X, start.Y)) problems.push_back("start not walkable");
    RoomProblems(made, walkable, start, playerKeycard, problems);
    for (const Room& r : rooms) {
        if (!r.LevelStart) continue;
        for (int x = r.X; x < r.X + width(r.Tiles[0]); ++x) {
            for (int y = r.Y; y < r.Y + height(r.Tiles[0]); ++y) {
                // Adds one entry per walkable cell of a start room that the fill from the start
                // does not reach.
                if (l.InBounds(x, y) && walkable[x][y] && !reach[x][y]) problems.push_back("start room split");
            }
        }
    }
    for (const Point& p : levelPNodes) {
        if (!Reached(reach, l, p.X, p.Y)) problems.push_back("patrol node unreachable");
    }
    for (const auto& item : made.pickups) {
        if (item->X() == 0 && item->Y() == 0) continue;  // not laid: more items than spots
        // Pickup positions are in pixels and are divided by 16 to get their cell.
        if (!Reached(reach, l, static_cast<int>(item->X() / 16), static_cast<int>(item->Y() / 16))) {
            problems.push_back("pickup unreachable");
        }
    }
    // Enemies walk between patrol nodes: never through the void.
    for (std::size_t i = 0; i + 1 < levelPNodes.size(); ++i) {
        // The sum covers every path cell after the first, so the starting node's own weight is not
        // counted.
        long cost = 0;
        const auto path = AStar(levelPNodes[i], levelPNodes[i + 1], made.pathWeights);
        for (std::size_t k = 1; k < path.size(); ++k) cost += made.pathWeights[path[k].X][path[k].Y];
        // A pair naming the same node twice is skipped; an empty path, or a cost reaching
        // VoidWeight, is treated as a walk through void.
        if (levelPNodes[i] != levelPNodes[i + 1] && (path.empty() || cost >= VoidWeight)) {
            problems.push_back("patrol pair without a path under 100000");
        }
    }
    int exitLock = 0;
    bool levelEnd = false;
    bool levelEndReached = false;
    std::map<int, int> encodersReached;  // keycard -> reachable encoders
    std::vector<int> encodersMissed;
    for (int x = 0; x < l.Width(); ++x) {
        for (int y = 0; y < l.Height(); ++y) {
            if (const auto door = DoorAt(l, x, y); door && !Reached(reach, l, x, y)) {
                // Beside a one-lane corridor the second cell of a two-cell
                // door mark gets no floor and becomes wall: it closes nothing.
                problems.push_back(walkable[x][y] ? "door unreachable" : "door mark on a wall (harmless)");
            }
            for (std::size_t layer = 1; layer < LevelLayers; ++layer) {
                const auto& t = l[layer][x][y];
                if (!t || t->Id() < FirstEncoderId || t->Id() > LastEncoderId) continue;
                const int keycard = t->Id() - FirstEncoderId + 1;
                // Reached when the encoder's cell or one of the three below it is in the fill.
                if (EncoderReached(reach, l, x, y)) {
                    ++encodersReached[keycard];
                } else {
                    encodersMissed.push_back(keycard);
                }
            }
            const auto probe = zarn::collision::NewUnassignedSpace(16.0 * x + 6, 16.0 * y + 6, 4, 4);
            // The same middle probe as Walkable; the level end is found through its collision
            // label, not a tile id.
            if (zarn::collision::HitLabel(probe, class_::LabelLevelEnd)) {
                levelEnd = true;
                // The player touches it from the cell below as well.
                levelEndReached = levelEndReached || Reached(reach, l, x, y) || Reached(reach, l, x, y + 1);
            }
        }
    }
    // Handled after the whole scan so that a missed encoder whose keycard also has a reached
    // encoder anywhere is reported as spare.
    for (const int keycard : encodersMissed) {
        problems.push_back(encodersReached[keycard] > 0 ? "spare encoder unreachable (harmless)"
                                                         : "encoder unreachable");
    }
    for (const Room& r : rooms) {
        // If several rooms are level ends, the lock of the last one in the list is used.
        if (r.LevelEnd) exitLock = r.Lock;
    }
    if (levelEnd && !levelEndReached) problems.push_back("level end unreachable");
    if (exitLock > 0) {
        // A second fill with doors of the exit's lock shut, so an encoder it reaches can be used
        // before passing any such door.
        const Mask free = Reach(l, walkable, start, exitLock);
        bool found = false;
        for (int x = 0; x < l.Width() && !found; ++x) {
            for (int y = 0; y < l.Height() && !found; ++y) {
                for (std::size_t layer = 1; layer < LevelLayers; ++layer) {
                    const auto& t = l[layer][x][y];
                    // The encoder for lock k has id 27 + k - 1, so an exit lock of 2 looks for id
                    // 28.
                    if (t && t->Id() == FirstEncoderId + exitLock - 1 && EncoderReached(free, l, x, y)) found = true;
                }
            }
        }
        if (!found) problems.push_back("no exit encoder before the exit door");
    }
    return problems;
}

}  // namespace structure::testing
