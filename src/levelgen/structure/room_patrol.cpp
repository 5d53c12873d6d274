/*
 * Builds per-cell candidate weights over a room's layer-0 grid and draws patrol nodes from them.
 * The two floor scans give each qualifying cell weight 1 and count them. getWPatrolNodes turns
 * that count into a node budget, draws flat indices by weight and maps each one back to a cell.
 * The index is column-major, x times the length of column 0 plus y, so cellIndex and the decode in
 * getWPatrolNodes must use the same height.
 */
#include "structure/room_patrol.h"

#include <cmath>

#include "structure/floor_cell.h"
#include "zarn/alg/choose.h"

namespace structure {

namespace {

// The index of a cell in a list of weights.
int cellIndex(const Tiles& tiles, int x, int y) { return x * height(tiles[0]) + y; }

}  // namespace

FloorWeights getEmptyFloor(const Tiles& tiles) {
    const int w = width(tiles[0]);
    const int h = height(tiles[0]);
    // Every cell starts at weight 0, so only cells that a scan marks can be drawn.
    FloorWeights out{std::vector<double>(static_cast<std::size_t>(w * h)), 0};
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (!isEmptyFloor(tiles, x, y)) continue;
            out.weights[cellIndex(tiles, x, y)] = 1;
            ++out.total;
        }
    }
    return out;
}

FloorWeights getEmptyFloorInterior(const Tiles& tiles) {
    const int w = width(tiles[0]);
    const int h = height(tiles[0]);
    FloorWeights out{std::vector<double>(static_cast<std::size_t>(w * h)), 0};
    // The loops skip the outer ring so the four neighbour checks stay inside the grid; a grid 2
    // cells wide or high gives no candidates at all.
    for (int x = 1; x < w - 1; ++x) {
        for (int y = 1; y < h - 1; ++y) {
            if (isEmptyFloor(tiles, x, y) && isEmptyFloor(tiles, x - 1, y) && isEmptyFloor(tiles, x + 1, y) &&
                isEmptyFloor(tiles, x, y - 1) && isEmptyFloor(tiles, x, y + 1)) {
                out.weights[cellIndex(tiles, x, y)] = 1;
                ++out.total;
            }
        }
    }
    return out;
}

std::vector<Point> getWPatrolNodes(const Tiles& tiles, double patrolPercent, const std::vector<double>& weights,
                                   int wTotal, zarn::rng::Source& source) {
    const int h = height(tiles[0]);
    // Example: 0.07 over 40 candidates is ceil(2.8) = 3 nodes; with no candidates the budget is 0.
    const int k = static_cast<int>(std::ceil(patrolPercent * wTotal));
    std::vector<Point> nodes;
    // Decodes the flat index: with h = 12, index 27 is column 2, row 3.
    for (int d : zarn::alg::ChooseX(weights, k, source)) nodes.push_back({d / h, d % h});
    return nodes;
}

std::vector<Point> getPatrolNodes(const Tiles& tiles, double patrolPercent, zarn::rng::Source& source) {
    const FloorWeights floor = getEmptyFloor(tiles);
    return getWPatrolNodes(tiles, patrolPercent, floor.weights, floor.total, source);
}

std::vector<Point> getPatrolNotWall(const Tiles& tiles, double patrolPercent, zarn::rng::Source& source) {
    const FloorWeights floor = getEmptyFloorInterior(tiles);
    return getWPatrolNodes(tiles, patrolPercent, floor.weights, floor.total, source);
}

}  // namespace structure
