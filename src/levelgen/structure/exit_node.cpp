/*
 * Text forms of exits and candidate links, and the Euclidean distances the corridor pass compares
 * them by.
 */
#include "structure/exit_node.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace structure {

std::ostream& operator<<(std::ostream& out, const exitNode& n) {
    return out << "Partner: " << n.partner << " X:" << n.X << " Y: " << n.Y << " Exit: " << n.size
               << " Cluster: " << n.cluster;
}

std::ostream& operator<<(std::ostream& out, const connection& c) {
    return out << '{' << c.node1 << ' ' << c.node2 << ' ' << c.distance << ' ' << c.matchedSize << '}';
}

double distance(int x1, int y1, int x2, int y2) {
    // Converting before subtracting keeps far-apart coordinates from overflowing int; (0,0) to
    // (3,4) gives 5.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double pointDistance(Point a, Point b) { return distance(a.X, a.Y, b.X, b.Y); }

// An exitNode is a Point, so its top-left cell is measured.
double nodeDistance(const exitNode& a, const exitNode& b) { return pointDistance(a, b); }

int getImportance(const exitNode& a, const exitNode& b) { return std::min(a.size, b.size); }

}  // namespace structure
