/*
 * Compares the collision tree with a scan of every live space on random levels. Each level gets
 * 1200 boxes, half of them snapped to the 16-pixel grid, then 400 moves, some with a new label,
 * and 240 removals. Level owns the generator and the list of spaces still stored, and that list is
 * the reference each scan walks. Areas, points, Hits, HitLabel and the three ray casts are
 * checked, the rays against probes stepped here one pixel at a time. Each test runs for three
 * seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "collision_fixture.h"
#include "zarn/collision/ray.h"
#include "zarn/collision/tree.h"

// The collision tree's answers against a scan of every space, on random
// levels that were moved, relabelled and thinned out after they were built.
namespace zarn::collision {
namespace {

using testing::CollisionTest;

constexpr int kTile = 16;
constexpr double kField = 400;
constexpr double kPi = 3.141592653589793;  // the rays' own value
// A point is tested as a 0.1-pixel square toward +x and +y. With the strict test in Overlaps, a
// point on a box's left edge is inside it and one on its right edge is not, so a point on a shared
// border meets only the box beyond it.
constexpr double kProbe = 0.1;

// Written apart from the tree's test so that a fault there shows up.
bool Overlaps(const rtree::Rect& a, const rtree::Rect& b) {
    // All boxes span z from 0 to 1, so only x and y decide; boxes that merely touch, with q equal
    // to p, do not overlap.
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (a.q[axis] <= b.p[axis] || b.q[axis] <= a.p[axis]) return false;
    }
    return true;
}

rtree::Rect ProbeAt(double x, double y) { return {{x, y, 0}, {x + kProbe, y + kProbe, 1}}; }

// The data pointers are sorted, so results compare as sets whatever order they come in.
std::vector<const void*> Ids(const std::vector<Space>& spaces) {
    std::vector<const void*> ids;
    for (const Space& s : spaces) ids.push_back(s.Data().get());
    std::sort(ids.begin(), ids.end());
    return ids;
}

struct Level {
    std::mt19937_64 rng;
    std::vector<Space> stored;
    // Four owners, one of them a default CID, for the rays' ignore lists.
    std::vector<event::CID> owners{event::CID(), event::CID::Current(1), event::CID::Current(2), event::CID::Current(3)};

    explicit Level(std::uint64_t seed) : rng(seed) {}

    // Starts may fall up to 20 pixels before the field.
    double Coord() { return std::uniform_real_distribution<double>(-20, kField)(rng); }
    // Half on the tile grid, where borders touch exactly.
    double Maybe(double free, int tiles) { return rng() % 2 ? free : static_cast<double>(tiles * kTile); }
    // A tile index from 0 to 24, since 400 / 16 = 25.
    int Tile() { return static_cast<int>(rng() % static_cast<std::uint64_t>(kField / kTile)); }
    Label RandomLabel() { return static_cast<Label>(rng() % 4); }

    // On the grid a box starts on a tile corner and is 1 to 3 tiles each way; off the grid, its
    // position and sizes are free.
    rtree::Rect RandomBox(double minLen, double maxLen) {
        std::uniform_real_distribution<double> len(minLen, maxLen);
        const bool onGrid = rng() % 2;
        const double x = onGrid ? Tile() * kTile : Coord();
        const double y = onGrid ? Tile() * kTile : Coord();
        const double w = onGrid ? kTile * static_cast<double>(1 + rng() % 3) : len(rng);
        const double h = onGrid ? kTile * static_cast<double>(1 + rng() % 3) : len(rng);
        return {{x, y, 0}, {x + w, y + h, 1}};
    }

    // For 1200 boxes this adds 1200, makes 400 moves and 240 removals, leaving 960, which the
    // tree's size must match.
    void Build(int count) {
        for (int i = 0; i < count; ++i) {
            const rtree::Rect b = RandomBox(1, 40);
            stored.push_back(NewFullSpace(b.p[0], b.p[1], b.q[0] - b.p[0], b.q[1] - b.p[1], RandomLabel(),
                                          owners[rng() % owners.size()]));
            Add(stored.back());
        }
        // Changes after the build: moves, new labels and removals go through
        // the tree's refits and deletions, not only its inserts.
        for (int i = 0; i < count / 3; ++i) {
            const Space& s = stored[rng() % stored.size()];
            const rtree::Rect b = RandomBox(1, 40);
            UpdateSpace(b.p[0], b.p[1], b.q[0] - b.p[0], b.q[1] - b.p[1], s);
            if (rng() % 3 == 0) UpdateLabel(s, RandomLabel());
        }
        for (int i = 0; i < count / 5; ++i) {
            const std::size_t k = rng() % stored.size();
            Remove(stored[k]);
            stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(k));
        }
        // A failed assertion here returns only from Build, so callers check HasFatalFailure
        // afterwards.
        ASSERT_EQ(Tree().Size(), static_cast<int>(stored.size()));
    }

    std::vector<Space> Scan(const rtree::Rect& box) const {
        std::vector<Space> out;
        for (const Space& s : stored) {
            if (Overlaps(s.Bounds(), box)) out.push_back(s);
        }
        return out;
    }

    // Each label is listed with a chance of one in three, so the list can be empty.
    std::vector<Label> SomeLabels() {
        std::vector<Label> labels;
        for (Label l = 0; l < 4; ++l) {
            if (rng() % 3 == 0) labels.push_back(l);
        }
        return labels;
    }
};

class CollisionBruteForceSeeds : public CollisionTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(CollisionBruteForceSeeds, AreasAndPointsFindWhatAScanFinds) {
    Level level(GetParam());
    level.Build(1200);
    if (HasFatalFailure()) return;

    for (int i = 0; i < 400; ++i) {
        const rtree::Rect area = level.RandomBox(1, 128);
        ASSERT_EQ(Ids(Tree().Search(area)), Ids(level.Scan(area))) << "area " << area;

        // Points anywhere and on tile corners and edges.
        const double x = level.Maybe(level.Coord(), level.Tile());
        const double y = level.Maybe(level.Coord(), level.Tile());
        ASSERT_EQ(Ids(Tree().Search(ProbeAt(x, y))), Ids(level.Scan(ProbeAt(x, y)))) << "point " << x << ", " << y;
    }

    // For 400 stored spaces, Hits must match a scan of the space's own bounds.
    for (int i = 0; i < 400; ++i) {
        const Space& sp = level.stored[level.rng() % level.stored.size()];
        // Every box is at least a pixel wide, so the scan of sp's bounds includes sp itself, as
        // Hits must.
        const std::vector<Space> hits = Hits(sp);
        ASSERT_EQ(Ids(hits), Ids(level.Scan(sp.Bounds())));

        // The first space in tree order with a listed label, other than sp.
        const std::vector<Label> labels = level.SomeLabels();
        // Left empty when nothing qualifies, and HitLabel must then return it.
        Space expected;
        for (const Space& h : hits) {
            if (h != sp && OneOf(labels, h.GetLabel())) {
                expected = h;
                break;
            }
        }
        ASSERT_EQ(HitLabel(sp, std::span<const Label>(labels)), expected);
    }
}

// The probes the rays walk, worked out here as the game's rays step: from the
// start, adding the step once a pixel.
std::vector<std::pair<double, double>> Probes(double x, double y, double degrees, double length) {
    // A length of 2.5 gives probes at 0, 1 and 2 pixels. Positions are summed step by step, not
    // multiplied, so they equal the game's to the last bit, which the exact comparisons below
    // need.
    const double a = degrees * kPi / 180;
    std::vector<std::pair<double, double>> probes;
    for (double travelled = 0; travelled < length; ++travelled) {
        probes.emplace_back(x, y);
        x += std::cos(a);
        y += std::sin(a);
    }
    return probes;
}

TEST_P(CollisionBruteForceSeeds, RaysMeetWhatAScanOfEachProbeMeets) {
    Level level(GetParam());
    level.Build(1200);
    if (HasFatalFailure()) return;

    // Rays run from 1 to 300 pixels at any angle.
    std::uniform_real_distribution<double> angle(0, 360), length(1, 300);
    for (int i = 0; i < 150; ++i) {
        // A quarter run along the axes, over tile borders.
        const double degrees = i % 4 == 0 ? 90.0 * static_cast<double>(level.rng() % 4) : angle(level.rng);
        const double x = level.Maybe(level.Coord(), level.Tile());
        const double y = level.Maybe(level.Coord(), level.Tile());
        const double len = length(level.rng);
        SCOPED_TRACE(::testing::Message() << "ray from " << x << ", " << y << " at " << degrees << " for " << len);
        const auto probes = Probes(x, y, degrees, len);

        // Every space met, at the probe that first met it.
        std::map<const void*, std::size_t> firstProbe;
        std::vector<std::vector<Space>> met;
        for (std::size_t p = 0; p < probes.size(); ++p) {
            met.push_back(level.Scan(ProbeAt(probes[p].first, probes[p].second)));
            // try_emplace keeps the first probe at which each space was met.
            for (const Space& s : met.back()) firstProbe.try_emplace(s.Data().get(), p);
        }
        const std::vector<Point> all = RayCast(x, y, degrees, len);
        // RayCast lists each space met once, so its count must equal the number of distinct spaces
        // the probes met.
        ASSERT_EQ(all.size(), firstProbe.size());
        std::size_t lastProbe = 0;
        for (const Point& pt : all) {
            const auto it = firstProbe.find(pt.Zone.Data().get());
            ASSERT_NE(it, firstProbe.end());
            const auto& [px, py] = probes[it->second];
            EXPECT_EQ(pt.X(), px);
            EXPECT_EQ(pt.Y(), py);
            EXPECT_GE(it->second, lastProbe) << "points out of the order met";
            lastProbe = it->second;
        }

        // The first probe meeting a qualifying space, and that space
        // qualifying there.
        auto checkFirst = [&](const Point& got, auto&& qualifies) {
            // The reported point must sit at the first probe where some space qualifies, on a
            // space met there that qualifies; any qualifying space at that probe is accepted, and
            // with none along the ray the result must be nil.
            for (std::size_t p = 0; p < probes.size(); ++p) {
                if (std::none_of(met[p].begin(), met[p].end(), qualifies)) continue;
                ASSERT_FALSE(got.IsNil()) << "missed the space at probe " << p;
                EXPECT_EQ(got.X(), probes[p].first);
                EXPECT_EQ(got.Y(), probes[p].second);
                EXPECT_TRUE(std::ranges::any_of(met[p], [&](const Space& s) { return s == got.Zone; }));
                EXPECT_TRUE(qualifies(got.Zone));
                return;
            }
            EXPECT_TRUE(got.IsNil());
        };
        const std::vector<Label> labels = level.SomeLabels();
        checkFirst(RayCastSingleLabels(x, y, degrees, len, std::span<const Label>(labels)),
                   [&](const Space& s) { return OneOf(labels, s.GetLabel()); });
        std::vector<event::CID> ignored;
        for (const event::CID& c : level.owners) {
            if (level.rng() % 3 == 0) ignored.push_back(c);
        }
        // RayCastSingleIgnore looks for a space whose label is not listed and whose owner is not
        // ignored.
        checkFirst(RayCastSingleIgnore(x, y, degrees, len, ignored, std::span<const Label>(labels)),
                   [&](const Space& s) {
                       return !OneOf(labels, s.GetLabel()) &&
                              std::find(ignored.begin(), ignored.end(), s.GetCID()) == ignored.end();
                   });
        // Assertions inside checkFirst return only from the lambda, so the test stops here.
        if (HasFatalFailure()) return;
    }
}

// A ray searches the tree once for many probes and replays them over what
// it found; each probe must still meet its spaces in the order a search of
// its own lists them (tree order), which the levels' overlapping boxes put
// to the test.
TEST_P(CollisionBruteForceSeeds, RaysMeetSpacesInTheOrderEachProbesOwnSearchLists) {
    Level level(GetParam());
    level.Build(1200);
    if (HasFatalFailure()) return;

    std::uniform_real_distribution<double> angle(0, 360), length(1, 300);
    for (int i = 0; i < 150; ++i) {
        const double degrees = i % 4 == 0 ? 90.0 * static_cast<double>(level.rng() % 4) : angle(level.rng);
        const double x = level.Maybe(level.Coord(), level.Tile());
        const double y = level.Maybe(level.Coord(), level.Tile());
        const double len = length(level.rng);
        SCOPED_TRACE(::testing::Message() << "ray from " << x << ", " << y << " at " << degrees << " for " << len);

        // The expected list follows the tree's own Search order at each probe and keeps each space
        // at the probe where it first appears.
        std::vector<Space> expected;
        std::vector<std::pair<double, double>> at;
        const std::vector<Label> labels = level.SomeLabels();
        std::vector<event::CID> ignored;
        for (const event::CID& c : level.owners) {
            // Here each owner is ignored with a chance of one half.
            if (level.rng() % 2 == 0) ignored.push_back(c);
        }
        const auto passes = [&](const Space& s) {
            return !OneOf(labels, s.GetLabel()) && std::find(ignored.begin(), ignored.end(), s.GetCID()) == ignored.end();
        };
        // Within a probe, the first match in tree order is expected; this is stricter than the
        // previous test, which accepted any qualifying space at that probe.
        Point firstLabelled, firstNotIgnored;
        for (const auto& [px, py] : Probes(x, y, degrees, len)) {
            for (const Space& s : Tree().Search(ProbeAt(px, py))) {
                if (firstLabelled.IsNil() && OneOf(labels, s.GetLabel())) firstLabelled = Point(px, py, s);
                if (firstNotIgnored.IsNil() && passes(s)) firstNotIgnored = Point(px, py, s);
                if (std::find(expected.begin(), expected.end(), s) != expected.end()) continue;
                expected.push_back(s);
                at.emplace_back(px, py);
            }
        }
        const std::vector<Point> all = RayCast(x, y, degrees, len);
        ASSERT_EQ(all.size(), expected.size());
        for (std::size_t k = 0; k < all.size(); ++k) {
            EXPECT_EQ(all[k].Zone, expected[k]) << "space " << k;
            EXPECT_EQ(std::make_pair(all[k].X(), all[k].Y()), at[k]) << "space " << k;
        }
        const Point first = RayCastSingleLabels(x, y, degrees, len, std::span<const Label>(labels));
        EXPECT_EQ(first.Zone, firstLabelled.Zone);
        EXPECT_EQ(first.X(), firstLabelled.X());
        EXPECT_EQ(first.Y(), firstLabelled.Y());
        const Point shot = RayCastSingleIgnore(x, y, degrees, len, ignored, std::span<const Label>(labels));
        EXPECT_EQ(shot.Zone, firstNotIgnored.Zone);
        EXPECT_EQ(shot.X(), firstNotIgnored.X());
        EXPECT_EQ(shot.Y(), firstNotIgnored.Y());
        // Stops after the first failing ray.
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CollisionBruteForceSeeds, ::testing::Values(3u, 11u, 20260101u));

}  // namespace
}  // namespace zarn::collision
