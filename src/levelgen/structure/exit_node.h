#pragma once

#include <array>
#include <iosfwd>
#include <vector>

#include "structure/point.h"

// The exits of a level's rooms as the corridor pass sees them, and the
// candidate links between them.
namespace structure {

// Farthest apart, in cells, that two spare exits are joined once every room
// is linked.
inline constexpr double MAXIMUM_DISTANCE = 60.0;

// One exit of one room, in level cells: its top-left cell, the exit it is
// joined to (-1 for none), the room it belongs to (or, while rooms are
// grouped, the group), its length and its width and height.
struct exitNode : Point {
    int partner = -1;
    int cluster = 0;
    int size = 0;
    std::array<double, 2> dim{};
};

// "Partner: p X:x Y: y Exit: size Cluster: c".
std::ostream& operator<<(std::ostream& out, const exitNode& n);

// A candidate link between two exits: the distance plus 200 per cell of
// difference in size, so that exits of equal width pair first.
struct connection {
    int node1 = 0;
    int node2 = 0;
    double distance = 0;
    double matchedSize = 0;
};

// "{node1 node2 distance matchedSize}".
std::ostream& operator<<(std::ostream& out, const connection& c);

// Ordered by distance, the cheapest first.
using ConnectionList = std::vector<connection>;

// Euclidean distances between cells.
double distance(int x1, int y1, int x2, int y2);
double pointDistance(Point a, Point b);
double nodeDistance(const exitNode& a, const exitNode& b);

// How wide a corridor between the two exits is: the narrower one's size.
int getImportance(const exitNode& a, const exitNode& b);

}  // namespace structure
