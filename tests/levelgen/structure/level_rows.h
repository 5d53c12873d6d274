#pragma once

#include <memory>
#include <string>
#include <vector>

#include "structure/level.h"
#include "level_paint.h"
#include "structure/walls.h"
#include "tile/basic_tile.h"
#include "tile/ids.h"

// Small levels written as rows of characters for the doodad and stream
// tests (painted through level_paint.h), and their layers printed back the
// same way. Made after InitTiles, so floors have pictures.
namespace structure::testing {

inline tile::TilePtr Drawn(int id) {
    auto t = std::make_shared<tile::BasicTile>();
    t->AssignRenderable(0, id);
    return t;
}

// '#' nothing on layer 0, '.' floor (6), ',' a floor variant (8), '=' a
// grate (12), 'p' floor that is a patrol node, 'o' a floor lookalike (7),
// 'D' floor with a tall door on layer 1; painted in climate 0 with the wall
// flags marked as level assembly marks them.
inline Painted LevelOf(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = h ? static_cast<int>(rows[0].size()) : 0;
    Painted p{NewLevel(w, h), {}};
    p.walls = NewWallGrid(p.level);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (c == '#') continue;
            Paint(p.level, p.walls, 0, x, y,
                  c == ',' ? tile::FloorVariant1 : c == '=' ? tile::CrawlFloor : c == 'o' ? 7 : tile::Floor);
            if (c == 'p') p.level[0][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]->SetPatrolNode(true);
            if (c == 'D') p.level[1][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = Drawn(tile::TallDoor);
        }
    }
    return p;
}

// A path-weight grid of the level's shape, all 0.
inline Grid ZeroWeights(const Level& l) {
    return Grid(static_cast<std::size_t>(l.Width()), std::vector<int>(static_cast<std::size_t>(l.Height()), 0));
}

// Every tile of a layer with its cell, column by column.
struct PlacedTile {
    int x;
    int y;
    tile::TilePtr t;
};

inline std::vector<PlacedTile> Placed(const Level& l, int layer) {
    std::vector<PlacedTile> out;
    for (int x = 0; x < l.Width(); ++x) {
        for (int y = 0; y < l.Height(); ++y) {
            const auto& t = l[static_cast<std::size_t>(layer)][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (t) out.push_back({x, y, t});
        }
    }
    return out;
}

// The tile at a cell of a layer.
inline const tile::TilePtr& At(const Level& l, int layer, int x, int y) {
    return l[static_cast<std::size_t>(layer)][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// One character per cell of a layer, rows top first: what `show` says of
// the tile there ('-' for no tile).
template <class Show>
std::string LayerRows(const Level& l, int layer, Show show) {
    std::string out;
    for (int y = 0; y < l.Height(); ++y) {
        for (int x = 0; x < l.Width(); ++x) {
            const auto& t = l[static_cast<std::size_t>(layer)][static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            out += t ? show(t) : '-';
        }
        out += '\n';
    }
    return out;
}

}  // namespace structure::testing
