// 300-pixel rays and area queries through levels of 1,000 to 50,000 wall
// boxes: the collision tree beside the same walk and queries over
// Boost.Geometry's rtree (quadratic, 40 / 20 entries a node) holding the same
// boxes.
//
// Rays race three Boost peers: the plain one collects every probe's boxes in
// a list of its own and narrows them afterwards; the fair one narrows inside
// the query and keeps its containers from ray to ray; the bulk-loaded one is
// the fair walk over a tree packed from all the boxes at once. A guard's look
// is a sight cone of eight rays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include "zarn/collision/ray.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
namespace collision = zarn::collision;

using BoostPoint = bg::model::point<double, 3, bg::cs::cartesian>;
using BoostBox = bg::model::box<BoostPoint>;
using BoostValue = std::pair<BoostBox, int>;
using BoostTree = bgi::rtree<BoostValue, bgi::quadratic<40, 20>>;

constexpr collision::Label kWall = 0;
constexpr collision::Label kNothing = 42;
constexpr int kTile = 16;
// About three walls in ten tiles at every size, as 5,000 walls on 128 x 128
// tiles.
constexpr double kWallsPerTile = 5000.0 / (128 * 128);
constexpr double kLength = 300;
constexpr double kPi = 3.141592653589793;

struct Ray {
    double x, y, degrees;
};

// The walls sit on the tile grid, as a level's do; rays and areas start
// anywhere.
struct Level {
    std::vector<collision::Space> walls;
    BoostTree boost;
    BoostTree bulk;
    std::vector<Ray> rays;
    std::vector<rtree::Rect> areas;

    explicit Level(int count) {
        std::mt19937_64 rng(0x7a11);
        std::set<std::pair<int, int>> used;
        const int tilesPerSide = static_cast<int>(std::ceil(std::sqrt(count / kWallsPerTile)));
        std::uniform_int_distribution<int> tile(0, tilesPerSide - 1);
        std::vector<BoostValue> values;
        while (static_cast<int>(walls.size()) < count) {
            const auto at = std::make_pair(tile(rng), tile(rng));
            if (!used.insert(at).second) continue;
            const double x = at.first * kTile;
            const double y = at.second * kTile;
            values.emplace_back(BoostBox(BoostPoint(x, y, 0), BoostPoint(x + kTile, y + kTile, 1)),
                                static_cast<int>(walls.size()));
            walls.push_back(collision::NewLabeledSpace(x, y, kTile, kTile, kWall));
        }
        for (const auto& v : values) boost.insert(v);
        bulk = BoostTree(values.begin(), values.end());
        std::uniform_real_distribution<double> pos(0, tilesPerSide * kTile), angle(0, 360), side(16, 128);
        for (int i = 0; i < 256; ++i) {
            rays.push_back({pos(rng), pos(rng), angle(rng)});
            const double x = pos(rng), y = pos(rng);
            areas.push_back({{x, y, 0}, {x + side(rng), y + side(rng), 1}});
        }
    }
};

// The collision tree is the process's one: it holds the level last asked for.
const Level& TheLevel(const benchmark::State& state) {
    static std::map<int, Level> levels;
    static int loaded = 0;
    const int count = static_cast<int>(state.range(0));
    const Level& level = levels.try_emplace(count, count).first->second;
    if (loaded != count) {
        collision::Clear();
        for (const auto& w : level.walls) collision::Add(w);
        loaded = count;
    }
    return level;
}

// Boost counts touching boxes as intersecting; the collision tree does not.
bool StrictlyOverlaps(const BoostBox& b, double x0, double y0, double x1, double y1) {
    const auto& lo = b.min_corner();
    const auto& hi = b.max_corner();
    return lo.get<0>() < x1 && x0 < hi.get<0>() && lo.get<1>() < y1 && y0 < hi.get<1>();
}

// The same walk as the collision tree's: one 0.1 x 0.1 probe a pixel, the
// point advanced by adding the step. Boost counts touching boxes as
// intersecting, so its answers are narrowed to the strict test.
template <class Visit>
void BoostWalk(const BoostTree& tree, const Ray& r, Visit&& visit) {
    const double a = r.degrees * kPi / 180;
    const double dx = std::cos(a);
    const double dy = std::sin(a);
    double x = r.x;
    double y = r.y;
    std::vector<BoostValue> found;
    for (double travelled = 0; travelled < kLength; ++travelled) {
        const BoostBox probe(BoostPoint(x, y, 0), BoostPoint(x + 0.1, y + 0.1, 1));
        found.clear();
        tree.query(bgi::intersects(probe), std::back_inserter(found));
        std::erase_if(found, [&](const BoostValue& v) { return !StrictlyOverlaps(v.first, x, y, x + 0.1, y + 0.1); });
        if (visit(x, y, found)) return;
        x += dx;
        y += dy;
    }
}

// The walk again, with the strict test inside the query and the list of
// boxes found kept from ray to ray.
template <class Visit>
void FairWalk(const BoostTree& tree, const Ray& r, Visit&& visit) {
    thread_local std::vector<BoostValue> found;
    const double a = r.degrees * kPi / 180;
    const double dx = std::cos(a);
    const double dy = std::sin(a);
    double x = r.x;
    double y = r.y;
    for (double travelled = 0; travelled < kLength; ++travelled) {
        const BoostBox probe(BoostPoint(x, y, 0), BoostPoint(x + 0.1, y + 0.1, 1));
        found.clear();
        tree.query(bgi::intersects(probe) &&
                       bgi::satisfies([&](const BoostValue& v) { return StrictlyOverlaps(v.first, x, y, x + 0.1, y + 0.1); }),
                   std::back_inserter(found));
        if (visit(x, y, found)) return;
        x += dx;
        y += dy;
    }
}

std::size_t FairRayCast(const BoostTree& tree, const Ray& r) {
    thread_local std::vector<int> seen;
    seen.clear();
    std::size_t met = 0;
    FairWalk(tree, r, [&](double, double, const std::vector<BoostValue>& found) {
        for (const auto& v : found) {
            if (std::find(seen.begin(), seen.end(), v.second) != seen.end()) continue;
            seen.push_back(v.second);
            ++met;
        }
        return false;
    });
    return met;
}

std::optional<std::pair<double, double>> FairFirstWall(const BoostTree& tree, const Ray& r) {
    std::optional<std::pair<double, double>> first;
    FairWalk(tree, r, [&](double x, double y, const std::vector<BoostValue>& found) {
        if (found.empty()) return false;
        first.emplace(x, y);
        return true;
    });
    return first;
}

// Every wall met, each once.
std::size_t BoostRayCast(const BoostTree& tree, const Ray& r) {
    std::unordered_set<int> seen;
    std::size_t met = 0;
    BoostWalk(tree, r, [&](double, double, const std::vector<BoostValue>& found) {
        for (const auto& v : found) met += seen.insert(v.second).second ? 1 : 0;
        return false;
    });
    return met;
}

// Where the first wall is met; nothing for none.
std::optional<std::pair<double, double>> BoostFirstWall(const BoostTree& tree, const Ray& r) {
    std::optional<std::pair<double, double>> first;
    BoostWalk(tree, r, [&](double x, double y, const std::vector<BoostValue>& found) {
        if (found.empty()) return false;
        first.emplace(x, y);
        return true;
    });
    return first;
}

void BM_RayCastAllMet_Zarn(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0, met = 0;
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        met += collision::RayCast(r.x, r.y, r.degrees, kLength).size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["met"] = benchmark::Counter(static_cast<double>(met), benchmark::Counter::kAvgIterations);
}

void BM_RayCastAllMet_Boost(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0, met = 0;
    for (auto _ : state) {
        met += BoostRayCast(level.boost, level.rays[i++ % level.rays.size()]);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["met"] = benchmark::Counter(static_cast<double>(met), benchmark::Counter::kAvgIterations);
}

// A sight line: the walk ends at the first wall.
void BM_RayCastFirstWall_Zarn(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        benchmark::DoNotOptimize(collision::RayCastSingleLabels(r.x, r.y, r.degrees, kLength, kWall));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RayCastFirstWall_Boost(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BoostFirstWall(level.boost, level.rays[i++ % level.rays.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RayCastAllMet_BoostFair(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0, met = 0;
    for (auto _ : state) met += FairRayCast(level.boost, level.rays[i++ % level.rays.size()]);
    state.SetItemsProcessed(state.iterations());
    state.counters["met"] = benchmark::Counter(static_cast<double>(met), benchmark::Counter::kAvgIterations);
}

void BM_RayCastAllMet_BoostBulk(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0, met = 0;
    for (auto _ : state) met += FairRayCast(level.bulk, level.rays[i++ % level.rays.size()]);
    state.SetItemsProcessed(state.iterations());
    state.counters["met"] = benchmark::Counter(static_cast<double>(met), benchmark::Counter::kAvgIterations);
}

void BM_RayCastFirstWall_BoostFair(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FairFirstWall(level.boost, level.rays[i++ % level.rays.size()]));
    state.SetItemsProcessed(state.iterations());
}

void BM_RayCastFirstWall_BoostBulk(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FairFirstWall(level.bulk, level.rays[i++ % level.rays.size()]));
    state.SetItemsProcessed(state.iterations());
}

// One guard's look: eight sight lines over a 90-degree cone, each ending at
// the first wall.
void BM_GuardLook_Zarn(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        benchmark::DoNotOptimize(collision::ConeCastSingleLabels(r.x, r.y, r.degrees, 90, 8, kLength, kWall));
    }
    state.SetItemsProcessed(state.iterations());
}

// The same look through one of the level's Boost trees.
void GuardLookOn(benchmark::State& state, BoostTree Level::*tree) {
    const Level& level = TheLevel(state);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        for (int k = 0; k < 8; ++k) {
            benchmark::DoNotOptimize(FairFirstWall(level.*tree, {r.x, r.y, r.degrees + k * 90.0 / 8}));
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GuardLook_BoostFair(benchmark::State& state) { GuardLookOn(state, &Level::boost); }

void BM_GuardLook_BoostBulk(benchmark::State& state) { GuardLookOn(state, &Level::bulk); }

// A ray that passes every wall (no label matches): the full 300 probes.
void BM_RayCastNoMatch_Zarn(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& r = level.rays[i++ % level.rays.size()];
        benchmark::DoNotOptimize(collision::RayCastSingleLabels(r.x, r.y, r.degrees, kLength, kNothing));
    }
    state.SetItemsProcessed(state.iterations());
}

std::vector<BoostValue> BoostAreaHits(const BoostTree& tree, const rtree::Rect& a) {
    std::vector<BoostValue> found;
    tree.query(bgi::intersects(BoostBox(BoostPoint(a.p[0], a.p[1], 0), BoostPoint(a.q[0], a.q[1], 1))),
               std::back_inserter(found));
    std::erase_if(found, [&](const BoostValue& v) { return !StrictlyOverlaps(v.first, a.p[0], a.p[1], a.q[0], a.q[1]); });
    return found;
}

// Both trees must give the same answers for the race to be fair.
void BM_SameAnswers(benchmark::State& state) {
    const Level& level = TheLevel(state);
    for (auto _ : state) {
        for (const Ray& r : level.rays) {
            const auto ours = collision::RayCast(r.x, r.y, r.degrees, kLength);
            if (ours.size() != BoostRayCast(level.boost, r)) state.SkipWithError("trees disagree on a ray");
            const auto first = collision::RayCastSingleLabels(r.x, r.y, r.degrees, kLength, kWall);
            // A probe on a tile border meets two walls, which the trees may
            // list in different orders: compare where, not which.
            const auto boostFirst = BoostFirstWall(level.boost, r);
            const bool same = first.IsNil() ? !boostFirst
                                            : boostFirst && *boostFirst == std::make_pair(first.X(), first.Y());
            if (!same) state.SkipWithError("trees disagree on a first wall");
            if (FairRayCast(level.boost, r) != ours.size() || FairRayCast(level.bulk, r) != ours.size())
                state.SkipWithError("fair peers disagree on a ray");
            if (FairFirstWall(level.boost, r) != boostFirst || FairFirstWall(level.bulk, r) != boostFirst)
                state.SkipWithError("fair peers disagree on a first wall");
            // A guard's look meets where its eight sight lines do.
            std::vector<std::pair<double, double>> look;
            for (const auto& p : collision::ConeCastSingleLabels(r.x, r.y, r.degrees, 90, 8, kLength, kWall))
                look.emplace_back(p.X(), p.Y());
            std::vector<std::pair<double, double>> lines;
            for (int k = 0; k < 8; ++k) {
                if (const auto at = FairFirstWall(level.bulk, {r.x, r.y, r.degrees + k * 90.0 / 8})) lines.push_back(*at);
            }
            if (look != lines) state.SkipWithError("trees disagree on a guard's look");
        }
        for (const rtree::Rect& a : level.areas) {
            if (collision::Tree().Search(a).size() != BoostAreaHits(level.boost, a).size())
                state.SkipWithError("trees disagree on an area");
        }
    }
}

// Every wall overlapping an area, as a list per query.
void BM_AreaHits_Zarn(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) hits += collision::Tree().Search(level.areas[i++ % level.areas.size()]).size();
    state.SetItemsProcessed(state.iterations());
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

void BM_AreaHits_Boost(benchmark::State& state) {
    const Level& level = TheLevel(state);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) hits += BoostAreaHits(level.boost, level.areas[i++ % level.areas.size()]).size();
    state.SetItemsProcessed(state.iterations());
    state.counters["hits"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

void WallCounts(benchmark::internal::Benchmark* b) {
    for (int walls : {1000, 5000, 10000, 50000}) b->Arg(walls);
}

BENCHMARK(BM_SameAnswers)->Iterations(1)->Apply(WallCounts);
BENCHMARK(BM_RayCastAllMet_Zarn)->Apply(WallCounts);
BENCHMARK(BM_RayCastAllMet_Boost)->Apply(WallCounts);
BENCHMARK(BM_RayCastAllMet_BoostFair)->Apply(WallCounts);
BENCHMARK(BM_RayCastAllMet_BoostBulk)->Apply(WallCounts);
BENCHMARK(BM_RayCastFirstWall_Zarn)->Apply(WallCounts);
BENCHMARK(BM_RayCastFirstWall_Boost)->Apply(WallCounts);
BENCHMARK(BM_RayCastFirstWall_BoostFair)->Apply(WallCounts);
BENCHMARK(BM_RayCastFirstWall_BoostBulk)->Apply(WallCounts);
BENCHMARK(BM_GuardLook_Zarn)->Apply(WallCounts);
BENCHMARK(BM_GuardLook_BoostFair)->Apply(WallCounts);
BENCHMARK(BM_GuardLook_BoostBulk)->Apply(WallCounts);
BENCHMARK(BM_RayCastNoMatch_Zarn)->Apply(WallCounts);
BENCHMARK(BM_AreaHits_Zarn)->Apply(WallCounts);
BENCHMARK(BM_AreaHits_Boost)->Apply(WallCounts);

}  // namespace
