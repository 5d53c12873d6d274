#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <vector>

#include "zarn/rng/rng.h"

// The furniture a room's doodad rectangles ask for, by climate and index,
// and what becomes of each doodad tile once the level is finished.
namespace structure {

struct DoodadDesc {
    int id = 0;  // tile identifier
    bool pickup = false;
    bool solid = false;
    bool destructible = false;
    int width = 0;  // cells
    int height = 0;

    friend bool operator==(const DoodadDesc&, const DoodadDesc&) = default;
};

// "{id pickup solid destructible width height}", as log lines show it.
std::ostream& operator<<(std::ostream& out, const DoodadDesc& d);

// climate -> doodad index -> description. Climates 0 and 1 (index 6, the
// health pickup, is solid only in climate 0); there is no index 7.
const std::map<int, std::map<int, DoodadDesc>>& doodadDescriptions();

// climate -> tile identifier -> doodad index: the inverse of the
// descriptions.
const std::map<int, std::map<int, int>>& doodadIndex();

// The description of a doodad index in a climate. Climate 2 looks like
// climate 0 and furnishes with its table (its terminal levels need their
// terminals). An unknown climate or index gives the empty description
// (identifier 0, size 0), logged.
DoodadDesc DescriptionOf(int climate, int doodadType);

// The solid cells of the doodads larger than one cell, by tile identifier:
// rows from the top, each from the left. The last row lies on the
// doodad's anchor cell.
const std::map<int, std::vector<std::vector<bool>>>& doodadCollision();

// Turns the doodad tile at cell (x, y) of the finished level into its live
// object, drawing what it draws (an ammunition kind) from source.
using SpawnFn = std::function<void(int x, int y, zarn::rng::Source& source)>;

// tile identifier -> spawn function. Identifier 20 (the flag) has none: it
// stays a plain tile.
const std::map<int, SpawnFn>& doodadFunctions();

// Identifiers of the invisible parts of a doodad's footprint: the
// doodad's identifier plus this.
inline constexpr int DoodadPartOffset = 56;

}  // namespace structure
