#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "structure/corridors.h"
#include "structure/grid.h"
#include "structure/level.h"
#include "structure/room.h"
#include "structure/walls.h"
#include "tile/ids.h"
#include "zarn/collision/space.h"

// Small levels for the corridor, wall and floor tests, painted the way level
// assembly paints them: every pictured cell put into layer 0 marks the wall
// flags of its empty neighbours. Needs the tile pictures prepared.
namespace structure::testing {

// The identifiers of a layer (0 where a cell holds nothing).
inline Grid LayerIds(const Level& level, int layer) {
    Grid ids;
    for (const auto& column : level[layer]) {
        auto& out = ids.emplace_back();
        for (const auto& t : column) out.push_back(t == nullptr ? 0 : t->Id());
    }
    return ids;
}

inline void Paint(Level& level, WallGrid& walls, int climate, int x, int y, int id) {
    level[0][x][y]->AssignRenderable(climate, id);
    markWalls(walls, level, x, y);
}

// A level of the rows' size: '#' plain floor, '=' crawl floor, anything
// else empty.
struct Painted {
    Level level;
    WallGrid walls;
};
inline Painted FloorFromRows(const std::vector<std::string>& rows, int climate = 0) {
    Painted p{NewLevel(static_cast<int>(rows.front().size()), static_cast<int>(rows.size())), {}};
    p.walls = NewWallGrid(p.level);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            if (rows[y][x] == '#') Paint(p.level, p.walls, climate, x, y, tile::Floor);
            if (rows[y][x] == '=') Paint(p.level, p.walls, climate, x, y, tile::CrawlFloor);
        }
    }
    return p;
}

// The rooms' layer-0 cells at their offsets.
inline void PaintRooms(Painted& p, int climate, const std::vector<Room>& rooms) {
    for (const Room& r : rooms) {
        for (int x = 0; x < width(r.Tiles[0]); ++x) {
            for (int y = 0; y < static_cast<int>(r.Tiles[0][x].size()); ++y) {
                const int id = r.Tiles[0][x][y];
                if (id != 0 && p.level.InBounds(r.X + x, r.Y + y)) Paint(p.level, p.walls, climate, r.X + x, r.Y + y, id);
            }
        }
    }
}

// Corridor floor on the empty cells of every corridor, crawl floor where the
// corridor has one lane.
inline void PaintCorridors(Painted& p, int climate, const Corridors& c) {
    for (int x = 0; x < width(c.connectionStage); ++x) {
        for (int y = 0; y < static_cast<int>(c.connectionStage[x].size()); ++y) {
            const int k = c.connectionStage[x][y];
            if (k == 0) continue;
            if (tile::IsNil(p.level[0][x][y])) {
                p.level[0][x][y]->AssignRenderable(climate, c.pathSizes[k] == 1 ? tile::CrawlFloor : tile::Floor);
            }
            markWalls(p.walls, p.level, x, y);
        }
    }
}

// The cells that the boxes cover, each box checked to lie on whole cells.
inline std::set<std::pair<int, int>> BoxedCells(const std::vector<zarn::collision::Space>& boxes) {
    std::set<std::pair<int, int>> cells;
    for (const auto& b : boxes) {
        EXPECT_EQ(static_cast<int>(b.GetX()) % 16, 0);
        EXPECT_EQ(static_cast<int>(b.GetY()) % 16, 0);
        EXPECT_EQ(static_cast<int>(b.GetW()) % 16, 0);
        EXPECT_EQ(static_cast<int>(b.GetH()) % 16, 0);
        for (int x = static_cast<int>(b.GetX()) / 16; x < static_cast<int>(b.GetX() + b.GetW()) / 16; ++x) {
            for (int y = static_cast<int>(b.GetY()) / 16; y < static_cast<int>(b.GetY() + b.GetH()) / 16; ++y) {
                cells.insert({x, y});
            }
        }
    }
    return cells;
}

}  // namespace structure::testing
