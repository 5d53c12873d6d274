#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <queue>
#include <tuple>
#include <utility>
#include <vector>

#include "structure/corridor_searches.h"
#include "structure/generated_level_fixture.h"
#include "structure/plain_search.h"
#include "structure/astar.h"
#include "support/log_capture.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

using testing::PlainSearch;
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
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ": " << t.weights.size() << " columns, start "
                                        << t.start << ", goal " << t.goal << ", penalty " << t.straightFactor);
        Cells<bool> refusedCell = Shaped<bool>(t.weights, false);
        for (const Point& p : t.refused) refusedCell[p.X][p.Y] = true;
        const validPosFn filter = [&](const std::vector<Point>& prev, int x, int y) {
            EXPECT_EQ(&prev, &t.refused);
            return !refusedCell[x][y];
        };

        const std::vector<Point> path = AStarIncremental(t.start, t.goal, t.weights, t.straightFactor, filter, t.refused);
        ASSERT_EQ(path, PlainSearch().Search(t.start, t.goal, t.weights, t.straightFactor, filter, t.refused));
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
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ": " << weights.size() << " x " << weights[0].size()
                                        << ", start " << start << ", goal " << goal << ", penalty " << straightFactor);
        const validPosFn any = [](const std::vector<Point>&, int, int) { return true; };
        ASSERT_EQ(AStarStraight(start, goal, weights, straightFactor),
                  PlainSearch().Search(start, goal, weights, straightFactor, any, {}));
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
            SCOPED_TRACE(::testing::Message() << "shape " << s << ", trial " << trial << ": start " << start << ", goal "
                                            << goal << ", penalty " << straightFactor);
            const validPosFn any = [](const std::vector<Point>&, int, int) { return true; };
            ASSERT_EQ(AStarStraight(start, goal, weights, straightFactor),
                      PlainSearch().Search(start, goal, weights, straightFactor, any, {}));
        }
    }
}

// The searches corridors make on generated levels of several types and both
// climates' turn penalties, first lanes and the second lanes beside them.
class CorridorSearchDifferential : public testing::GeneratedLevelTest {};

TEST_F(CorridorSearchDifferential, GeneratedLevelsCorridorSearchesMatchThePlainSearch) {
    LogCapture quiet(LogLevel::None);
    struct Offer {
        std::uint64_t seed;
        int climate;
        int type;
        int difficulty;
    };
    PlainSearch plain;
    int searched = 0;
    for (const Offer o : {Offer{3, 0, 2, 1}, Offer{5, 1, 2, 2}, Offer{8, 0, 7, 0}, Offer{11, 1, 11, 1}}) {
        const LevelInfo info = Offered(o.seed, o.climate, o.type, o.difficulty);
        const auto searches = testing::CorridorSearches(info.made, o.climate, 4);
        for (std::size_t k = 0; k < searches.size(); ++k) {
            const testing::CorridorSearch& c = searches[k];
            SCOPED_TRACE(::testing::Message() << "seed " << o.seed << ", climate " << o.climate << ", type " << o.type
                                              << ", difficulty " << o.difficulty << ", search " << k << " from "
                                              << c.from << " to " << c.to << ", penalty " << c.straightFactor);
            const validPosFn filter = c.Filter();
            ASSERT_EQ(AStarIncremental(c.from, c.to, *c.weights, c.straightFactor, filter, c.previousLane),
                      plain.Search(c.from, c.to, *c.weights, c.straightFactor, filter, c.previousLane));
            ++searched;
        }
    }
    EXPECT_GT(searched, 20);
    // Cells waiting in the heap had their f lowered often enough that entries
    // out of order decide many pops.
    EXPECT_GT(plain.ReKeyed(), 1000);
}

}  // namespace
}  // namespace structure
