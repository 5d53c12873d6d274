#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "structure/grid.h"
#include "structure/point.h"

// Shortest paths over a grid of integer weights, for corridors, chemical
// streams and walking enemies. A path runs from the goal back to the start,
// both included; a walker follows it from its last element to its first.
// An empty path means there is none.
//
//   auto path = structure::AStar({1, 3}, {3, 1}, weights);
namespace structure {

// Whether the search may enter (x, y); prev is the path the caller handed
// to the search (corridor lanes keep next to the lane before).
using validPosFn = std::function<bool(const std::vector<Point>& prev, int x, int y)>;

// The four neighbour offsets as (x, y) pairs: up, left, right, down. A
// direction is named by the position of its pair: 0 up, 2 left, 4 right,
// 6 down. This order settles ties between equal paths.
inline constexpr int aStarMods[8] = {0, -1, -1, 0, 1, 0, 0, 1};

// The cost of a cell that the search has not reached. Costs themselves are
// 64-bit, so a long path over heavy cells can exceed this without wrapping.
inline constexpr std::int64_t NotReached = 2147483647;

// The path from p1 to p2 over weights, where entering a cell costs its
// weight plus 1.
std::vector<Point> AStar(Point p1, Point p2, const Grid& weights);

// AStar with straightFactor added for every change of direction; the start
// counts as facing up.
std::vector<Point> AStarStraight(Point p1, Point p2, const Grid& weights, int straightFactor);

// AStarStraight entering only cells that validPos accepts; prev is handed
// unchanged to every call (an empty validPos accepts every cell). A start
// outside the grid gives an empty path quietly; a goal that cannot be
// reached logs "No path!" at ERROR.
std::vector<Point> AStarIncremental(Point p1, Point p2, const Grid& weights, int straightFactor,
                                    const validPosFn& validPos, const std::vector<Point>& prev);

// For each of starts, a path to the one goal over weights as AStar gives it
// (goal first, start last) and of the same cost, in the order of starts. One
// search outward from the goal serves every start, and stops once all are
// reached; of several paths of equal cost it may take another than AStar. A
// start outside the grid gets an empty path quietly; one that cannot reach
// the goal an empty path and "No path!" at ERROR.
std::vector<std::vector<Point>> PathsToGoal(const std::vector<Point>& starts, Point goal, const Grid& weights);

}  // namespace structure
