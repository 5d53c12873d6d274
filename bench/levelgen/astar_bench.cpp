// The level generator's grid search beside Boost.Graph's astar_search on the
// same grid graph, weights (entering a cell costs its weight plus 1) and
// heuristic (the floor of the Euclidean distance), from one corner to the
// opposite one. Each run of either readies its per-cell state in storage
// kept between runs (Boost sets every cell anew, the engine's search stamps
// the cells it reaches) and returns the path, goal first, as the game's
// callers need it.
//
// Then the short searches enemies make: patrol legs on generated levels
// (type 2, difficulty 2, ten rooms, both climates), each leg between
// consecutive nodes of routes drawn as guards draw theirs, beside two
// textbook A* searches over the same weights and heuristic: one with a
// priority queue whose per-cell state is filled anew for every search, one
// that stamps each cell with the search that set it instead.
#include <benchmark/benchmark.h>

#include <algorithm>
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

#include "level_scene.h"
#include "structure/astar.h"
#include "structure/level_info.h"
#include "structure/patrol.h"
#include "zarn/dlog/dlog.h"
#include "zarn/rng/rng.h"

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

// A generated level's path weights and the legs of its guards' routes.
struct PatrolLevel {
    structure::Grid weights;
    std::vector<std::pair<structure::Point, structure::Point>> legs;
};

constexpr int kRoutesPerLevel = 8;
constexpr int kNodesPerRoute = 4;

const std::vector<PatrolLevel>* PatrolLevels() {
    static const std::vector<PatrolLevel>* levels = [] {
        if (!leveldump::PrepareLevelScene()) return static_cast<std::vector<PatrolLevel>*>(nullptr);
        Quiet();
        auto* made = new std::vector<PatrolLevel>;
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            zarn::rng::Generator random(seed);
            auto info = structure::GetLevelInfo(2, 2, 10, static_cast<int>(seed % 2), 0, random);
            if (!info) continue;
            PatrolLevel& level = made->emplace_back();
            level.weights = info->made.pathWeights;
            for (int r = 0; r < kRoutesPerLevel; ++r) {
                const std::vector<structure::Point> route = structure::GetPatrolNodes(kNodesPerRoute, random);
                for (std::size_t i = 0; i < route.size() && route.size() > 1; ++i) {
                    const structure::Point to = route[(i + 1) % route.size()];
                    if (!(route[i] == to)) level.legs.emplace_back(route[i], to);
                }
            }
        }
        return made;
    }();
    return levels;
}

// Textbook A* on the flattened grid (cell x * h + y): a binary heap of
// (f, cell) with stale entries skipped as they come out, and each cell's g,
// parent and closed mark side by side. Stamped, a cell's values count only
// when its stamp is the search's; otherwise every cell is set anew before
// every search.
template <bool Stamped>
class Textbook {
public:
    explicit Textbook(const structure::Grid& grid)
        : w_(static_cast<int>(grid.size())), h_(static_cast<int>(grid[0].size())), weights_(w_ * h_),
          nodes_(weights_.size()) {
        for (int x = 0; x < w_; ++x) {
            for (int y = 0; y < h_; ++y) weights_[x * h_ + y] = grid[x][y];
        }
    }

    std::vector<structure::Point> Search(structure::Point from, structure::Point to) {
        if constexpr (Stamped) {
            ++search_;
        } else {
            std::fill(nodes_.begin(), nodes_.end(), Node{});
        }
        const auto heuristic = [&](int x, int y) {
            const double dx = x - to.X;
            const double dy = y - to.Y;
            return static_cast<Cost>(std::floor(std::sqrt(dx * dx + dy * dy)));
        };
        const int start = from.X * h_ + from.Y;
        const int goal = to.X * h_ + to.Y;
        open_.clear();
        node(start).g = 0;
        push({heuristic(from.X, from.Y), from.X, from.Y});
        while (!open_.empty()) {
            std::pop_heap(open_.begin(), open_.end(), std::greater<>{});
            const Entry e = open_.back();
            open_.pop_back();
            const int c = e.x * h_ + e.y;
            Node& here = nodes_[c];
            if (here.closed) continue;
            if (c == goal) {
                std::vector<structure::Point> path;
                for (int p = goal; p != -1; p = nodes_[p].parent) path.push_back({p / h_, p % h_});
                return path;
            }
            here.closed = true;
            for (int d = 0; d < 8; d += 2) {
                const int nx = e.x + structure::aStarMods[d];
                const int ny = e.y + structure::aStarMods[d + 1];
                if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                const int n = nx * h_ + ny;
                Node& next = node(n);
                const Cost g = here.g + weights_[n] + 1;
                if (next.closed || g >= next.g) continue;
                next.g = g;
                next.parent = c;
                push({g + heuristic(nx, ny), nx, ny});
            }
        }
        return {};
    }

private:
    struct Node {
        Cost g = std::numeric_limits<Cost>::max();
        int parent = -1;
        std::uint32_t stamp = 0;
        bool closed = false;
    };
    struct Entry {
        Cost f;
        int x;
        int y;
        bool operator>(const Entry& o) const { return f > o.f; }
    };

    Node& node(int c) {
        Node& n = nodes_[c];
        if (Stamped && n.stamp != search_) {
            n = Node{};
            n.stamp = search_;
        }
        return n;
    }
    void push(const Entry& e) {
        open_.push_back(e);
        std::push_heap(open_.begin(), open_.end(), std::greater<>{});
    }

    int w_;
    int h_;
    std::vector<int> weights_;
    std::vector<Node> nodes_;
    std::uint32_t search_ = 0;
    std::vector<Entry> open_;
};

// Every leg of every level once per iteration; the time per leg is the
// iteration's time over the legs counted in "legs".
template <class Run>
void PatrolLegs(benchmark::State& state, Run&& run) {
    const auto* levels = PatrolLevels();
    if (levels == nullptr || levels->empty()) {
        state.SkipWithError("no generated level");
        return;
    }
    std::size_t legs = 0;
    std::size_t steps = 0;
    for (auto _ : state) {
        legs = 0;
        steps = 0;
        for (std::size_t l = 0; l < levels->size(); ++l) {
            for (const auto& [from, to] : (*levels)[l].legs) {
                steps += run(l, from, to);
                ++legs;
            }
        }
    }
    std::size_t cells = 0;
    for (const PatrolLevel& level : *levels) cells += level.weights.size() * level.weights[0].size();
    state.counters["cells per level"] = static_cast<double>(cells) / static_cast<double>(levels->size());
    state.counters["legs"] = static_cast<double>(legs);
    state.counters["tiles per leg"] = static_cast<double>(steps) / static_cast<double>(legs);
    state.counters["per leg"] =
        benchmark::Counter(static_cast<double>(legs), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PatrolLegs_Ours(benchmark::State& state) {
    Quiet();
    PatrolLegs(state, [](std::size_t l, structure::Point from, structure::Point to) {
        return structure::AStar(from, to, (*PatrolLevels())[l].weights).size();
    });
}

template <bool Stamped>
void BM_PatrolLegs_Textbook(benchmark::State& state) {
    const auto* levels = PatrolLevels();
    std::vector<Textbook<Stamped>> peers;
    if (levels != nullptr) {
        for (const PatrolLevel& level : *levels) peers.emplace_back(level.weights);
    }
    PatrolLegs(state, [&](std::size_t l, structure::Point from, structure::Point to) {
        return peers[l].Search(from, to).size();
    });
}

// The peers must find paths as short as ours for the race to be fair.
void BM_PatrolLegs_SameCosts(benchmark::State& state) {
    Quiet();
    const auto* levels = PatrolLevels();
    if (levels == nullptr) {
        state.SkipWithError("no generated level");
        return;
    }
    for (auto _ : state) {
        for (const PatrolLevel& level : *levels) {
            Textbook<true> stamped(level.weights);
            Textbook<false> plain(level.weights);
            const auto cost = [&](const std::vector<structure::Point>& path) {
                Cost c = 0;
                for (std::size_t i = 0; i + 1 < path.size(); ++i) c += level.weights[path[i].X][path[i].Y] + 1;
                return c;
            };
            for (const auto& [from, to] : level.legs) {
                const Cost ours = cost(structure::AStar(from, to, level.weights));
                if (ours != cost(stamped.Search(from, to)) || ours != cost(plain.Search(from, to)))
                    state.SkipWithError("searches disagree on a leg's cost");
            }
        }
    }
}

}  // namespace

BENCHMARK(BM_PatrolLegs_SameCosts)->Iterations(1);
BENCHMARK(BM_PatrolLegs_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PatrolLegs_Textbook, false)->Name("BM_PatrolLegs_Textbook")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_PatrolLegs_Textbook, true)->Name("BM_PatrolLegs_Stamped")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ours, open_floor, false)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Peer, open_floor, false)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ours, maze, true)->Arg(65)->Arg(129)->Arg(257)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Peer, maze, true)->Arg(65)->Arg(129)->Arg(257)->Unit(benchmark::kMicrosecond);
