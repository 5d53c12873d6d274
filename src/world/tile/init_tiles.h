#pragma once

#include <map>
#include <string>

// The pictures of the tile identifiers in each climate (0, 1 and 2), made
// once from the loaded tile sheets. Climate 1 has its own wall, floor and
// crawl-wall sheets; climates 0 and 2 share theirs.
namespace tile {

inline constexpr int ClimateCount = 3;

// climate -> identifier -> image (sheet) name. Identifiers 5 and 49 name
// the wall and crawl-wall sheets.
const std::map<int, std::map<int, std::string>>& spriteNames();

// Prepares every climate's pictures the first time; later calls return at
// once. Every image must be loaded already (the engine's loader loads them
// all before the first scene).
void InitTiles();

// True once InitTiles has run.
bool TilesInitialised();

}  // namespace tile
