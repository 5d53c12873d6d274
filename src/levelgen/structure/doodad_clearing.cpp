/*
 * Removes doodads from an already furnished level: those a room marks for removal and those
 * blocking patrol paths between rooms. Both look up a tile's doodad index through indexTable,
 * where climate 2 uses climate 0's tables. A cleared layer-1 cell gets path weight 0, which later
 * A* searches over the same grid see.
 */
#include "structure/doodad_clearing.h"

#include <cstddef>

#include "structure/astar.h"
#include "structure/doodad_tables.h"
#include "structure/patrol.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace {

// Climate 2 is furnished from climate 0's tables (see DescriptionOf), so
// its doodads are looked up there too.
const std::map<int, int>* indexTable(int climate) {
    const auto& all = doodadIndex();
    const auto it = all.find(climate == 2 ? 0 : climate);
    return it == all.end() ? nullptr : &it->second;
}

// The identifier maps to a doodad index whose DoodadRemove entry must exist and be true;
// identifiers outside the climate's table are never marked.
bool marked(const Room& room, const std::map<int, int>& index, int id) {
    const auto kind = index.find(id);
    if (kind == index.end()) return false;
    const auto remove = room.DoodadRemove.find(kind->second);
    return remove != room.DoodadRemove.end() && remove->second;
}

void emptyCell(Level& level, std::size_t layer, int x, int y) { level[layer][x][y] = nullptr; }

}  // namespace

void removeRoomDoodads(Level& level, const Room& room, int climate, Grid& pathWeights) {
    const auto* index = indexTable(climate);
    const int rx = room.X;
    const int ry = room.Y;
    const int w = width(room.Tiles[0]);
    const int h = height(room.Tiles[0]);
    for (int x = rx; x < rx + w; ++x) {
        // y starts one row before the room's first, the row where PlaceDoodads puts wall doodads
        // for the room's first row.
        for (int y = ry - 1; y < ry + h; ++y) {
            zarn::dlog::Verb("XY", x, y, room.DoodadRemove.size());
            if (!level.InBounds(x, y)) continue;
            if (level[1][x][y]) {
                zarn::dlog::Info("try");
                if (index && marked(room, *index, level[1][x][y]->Id())) {
                    zarn::dlog::Info("Lie");
                    emptyCell(level, 1, x, y);
                    if (inGrid(pathWeights, x, y)) pathWeights[x][y] = 0;
                }
            }
            if (level[3][x][y]) {
                zarn::dlog::Info("Shy");
                if (index && marked(room, *index, level[3][x][y]->Id())) {
                    zarn::dlog::Info("Cry");
                    emptyCell(level, 3, x, y);
                }
            }
        }
    }
}

namespace {

void clearDoodadOnPath(Level& level, int climate, const std::map<int, int>& index, Grid& pathWeights, Point p) {
    const auto& t = level[1][p.X][p.Y];
    if (!t) return;
    const auto kind = index.find(t->Id());
    if (kind == index.end()) return;
    const auto& descriptions = doodadDescriptions();
    const auto table = descriptions.find(climate == 2 ? 0 : climate);
    if (table == descriptions.end()) return;
    const auto found = table->second.find(kind->second);
    if (found == table->second.end()) return;
    const DoodadDesc& d = found->second;
    // Only solid, indestructible doodads are cleared; a path cell holding a footprint part has no
    // index entry and is left.
    if (!d.solid || d.destructible) return;
    const auto clear = [&](int x, int y) {
        if (!level.InBounds(x, y)) return;
        emptyCell(level, 1, x, y);
        if (inGrid(pathWeights, x, y)) pathWeights[x][y] = 0;
    };
    if (d.width > 1 || d.height > 1) {
        const auto shape = doodadCollision().find(d.id);
        if (shape == doodadCollision().end()) return;
        for (std::size_t r = 0; r < shape->second.size(); ++r) {
            for (std::size_t c = 0; c < shape->second[r].size(); ++c) {
                if (shape->second[r][c]) {
                    // Shape rows run from the top, so row r lies height - 1 - r rows from the
                    // anchor: for identifier 18 (height 4) only row 3 is solid, clearing (p.X,
                    // p.Y) and (p.X + 1, p.Y).
                    clear(p.X + static_cast<int>(c), p.Y - d.height + 1 + static_cast<int>(r));
                }
            }
        }
    } else {
        clear(p.X, p.Y);
    }
}

}  // namespace

void clearPatrolRoutes(Level& level, int climate, Grid& pathWeights, zarn::rng::Source& source) {
    zarn::dlog::Info("Patrol Rooms In level");
    const auto* index = indexTable(climate);
    const std::vector<Point> first = GetFirstPatrolForRooms(source);
    for (std::size_t i = 0; i + 1 < first.size(); ++i) {
        // Each path is found whole before its cells are cleared, and the zeroed weights make later
        // routes cheaper through those cells.
        for (const Point& p : AStar(first[i], first[i + 1], pathWeights)) {
            if (index && level.InBounds(p.X, p.Y)) clearDoodadOnPath(level, climate, *index, pathWeights, p);
        }
    }
    zarn::dlog::Info("Doodads Created");
}

}  // namespace structure
