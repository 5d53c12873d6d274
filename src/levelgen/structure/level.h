#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

#include "tile/size.h"
#include "tile/tile.h"

// The grid every pass of level generation works on, and the few values the
// game reads once a level is made.
namespace structure {

inline constexpr std::size_t LevelLayers = 4;

// A layer is a list of columns (x from the left), each a list of cells (y
// from the top); a cell may hold no tile.
using TileLayer = std::vector<std::vector<tile::TilePtr>>;

// Four layers of equal shape: 0 floors, walls, corridors and grates; 1
// doodads and emitters; 2 what templates put there and the wall caps; 3
// what templates put there, chiefly wall decorations.
struct Level : std::array<TileLayer, LevelLayers> {
    // The columns of layer 0, and the length of its first column.
    int Width() const;
    int Height() const;
    // 0 <= x < width and 0 <= y < the length of layer-0 column x.
    bool InBounds(int x, int y) const;
};

// Every layer gets width columns of height cells; each layer-0 cell holds a
// fresh empty basic tile of its own (no picture, identifier 0, so it is
// nil), the other layers hold nothing. A negative size is logged and
// counts as 0.
Level NewLevel(int width, int height);

using tile::TileHeight;
using tile::TileHeightf64;
using tile::TileWidth;
using tile::TileWidthf64;

// The player's start point in pixels, set when the level's start room is
// copied in; a level without one leaves it as it was. The game's tasks
// read it while the next level may be generated.
inline std::atomic<double> PlayerStartX{0};
inline std::atomic<double> PlayerStartY{0};

// Terminals still to use. Level generation never sets it; the game counts
// it down and the terminal screens show it.
inline std::atomic<int> Terminals{4};

}  // namespace structure
