#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <tuple>
#include <utility>
#include <vector>

#include "structure/astar.h"
#include "support/log_capture.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

using zarn::dlog::LogLevel;
using zarn::testsupport::LogCapture;

template <class T>
using Cells = std::vector<std::vector<T>>;

template <class T>
Cells<T> Shaped(const Grid& weights, T value) {
    Cells<T> cells;
    for (const auto& column : weights) cells.emplace_back(column.size(), value);
    return cells;
}

bool Inside(const Grid& weights, int x, int y) {
    return x >= 0 && y >= 0 && x < static_cast<int>(weights.size()) && y < static_cast<int>(weights[x].size());
}

// The search as its description reads, written as plainly as it goes: grids
// of columns, a heap of points that looks f up whenever it compares two,
// costs in 64 bits and a missing predecessor as a mark of its own.
std::vector<Point> PlainSearch(Point p1, Point p2, const Grid& weights, int straightFactor,
                               const validPosFn& validPos, const std::vector<Point>& prev) {
    auto gArray = Shaped<std::int64_t>(weights, 2147483647);
    auto f = Shaped<std::int64_t>(weights, 2147483647);
    auto direction = Shaped<int>(weights, 0);
    auto closedSet = Shaped<bool>(weights, false);
    auto cameFrom = Shaped<std::optional<Point>>(weights, std::nullopt);
    std::map<std::pair<int, int>, int> openMap;
    auto distance = [&](int x, int y) {
        const double dx = x - p2.X;
        const double dy = y - p2.Y;
        return static_cast<std::int64_t>(std::floor(std::sqrt(dx * dx + dy * dy)));
    };

    std::vector<Point> bh;
    auto less = [&](std::size_t a, std::size_t b) { return f[bh[a].X][bh[a].Y] < f[bh[b].X][bh[b].Y]; };
    auto push = [&](Point p) {
        bh.push_back(p);
        std::size_t j = bh.size() - 1;
        while (j != 0 && less(j, (j - 1) / 2)) {
            std::swap(bh[j], bh[(j - 1) / 2]);
            j = (j - 1) / 2;
        }
    };
    auto pop = [&] {
        const std::size_t n = bh.size() - 1;
        std::swap(bh[0], bh[n]);
        std::size_t i = 0;
        while (2 * i + 1 < n) {
            std::size_t child = 2 * i + 1;
            if (child + 1 < n && !less(child, child + 1)) child = child + 1;
            if (!less(child, i)) break;
            std::swap(bh[i], bh[child]);
            i = child;
        }
        const Point last = bh.back();
        bh.pop_back();
        return last;
    };

    if (!Inside(weights, p1.X, p1.Y)) return {};
    gArray[p1.X][p1.Y] = 0;
    f[p1.X][p1.Y] = weights[p1.X][p1.Y] + distance(p1.X, p1.Y);
    push(p1);
    openMap[{p1.X, p1.Y}] = 1;
    while (!bh.empty()) {
        const Point current = pop();
        openMap[{current.X, current.Y}] -= 1;
        if (current == p2) {
            std::vector<Point> path = {current};
            while (cameFrom[path.back().X][path.back().Y]) path.push_back(*cameFrom[path.back().X][path.back().Y]);
            return path;
        }
        closedSet[current.X][current.Y] = true;
        for (int d = 0; d < 8; d += 2) {
            const int x = current.X + aStarMods[d];
            const int y = current.Y + aStarMods[d + 1];
            if (!Inside(weights, x, y) || closedSet[x][y] || !validPos(prev, x, y)) continue;
            const int penalty = d == direction[current.X][current.Y] ? 0 : straightFactor;
            const std::int64_t g = gArray[current.X][current.Y] + weights[x][y] + penalty + 1;
            if (openMap[{x, y}] > 0 && g >= gArray[x][y]) continue;
            cameFrom[x][y] = current;
            gArray[x][y] = g;
            direction[x][y] = d;
            f[x][y] = g + distance(x, y);
            push({x, y});
            openMap[{x, y}] += 1;
        }
    }
    return {};
}

// Textbook Dijkstra: the least cost of reaching the goal, where entering a
// cell costs its weight plus 1; none when it cannot be reached.
std::optional<std::int64_t> DijkstraCost(Point start, Point goal, const Grid& weights,
                                         const std::function<bool(int, int)>& allowed) {
    constexpr auto infinite = std::numeric_limits<std::int64_t>::max();
    auto dist = Shaped<std::int64_t>(weights, infinite);
    using Entry = std::tuple<std::int64_t, int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    dist[start.X][start.Y] = 0;
    queue.emplace(0, start.X, start.Y);
    while (!queue.empty()) {
        const auto [d, x, y] = queue.top();
        queue.pop();
        if (d > dist[x][y]) continue;
        if (Point{x, y} == goal) return d;
        const int dx[] = {0, -1, 1, 0};
        const int dy[] = {-1, 0, 0, 1};
        for (int k = 0; k < 4; ++k) {
            const int nx = x + dx[k];
            const int ny = y + dy[k];
            if (!Inside(weights, nx, ny) || !allowed(nx, ny)) continue;
            const std::int64_t nd = d + weights[nx][ny] + 1;
            if (nd < dist[nx][ny]) {
                dist[nx][ny] = nd;
                queue.emplace(nd, nx, ny);
            }
        }
    }
    return std::nullopt;
}

// The cost of walking a path from its last cell to its first, with no turn
// penalty; fails the test when a step is not to a neighbour.
std::int64_t WalkCost(const std::vector<Point>& path, const Grid& weights) {
    std::int64_t cost = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        EXPECT_EQ(std::abs(path[i].X - path[i + 1].X) + std::abs(path[i].Y - path[i + 1].Y), 1);
        cost += weights[path[i].X][path[i].Y] + 1;
    }
    return cost;
}

struct Trial {
    Grid weights;
    Point start;
    Point goal;
    int straightFactor = 0;
    // Cells the filter refuses, handed to it as the previous path.
    std::vector<Point> refused;
};

Point AnyCell(const Grid& weights, zarn::rng::Generator& rng) {
    while (true) {
        const int x = static_cast<int>(rng.Intn(static_cast<std::int64_t>(weights.size())));
        if (!weights[x].empty()) return {x, static_cast<int>(rng.Intn(static_cast<std::int64_t>(weights[x].size())))};
    }
}

// Sizes up to 64 x 64 (a quarter of them with columns of their own lengths),
// weights from 0 to 9 with one cell in five a wall of 100000, a turn penalty
// in half of them, and cells refused by the filter in half of them.
Trial RandomTrial(zarn::rng::Generator& rng) {
    Trial t;
    const int w = 1 + static_cast<int>(rng.Intn(64));
    const int h = 1 + static_cast<int>(rng.Intn(64));
    const bool ragged = rng.Intn(4) == 0;
    for (int x = 0; x < w; ++x) {
        const int length = ragged ? static_cast<int>(rng.Intn(h + 1)) : h;
        auto& column = t.weights.emplace_back();
        for (int y = 0; y < length; ++y) column.push_back(rng.Intn(5) == 0 ? 100000 : static_cast<int>(rng.Intn(10)));
    }
    if (t.weights[0].empty()) t.weights[0].push_back(0);
    t.start = AnyCell(t.weights, rng);
    t.goal = AnyCell(t.weights, rng);
    t.straightFactor = rng.Intn(2) == 0 ? 0 : static_cast<int>(rng.Intn(30));
    if (rng.Intn(2) == 0) {
        for (int k = w * h / 8; k > 0; --k) t.refused.push_back(AnyCell(t.weights, rng));
    }
    return t;
}

TEST(AStarDifferential, MatchesThePlainSearchAndDijkstra) {
    LogCapture quiet(LogLevel::None);
    zarn::rng::Generator rng(20261214);
    int compared = 0;
    int withoutPath = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const Trial t = RandomTrial(rng);
        SCOPED_TRACE(testing::Message() << "trial " << trial << ": " << t.weights.size() << " columns, start "
                                        << t.start << ", goal " << t.goal << ", penalty " << t.straightFactor);
        Cells<bool> refusedCell = Shaped<bool>(t.weights, false);
        for (const Point& p : t.refused) refusedCell[p.X][p.Y] = true;
        const validPosFn filter = [&](const std::vector<Point>& prev, int x, int y) {
            EXPECT_EQ(&prev, &t.refused);
            return !refusedCell[x][y];
        };

        const std::vector<Point> path = AStarIncremental(t.start, t.goal, t.weights, t.straightFactor, filter, t.refused);
        ASSERT_EQ(path, PlainSearch(t.start, t.goal, t.weights, t.straightFactor, filter, t.refused));
        if (t.straightFactor != 0) continue;

        const auto best = DijkstraCost(t.start, t.goal, t.weights, [&](int x, int y) { return !refusedCell[x][y]; });
        ASSERT_EQ(path.empty(), !best.has_value());
        if (!best) {
            ++withoutPath;
            continue;
        }
        EXPECT_EQ(path.front(), t.goal);
        EXPECT_EQ(path.back(), t.start);
        EXPECT_EQ(WalkCost(path, t.weights), *best);
        ++compared;
    }
    // The trials reach both kinds of outcome.
    EXPECT_GT(compared, 100);
    EXPECT_GT(withoutPath, 5);
}

// A level-sized grid weighted as corridors weigh a level: stretches of
// cheap ground, rooms dear to cross behind walls dearer still, and lanes
// already laid, free along their length with their sides made cheaper.
Grid CorridorWeights(zarn::rng::Generator& rng) {
    const int w = 100 + static_cast<int>(rng.Intn(80));
    const int h = 100 + static_cast<int>(rng.Intn(80));
    Grid weights(w, std::vector<int>(h, 5));
    const auto any = [&](int n) { return static_cast<int>(rng.Intn(n)); };
    for (int room = 0; room < 8; ++room) {
        const int x0 = any(w - 20);
        const int y0 = any(h - 20);
        const int x1 = x0 + 5 + any(15);
        const int y1 = y0 + 5 + any(15);
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) weights[x][y] = x == x0 || x == x1 || y == y0 || y == y1 ? 100000 : 2000;
        }
        weights[x0][y0 + 2] = 2000;  // a door
    }
    for (int lane = 0; lane < 4; ++lane) {
        const bool across = rng.Intn(2) == 0;
        const int at = any(across ? h - 2 : w - 2) + 1;
        for (int i = 0; i < (across ? w : h); ++i) {
            int& on = across ? weights[i][at] : weights[at][i];
            on = 0;
            for (const int side : {-1, 1}) {
                int& next = across ? weights[i][at + side] : weights[at + side][i];
                if (next == 5) next = -2;
            }
        }
    }
    return weights;
}

// Searches there reach most cells and lower many cells' f while the heap
// holds thousands of entries, each found through where the heap keeps it.
TEST(AStarDifferential, LevelSizedCorridorSearchesMatchThePlainSearch) {
    LogCapture quiet(LogLevel::None);
    zarn::rng::Generator rng(20261216);
    for (int trial = 0; trial < 6; ++trial) {
        const Grid weights = CorridorWeights(rng);
        const Point start = AnyCell(weights, rng);
        const Point goal = AnyCell(weights, rng);
        const int straightFactor = 4 + static_cast<int>(rng.Intn(2));
        SCOPED_TRACE(testing::Message() << "trial " << trial << ": " << weights.size() << " x " << weights[0].size()
                                        << ", start " << start << ", goal " << goal << ", penalty " << straightFactor);
        const validPosFn any = [](const std::vector<Point>&, int, int) { return true; };
        ASSERT_EQ(AStarStraight(start, goal, weights, straightFactor),
                  PlainSearch(start, goal, weights, straightFactor, any, {}));
    }
}

// Searches in a row reuse what earlier ones left behind: runs of searches on
// one shape with new weights, ends and walls each time (as enemies search
// their level again and again), between shapes with the same columns and
// cells but columns of other lengths.
TEST(AStarDifferential, SearchesInARowMatchThePlainSearch) {
    LogCapture quiet(LogLevel::None);
    zarn::rng::Generator rng(20261215);
    const std::vector<std::vector<int>> shapes = {{12, 12, 12, 12}, {8, 16, 12, 12}, {12, 12, 16, 8}, {12, 12, 12, 12}};
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        for (int trial = 0; trial < 30; ++trial) {
            Grid weights;
            for (int length : shapes[s]) {
                auto& column = weights.emplace_back();
                for (int y = 0; y < length; ++y) column.push_back(rng.Intn(4) == 0 ? 100000 : static_cast<int>(rng.Intn(10)));
            }
            const Point start = AnyCell(weights, rng);
            const Point goal = AnyCell(weights, rng);
            const int straightFactor = static_cast<int>(rng.Intn(3)) * 5;
            SCOPED_TRACE(testing::Message() << "shape " << s << ", trial " << trial << ": start " << start << ", goal "
                                            << goal << ", penalty " << straightFactor);
            const validPosFn any = [](const std::vector<Point>&, int, int) { return true; };
            ASSERT_EQ(AStarStraight(start, goal, weights, straightFactor),
                      PlainSearch(start, goal, weights, straightFactor, any, {}));
        }
    }
}

}  // namespace
}  // namespace structure
