#pragma once

#include <memory>
#include <vector>

#include "structure/astar.h"
#include "structure/generate_level.h"
#include "structure/grid.h"
#include "structure/point.h"

// The searches that laying corridors makes on a generated level: between
// paired exits, over the corridor weights (rooms dear, corridors of the
// same width free, those of another width dearer), with the turn penalty of
// the level's climate; and each one's second lane, kept next to the first,
// which is made dear along its length. Such searches reach most of a level
// and lower the f of many cells while they wait in the heap.
namespace structure::testing {

struct CorridorSearch {
    std::shared_ptr<const Grid> weights;
    Point from;
    Point to;
    int straightFactor = 0;
    // The lane this one keeps next to; empty for a first lane.
    std::vector<Point> previousLane;

    // AStarIncremental's filter for this search: stayClose for a second
    // lane, none for a first.
    validPosFn Filter() const;
};

// At most maxPairs pairs of exits of the level, each as its first lane and,
// when that one is found, its second.
std::vector<CorridorSearch> CorridorSearches(const GeneratedLevel& made, int climate, int maxPairs);

}  // namespace structure::testing
