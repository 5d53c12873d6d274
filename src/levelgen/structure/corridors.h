#pragma once

#include <functional>
#include <vector>

#include "structure/exit_node.h"
#include "structure/grid.h"
#include "structure/level.h"
#include "structure/point.h"
#include "structure/room.h"

// Corridors between the rooms' exits, laid on the level's grid as corridor
// numbers. Level assembly turns them into corridor floor, or into crawl
// grates where a corridor has one lane.
//
//   auto [connectionStage, pathSizes] = structure::ConnectRooms(level, climate, rooms);
namespace structure {

// The corridor number of every cell (0: none), in the level's shape, and
// the lane count of every corridor number. Corridor k <= exits is the one
// started from exit k - 1; the corridors that join otherwise separate
// groups of rooms follow with numbers of their own.
struct Corridors {
    Grid connectionStage;
    std::vector<int> pathSizes;
};

// The weight grid a corridor of pathType lanes is searched over, given
// the corridors laid so far.
using weightFn = std::function<Grid(const Level& level, const Grid& connectionStage, int climate, int pathType,
                                    const std::vector<int>& pathSizes)>;

// Pairs the rooms' exits and lays a corridor for every pair, widest first,
// then joins the groups of rooms that the pairs left apart. The level's
// tiles are read, not changed. Corridors steer round the rooms' walls
// (roomWalls) and no corridor number lies on one.
Corridors ConnectRooms(const Level& level, int climate, const std::vector<Room>& rooms);

// Lays the corridor from `from` to `to` as min(sizes) lanes side by side,
// numbering its new cells pathIndex and recording its lane count.
void aStarConnect(const Level& level, Grid& connectionStage, exitNode from, exitNode to, int climate,
                  int pathIndex, std::vector<int>& pathSizes, const weightFn& weights);

// Keeps corridors off the border and out of rooms (with a halo around
// floor), cheap on free ground in climate 1, free along corridors of their
// own width and a little dearer across corridors of another width.
Grid basicWeights(const Level& level, const Grid& connectionStage, int climate, int pathType,
                  const std::vector<int>& pathSizes);

// Whether (x, y) lies next to (or on) a cell of the previous lane, so that
// a corridor's lanes run side by side.
bool stayClose(const std::vector<Point>& previous, int x, int y);

}  // namespace structure
