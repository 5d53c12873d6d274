#pragma once

#include <vector>

#include "structure/grid.h"
#include "structure/point.h"
#include "zarn/rng/rng.h"

// Patrol nodes of a room, drawn at random among its free floor.
namespace structure {

// One weight per cell, at index x*h + y (h the length of column 0): 1 for a
// candidate cell, else 0; and the number of candidates.
struct FloorWeights {
    std::vector<double> weights;
    int total = 0;
};

// Candidates: floor cells that are not a tall door's.
FloorWeights getEmptyFloor(const Tiles& tiles);
// Candidates: inner cells that are such floor together with their four
// neighbours.
FloorWeights getEmptyFloorInterior(const Tiles& tiles);

// ceil(patrolPercent * wTotal) cells drawn by weight, with repetition, so a
// node can come twice.
std::vector<Point> getWPatrolNodes(const Tiles& tiles, double patrolPercent, const std::vector<double>& weights,
                                   int wTotal, zarn::rng::Source& source);

// getWPatrolNodes over getEmptyFloor.
std::vector<Point> getPatrolNodes(const Tiles& tiles, double patrolPercent, zarn::rng::Source& source);
// getWPatrolNodes over getEmptyFloorInterior, so no node stands beside a wall.
std::vector<Point> getPatrolNotWall(const Tiles& tiles, double patrolPercent, zarn::rng::Source& source);

}  // namespace structure
