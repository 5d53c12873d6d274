#include "structure/corridors.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "structure/astar.h"
#include "structure/connection_graph.h"
#include "structure/neighbours.h"
#include "structure/room_walls.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace dlog = zarn::dlog;

namespace {

// What a cell of a room's wall adds to a corridor's search, as the border.
constexpr int RoomWallWeight = 100000;

// A grid of zeros in the shape of the level's layer 0.
Grid levelShaped(const Level& level) {
    Grid grid;
    grid.reserve(level[0].size());
    for (const auto& column : level[0]) grid.emplace_back(column.size(), 0);
    return grid;
}

void addAround(Grid& grid, int x, int y, int step, int amount) {
    for (const Point& d : xyMods) {
        const int nx = x + step * d.X;
        const int ny = y + step * d.Y;
        if (inGrid(grid, nx, ny)) grid[nx][ny] += amount;
    }
}

// The groups of rooms that the pairs join, each with its exits in the order
// they joined; keyed by group so that they are walked in a fixed order.
using Clusters = std::map<int, std::vector<int>>;

}  // namespace

bool stayClose(const std::vector<Point>& previous, int x, int y) {
    return std::ranges::any_of(
        previous, [&](const Point& p) { return std::max(std::abs(p.X - x), std::abs(p.Y - y)) < 2; });
}

namespace {

// What basicWeights owes to the level's tiles alone: the same for every
// corridor of a level, so a level's corridors work it out once.
Grid tileWeights(const Level& level) {
    Grid weights = levelShaped(level);
    const int w = width(weights);
    for (int x = 0; x < w; ++x) {
        auto& column = weights[x];
        if (column.empty()) continue;
        column.front() += 100000;
        column.back() += 100000;
    }
    if (w > 0) {
        for (int& cell : weights.front()) cell += 100000;
        for (int& cell : weights.back()) cell += 100000;
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < static_cast<int>(weights[x].size()); ++y) {
            const auto& t = level[0][x][y];
            if (tile::IsNil(t)) continue;
            weights[x][y] += 2000;
            if (t->IsFloor()) {
                addAround(weights, x, y, 1, 500);
                addAround(weights, x, y, 2, 70);
            }
        }
    }
    return weights;
}

// The tiles' weights with what the corridors laid so far add to them.
Grid withCorridors(Grid weights, const Grid& connectionStage, int climate, int pathType,
                   const std::vector<int>& pathSizes) {
    for (int x = 0; x < width(weights); ++x) {
        for (int y = 0; y < static_cast<int>(weights[x].size()); ++y) {
            const int number = inGrid(connectionStage, x, y) ? connectionStage[x][y] : 0;
            if (number == 0) {
                if (climate != 1) weights[x][y] += 5;
            } else if (number < static_cast<int>(pathSizes.size()) && pathSizes[number] == pathType) {
                // Along a corridor of the same width a new one runs for free.
            } else {
                weights[x][y] += 7;
                addAround(weights, x, y, 1, 5);
            }
        }
    }
    return weights;
}

}  // namespace

Grid basicWeights(const Level& level, const Grid& connectionStage, int climate, int pathType,
                  const std::vector<int>& pathSizes) {
    return withCorridors(tileWeights(level), connectionStage, climate, pathType, pathSizes);
}

void aStarConnect(const Level& level, Grid& connectionStage, exitNode from, exitNode to, int climate,
                  int pathIndex, std::vector<int>& pathSizes, const weightFn& weights) {
    dlog::Verb("Starting Astar");
    int lanes = std::min(from.size, to.size);
    if (pathIndex >= static_cast<int>(pathSizes.size())) pathSizes.resize(static_cast<std::size_t>(pathIndex) + 1);
    pathSizes[pathIndex] = lanes;
    dlog::Verb("Sizes", from.size, to.size);
    Grid weightedLevel = weights(level, connectionStage, climate, lanes, pathSizes);

    const int fromWidth = static_cast<int>(from.dim[0]);
    const int fromHeight = static_cast<int>(from.dim[1]);
    const int toWidth = static_cast<int>(to.dim[0]);
    const int toHeight = static_cast<int>(to.dim[1]);
    to.X += toWidth - 1;
    to.Y += toHeight - 1;

    const int straightness = climate == 1 ? 1 : 5;
    std::vector<Point> lane = AStarStraight(from, to, weightedLevel, straightness - 1);
    if (climate == 1 && lanes > 1) lanes += 2;
    const int neighbourRelief = static_cast<int>(10.0 / lanes);

    for (int f = 1; f <= lanes; ++f) {
        for (const Point& p : lane) {
            if (!inGrid(connectionStage, p.X, p.Y)) continue;
            if (connectionStage[p.X][p.Y] == 0) connectionStage[p.X][p.Y] = pathIndex;
            weightedLevel[p.X][p.Y] += 100;
            addAround(weightedLevel, p.X, p.Y, 1, -neighbourRelief);
        }
        dlog::Verb("points", from.X, to.X);
        dlog::Verb("Part ", f);
        if (f < fromWidth) from.X += 1;
        if (f < fromHeight) from.Y += 1;
        if (f < toWidth) to.X -= 1;
        if (f < toHeight) to.Y -= 1;
        if (f < lanes) lane = AStarIncremental(from, to, weightedLevel, straightness, stayClose, lane);
    }
    dlog::Verb("Astar Done", pathIndex);
}

Corridors ConnectRooms(const Level& level, int climate, const std::vector<Room>& rooms) {
    dlog::Info("--------- Connecting Rooms ---------");
    std::vector<exitNode> exitSet = findConnectionGraph(rooms);
    dlog::Verb(exitSet);

    Corridors result{levelShaped(level), std::vector<int>(exitSet.size() + 1, 0)};

    std::map<int, std::vector<int>> importance;
    int largest = 0;
    Clusters clusters;
    for (int i = 0; i < static_cast<int>(exitSet.size()); ++i) {
        dlog::Verb("Getting Connection weight for connection");
        const int p = exitSet[i].partner;
        if (p == -1) continue;
        const int weight = getImportance(exitSet[i], exitSet[p]);
        importance[weight].push_back(i);
        largest = std::max(largest, weight);
        const int own = exitSet[i].cluster;
        clusters[own].push_back(i);
        const int other = exitSet[p].cluster;
        if (other == own) continue;
        for (auto& e : exitSet) {
            if (e.cluster == other) e.cluster = own;
        }
        if (auto merged = clusters.find(other); merged != clusters.end()) {
            auto& into = clusters[own];
            into.insert(into.end(), merged->second.begin(), merged->second.end());
            clusters.erase(merged);
        }
    }

    // basicWeights, with the tiles' part shared by every corridor, and the
    // rooms' walls as dear as the level's border: corridors meet rooms at
    // their doors only.
    const Grid closed = roomWalls(level, rooms);
    Grid tiles = tileWeights(level);
    for (int x = 0; x < width(tiles); ++x) {
        for (int y = 0; y < static_cast<int>(tiles[x].size()); ++y) {
            if (closed[x][y]) tiles[x][y] += RoomWallWeight;
        }
    }
    const weightFn weights = [&tiles](const Level&, const Grid& stage, int climate, int pathType,
                                      const std::vector<int>& pathSizes) {
        return withCorridors(tiles, stage, climate, pathType, pathSizes);
    };

    std::vector<bool> connected(exitSet.size(), false);
    for (int weight = largest; weight >= 0; --weight) {
        const auto exits = importance.find(weight);
        if (exits == importance.end()) continue;
        for (int e : exits->second) {
            if (connected[e]) continue;
            dlog::Verb("Connect ", e);
            const int p = exitSet[e].partner;
            if (p == -1) continue;
            aStarConnect(level, result.connectionStage, exitSet[e], exitSet[p], climate, e + 1, result.pathSizes,
                         weights);
            connected[p] = true;
        }
    }

    dlog::Info("preface to cluster count with ", clusters.size());
    if (clusters.size() > 1) {
        dlog::Info("We broke and have ", clusters.size(), " Clusters");
        dlog::Info("----------------------------------");
        // Each joining corridor takes a number of its own: sharing one would
        // let the last of them decide every one's lane count, and that of
        // the corridor from the first exit.
        const std::vector<int>* previous = nullptr;
        for (const auto& [cluster, exits] : clusters) {
            if (previous != nullptr) {
                const int number = static_cast<int>(result.pathSizes.size());
                aStarConnect(level, result.connectionStage, exitSet[exits.front()], exitSet[previous->front()],
                             climate, number, result.pathSizes, weights);
                dlog::Info("Checked Cluster ", cluster);
            }
            previous = &exits;
        }
    }
    // A lane with no way round still never opens a wall.
    for (int x = 0; x < width(closed); ++x) {
        for (int y = 0; y < static_cast<int>(closed[x].size()); ++y) {
            if (closed[x][y]) result.connectionStage[x][y] = 0;
        }
    }
    dlog::Info("Path Size Mapping", result.pathSizes);
    return result;
}

}  // namespace structure
