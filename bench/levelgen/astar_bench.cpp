// The level generator's grid search beside Boost.Graph's astar_search on the
// same grid graph, weights (entering a cell costs its weight plus 1) and
// heuristic (the floor of the Euclidean distance), from one corner to the
// opposite one. Each run of either sets its per-cell state anew (in storage
// kept between runs) and returns the path, goal first, as the game's callers
// need it.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include <boost/graph/astar_search.hpp>
#include <boost/graph/grid_graph.hpp>
#include <boost/property_map/function_property_map.hpp>

#include "structure/astar.h"
#include "zarn/dlog/dlog.h"

namespace {

constexpr int Wall = 100000;

// Open floor of weights 1 to 4, one cell in ten a wall.
structure::Grid OpenFloor(int n) {
    std::mt19937 rng(static_cast<unsigned>(n));
    structure::Grid grid(n, std::vector<int>(n));
    for (auto& column : grid) {
        for (int& cell : column) cell = rng() % 10 == 0 ? Wall : 1 + static_cast<int>(rng() % 4);
    }
    grid[1][1] = 1;
    grid[n - 2][n - 2] = 1;
    return grid;
}

// A perfect maze of one-cell corridors (weight 1) between walls, cut by a
// depth-first walk over the odd cells.
structure::Grid Maze(int n) {
    std::mt19937 rng(static_cast<unsigned>(n) * 7);
    structure::Grid grid(n, std::vector<int>(n, Wall));
    std::vector<std::pair<int, int>> stack = {{1, 1}};
    grid[1][1] = 1;
    const int dx[] = {0, -2, 2, 0};
    const int dy[] = {-2, 0, 0, 2};
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        std::vector<int> open;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d];
            const int ny = y + dy[d];
            if (nx > 0 && ny > 0 && nx < n - 1 && ny < n - 1 && grid[nx][ny] == Wall) open.push_back(d);
        }
        if (open.empty()) {
            stack.pop_back();
            continue;
        }
        const int d = open[rng() % open.size()];
        grid[x + dx[d] / 2][y + dy[d] / 2] = 1;
        grid[x + dx[d]][y + dy[d]] = 1;
        stack.emplace_back(x + dx[d], y + dy[d]);
    }
    return grid;
}

const structure::Grid& GridFor(bool maze, int n) {
    static std::map<std::pair<bool, int>, structure::Grid> cache;
    auto [it, fresh] = cache.try_emplace({maze, n});
    if (fresh) it->second = maze ? Maze(n) : OpenFloor(n);
    return it->second;
}

void Quiet() { zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::Error)); }

void Ours(benchmark::State& state, bool maze) {
    Quiet();
    const int n = static_cast<int>(state.range(0));
    const structure::Grid& grid = GridFor(maze, n);
    std::size_t length = 0;
    for (auto _ : state) {
        std::vector<structure::Point> path = structure::AStar({1, 1}, {n - 2, n - 2}, grid);
        length = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["path"] = static_cast<double>(length);
}

using Graph = boost::grid_graph<2>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;
using Edge = boost::graph_traits<Graph>::edge_descriptor;
using Cost = std::int64_t;

struct FoundGoal {};

struct StopAtGoal : boost::default_astar_visitor {
    explicit StopAtGoal(Vertex g) : goal(g) {}
    void examine_vertex(Vertex v, const Graph&) const {
        if (v == goal) throw FoundGoal{};
    }
    Vertex goal;
};

struct FloorDistance : boost::astar_heuristic<Graph, Cost> {
    explicit FloorDistance(Vertex g) : goal(g) {}
    Cost operator()(Vertex v) const {
        const double dx = static_cast<double>(v[0]) - static_cast<double>(goal[0]);
        const double dy = static_cast<double>(v[1]) - static_cast<double>(goal[1]);
        return static_cast<Cost>(std::floor(std::sqrt(dx * dx + dy * dy)));
    }
    Vertex goal;
};

// Boost's state in flat lists by vertex index. Like the engine's search,
// which keeps its per-cell storage from one search to the next, the lists
// are made once and astar_search sets them anew at every search.
struct BoostState {
    explicit BoostState(std::size_t cells) : predecessor(cells), distance(cells), rank(cells), color(cells) {}
    std::vector<Vertex> predecessor;
    std::vector<Cost> distance;
    std::vector<Cost> rank;
    std::vector<boost::default_color_type> color;
};

std::vector<Vertex> BoostSearch(const Graph& graph, const std::vector<int>& flat, Vertex start, Vertex goal,
                                BoostState& state) {
    const auto index = get(boost::vertex_index, graph);
    auto weight = boost::make_function_property_map<Edge, Cost>(
        [&](const Edge& e) { return Cost{flat[get(index, target(e, graph))]} + 1; });
    try {
        boost::astar_search(graph, start, FloorDistance(goal),
                            boost::predecessor_map(boost::make_iterator_property_map(state.predecessor.begin(), index))
                                .distance_map(boost::make_iterator_property_map(state.distance.begin(), index))
                                .rank_map(boost::make_iterator_property_map(state.rank.begin(), index))
                                .color_map(boost::make_iterator_property_map(state.color.begin(), index))
                                .weight_map(weight)
                                .visitor(StopAtGoal(goal))
                                .distance_inf(std::numeric_limits<Cost>::max())
                                .distance_zero(Cost{0}));
    } catch (const FoundGoal&) {
        std::vector<Vertex> path = {goal};
        while (path.back() != start) path.push_back(state.predecessor[get(index, path.back())]);
        return path;
    }
    return {};
}

void Peer(benchmark::State& state, bool maze) {
    const int n = static_cast<int>(state.range(0));
    const structure::Grid& grid = GridFor(maze, n);
    const Graph graph(boost::array<std::size_t, 2>{{static_cast<std::size_t>(n), static_cast<std::size_t>(n)}});
    const auto index = get(boost::vertex_index, graph);
    std::vector<int> flat(num_vertices(graph));
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) flat[get(index, Vertex{{static_cast<std::size_t>(x), static_cast<std::size_t>(y)}})] = grid[x][y];
    }
    const Vertex start{{1, 1}};
    const Vertex goal{{static_cast<std::size_t>(n - 2), static_cast<std::size_t>(n - 2)}};
    BoostState boostState(num_vertices(graph));
    std::size_t length = 0;
    for (auto _ : state) {
        std::vector<Vertex> path = BoostSearch(graph, flat, start, goal, boostState);
        length = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["path"] = static_cast<double>(length);
}

}  // namespace

BENCHMARK_CAPTURE(Ours, open_floor, false)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Peer, open_floor, false)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ours, maze, true)->Arg(65)->Arg(129)->Arg(257)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Peer, maze, true)->Arg(65)->Arg(129)->Arg(257)->Unit(benchmark::kMicrosecond);
