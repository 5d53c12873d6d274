#pragma once

#include <map>
#include <vector>

#include "intrange/intrange.h"
#include "structure/level.h"
#include "zarn/rng/rng.h"

// Plain floor recoloured in square patches, so that a level shows its
// climate's floor varieties in roughly equal shares.
namespace structure {

// Floor kind to its identifier; kind 0 is the plain floor.
inline const std::map<int, int> idMap = {{0, 6}, {1, 8}, {2, 9}, {3, 10}};

// Climate to its number of floor kinds. Climate 2 draws on climate 0's
// tiles, so it has as many.
inline const std::map<int, int> validFloors = {{0, 4}, {1, 3}, {2, 4}};

// The half-width of a patch.
inline const intrange::RangePtr floorClusterDistance = intrange::NewLinear(2, 4);

// Equal shares of the climate's floor kinds; a climate without an entry
// gets climate 0's, with a warning.
std::vector<double> EqualFloorShares(int climate);

// Recolours plain floor (6) in squares of 2w cells around random floor
// cells until each kind k >= 1 has its share proportions[k] of the floor,
// or until a whole round of squares finds no plain floor left to recolour.
// Kinds beyond idMap, and an empty list of shares, are logged and left out.
Level& ClusterFloors(Level& l, int climate, const std::vector<double>& proportions, zarn::rng::Source& source);

}  // namespace structure
