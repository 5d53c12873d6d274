/*
 * Finds a grid path by A*: entering a cell costs its weight plus one plus a turn penalty, the
 * heuristic is the floored Euclidean distance to the goal, and the per-cell arrays in SearchGrids
 * hold costs, scores, arrival direction, closed flags and predecessors. PointHeap orders the open
 * cells by reading the f array live, so an improved cell is pushed again rather than moved. The
 * public entry points differ only in the turn penalty and in an optional neighbour filter.
 */
#include "structure/astar.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "structure/grid_shape.h"
#include "structure/point_heap.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace dlog = zarn::dlog;

namespace {

// A cell without predecessor. It is not a cell number, so a path through
// (0, 0) comes back whole.
constexpr std::int32_t NoPredecessor = -1;

// The per-search values, one per cell of the weight grid's shape.
struct SearchGrids {
    explicit SearchGrids(const Grid& weights)
        : shape(weights),
          gArray(shape.Cells(), NotReached),
          f(shape.Cells(), NotReached),
          direction(shape.Cells(), 0),
          closedSet(shape.Cells(), 0),
          cameFrom(shape.Cells(), NoPredecessor),
          openMap(shape.Cells(), 0) {}

    GridShape shape;
    std::vector<std::int64_t> gArray;
    std::vector<std::int64_t> f;
    std::vector<std::uint8_t> direction;
    std::vector<std::uint8_t> closedSet;
    std::vector<std::int32_t> cameFrom;
    std::vector<std::int32_t> openMap;  // entries of each cell now in the heap
};

std::int64_t floorDistance(int x, int y, Point goal) {
    const double dx = x - goal.X;
    const double dy = y - goal.Y;
    return static_cast<std::int64_t>(std::floor(std::sqrt(dx * dx + dy * dy)));
}

// The goal, then each predecessor in turn, down to the start.
std::vector<Point> reconstructPath(std::int32_t goal, const SearchGrids& s) {
    std::vector<Point> path{s.shape.At(goal)};
    for (std::int32_t c = s.cameFrom[static_cast<std::size_t>(goal)]; c != NoPredecessor;
         c = s.cameFrom[static_cast<std::size_t>(c)]) {
        path.push_back(s.shape.At(c));
    }
    return path;
}

// The search, with the neighbour filter as a template argument so that the
// filter that accepts everything costs nothing.
template <class Allowed>
std::vector<Point> search(Point p1, Point p2, const Grid& weights, std::int64_t straightFactor,
                          const Allowed& allowed) {
    SearchGrids s(weights);
    dlog::Info(weights.size(), p1.X, p1.Y);
    // A start outside the grid returns no path; a goal outside is never pushed, so the heap
    // empties and the search reports no path.
    if (!s.shape.Contains(p1.X, p1.Y)) return {};

    const auto start = static_cast<std::size_t>(s.shape.Index(p1));
    s.gArray[start] = 0;
    // The start's g is 0, yet its f adds its own weight to the distance.
    s.f[start] = weights[static_cast<std::size_t>(p1.X)][static_cast<std::size_t>(p1.Y)] + floorDistance(p1.X, p1.Y, p2);
    PointHeap open(s.shape, s.f);
    open.Push(p1);
    s.openMap[start] = 1;

    while (true) {
        if (open.Empty()) {
            dlog::Error("No path!");
            return {};
        }
        const Point current = open.Pop();
        const std::int32_t c = s.shape.Index(current);
        const auto ci = static_cast<std::size_t>(c);
        // A cell can sit in the heap several times; openMap counts those entries down as they are
        // popped.
        --s.openMap[ci];
        // The goal is taken when popped rather than when first pushed, so it leaves with the
        // lowest f then in the heap.
        if (current == p2) return reconstructPath(c, s);
        s.closedSet[ci] = 1;

        // Steps of two read four offset pairs from aStarMods, so four neighbours are tried per
        // cell.
        for (int d = 0; d < 8; d += 2) {
            const int x = current.X + aStarMods[d];
            const int y = current.Y + aStarMods[d + 1];
            if (!s.shape.Contains(x, y)) continue;
            const auto n = static_cast<std::size_t>(s.shape.Index(x, y));
            if (s.closedSet[n] != 0 || !allowed(x, y)) continue;
            const std::int64_t penalty = d == s.direction[ci] ? 0 : straightFactor;
            // Example: current g 5, neighbour weight 3, a changed direction with straightFactor 2
            // gives 5 + 3 + 2 + 1 = 11; every direction starts at 0, so the start's first step
            // with d 0 has no penalty.
            const std::int64_t g =
                s.gArray[ci] + weights[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] + penalty + 1;
            if (s.openMap[n] > 0 && g >= s.gArray[n]) continue;
            s.cameFrom[n] = c;
            s.gArray[n] = g;
            s.direction[n] = static_cast<std::uint8_t>(d);
            s.f[n] = g + floorDistance(x, y, p2);
            open.Push({x, y});
            ++s.openMap[n];
        }
    }
}

}  // namespace

std::vector<Point> AStar(Point p1, Point p2, const Grid& weights) { return AStarStraight(p1, p2, weights, 0); }

std::vector<Point> AStarStraight(Point p1, Point p2, const Grid& weights, int straightFactor) {
    return search(p1, p2, weights, straightFactor, [](int, int) { return true; });
}

std::vector<Point> AStarIncremental(Point p1, Point p2, const Grid& weights, int straightFactor,
                                    const validPosFn& validPos, const std::vector<Point>& prev) {
    if (!validPos) return AStarStraight(p1, p2, weights, straightFactor);
    return search(p1, p2, weights, straightFactor, [&](int x, int y) { return validPos(prev, x, y); });
}

}  // namespace structure
