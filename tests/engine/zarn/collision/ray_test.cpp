#include "zarn/collision/ray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "collision_fixture.h"
#include "zarn/collision/tree.h"

namespace zarn::collision {
namespace {

using testing::CollisionTest;
using CollisionRays = CollisionTest;

constexpr Label kWall = 0;
constexpr Label kBody = 9;
constexpr Label kFloor = 3;

TEST_F(CollisionRays, SingleLabelsStopsAtTheFirstProbeInsideAWallInReach) {
    // A wall from x = 5, spanning y = 8.
    const Space wall = NewLabeledSpace(5, 0, 10, 16, kWall);
    const Space floor = NewLabeledSpace(0, 0, 40, 16, kFloor);
    Add(floor, wall);
    struct Case {
        const char* name;
        double x, y, degrees, length;
        std::vector<Label> labels;
        bool hit;
        double hitX, hitY;
    };
    const Case cases[] = {
        {"in reach", 0, 8, 0, 10, {kWall}, true, 5, 8},
        {"just out of reach: probes at x = 0 to 4", 0, 8, 0, 5, {kWall}, false, 0, 0},
        {"reach of six", 0, 8, 0, 6, {kWall}, true, 5, 8},
        {"walking left from inside", 20, 8, 180, 10, {kWall}, true, 14, 8},
        {"label not listed", 0, 8, 0, 10, {kBody}, false, 0, 0},
        {"second label listed", 0, 8, 0, 10, {kBody, kFloor}, true, 0, 8},
        {"length zero", 6, 8, 0, 0, {kWall}, false, 0, 0},
        {"walking down out of everything", 0, 8, 90, 30, {kWall}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point p = RayCastSingleLabels(c.x, c.y, c.degrees, c.length, std::span<const Label>(c.labels));
        ASSERT_EQ(!p.IsNil(), c.hit);
        EXPECT_NEAR(p.X(), c.hitX, 1e-9);
        EXPECT_NEAR(p.Y(), c.hitY, 1e-9);
        if (c.hit) {
            EXPECT_NE(std::find(c.labels.begin(), c.labels.end(), p.Zone.GetLabel()), c.labels.end());
        }
    }
}

TEST_F(CollisionRays, IgnorePassesThroughTheShootersOwnBodyAndListedLabels) {
    const event::CID shooter = event::CID::Current(3);
    const event::CID other = event::CID::Current(4);
    const Space body = NewFullSpace(0, 0, 16, 16, kBody, shooter);
    const Space puddle = NewLabeledSpace(20, 0, 8, 16, kFloor);
    const Space target = NewFullSpace(40, 0, 16, 16, kBody, other);
    Add(body, puddle, target);
    struct Case {
        const char* name;
        std::vector<event::CID> invalid;
        std::vector<Label> labels;
        Space expected;
    };
    const Case cases[] = {
        {"own body ignored, floor passed", {shooter}, {kFloor}, target},
        {"own body not ignored", {}, {kFloor}, body},
        {"floor not passed", {shooter}, {}, puddle},
        {"everything passed", {shooter, other}, {kFloor}, Space()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point p = RayCastSingleIgnore(8, 8, 0, 100, c.invalid, std::span<const Label>(c.labels));
        EXPECT_EQ(p.Zone, c.expected);
    }
    const Point p = RayCastSingleIgnore(8, 8, 0, 100, std::vector<event::CID>{shooter}, kFloor);
    EXPECT_EQ(p.X(), 40);
}

TEST_F(CollisionRays, RayCastReportsEachSpaceOnceWhereFirstMet) {
    const Space a = NewLabeledSpace(2, 0, 10, 10, 1);
    const Space b = NewLabeledSpace(6, 0, 10, 10, 2);
    const Space behind = NewLabeledSpace(-20, 0, 10, 10, 2);
    Add(a, b, behind);
    const std::vector<Point> met = RayCast(0, 5, 0, 30);
    ASSERT_EQ(met.size(), 2u);
    EXPECT_EQ(met[0].Zone, a);
    EXPECT_EQ(met[0].X(), 2);
    EXPECT_EQ(met[1].Zone, b);
    EXPECT_EQ(met[1].X(), 6);
    EXPECT_TRUE(RayCast(0, 5, 0, 0).empty());
    EXPECT_TRUE(RayCast(0, 5, 0, -3).empty());
}

// Walls on all four sides of a hollow around (100, 100), so that every ray
// of a cone meets one and the hit position gives the ray's angle.
void WallIn() {
    Add(NewLabeledSpace(40, 40, 120, 20, kWall), NewLabeledSpace(40, 140, 120, 20, kWall),
        NewLabeledSpace(40, 60, 20, 80, kWall), NewLabeledSpace(140, 60, 20, 80, kWall));
}

TEST_F(CollisionRays, ConeCastsExactlyTheRayCountAtEvenlySpreadAngles) {
    WallIn();
    struct Case {
        double angle, width;
        int rays;
    };
    // A running sum of width / rays falls short of the end on the awkward
    // widths and would cast one ray too many.
    for (const Case& c : {Case{0, 90, 3}, Case{0, 0.9, 3}, Case{0, 1.9, 5}, Case{-45, 7.2, 3}, Case{10, 360, 12},
                          Case{30, 100, 7}}) {
        SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " width " << c.width << " rays " << c.rays);
        const std::vector<Point> hits = ConeCastSingleLabels(100, 100, c.angle, c.width, c.rays, 200, kWall);
        ASSERT_EQ(hits.size(), static_cast<std::size_t>(c.rays));
        for (int i = 0; i < c.rays; ++i) {
            const double want = c.angle + i * c.width / c.rays;
            const double got = std::atan2(hits[i].Y() - 100, hits[i].X() - 100) * 180 / 3.141592653589793;
            EXPECT_NEAR(std::remainder(got - want, 360), 0, 1e-6) << "ray " << i;
        }
    }
    EXPECT_TRUE(ConeCastSingleLabels(100, 100, 0, 90, 0, 200, kWall).empty());
    // Rays that meet nothing are left out.
    EXPECT_TRUE(ConeCastSingleLabels(100, 100, 0, 90, 3, 200, kBody).empty());
}

// A cone is its rays: on scenes of boxes big and small, touching,
// overlapping and of several labels, every cone gives exactly the points
// and spaces that RayCastSingleLabels gives ray by ray, axis-aligned rays,
// fractional lengths and boxes met on a border included. Sparse scenes
// leave a cone few spaces to replay its rays over, crowded ones so many
// that its rays walk the tree.
TEST_F(CollisionRays, ConeGivesWhatItsRaysGiveOneByOne) {
    std::mt19937 rng(11);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const Label labels[] = {kWall, kBody, kFloor, 20};
    const int boxesPerScene[] = {20, 150, 600};
    for (int scene = 0; scene < 21; ++scene) {
        Clear();
        for (int i = 0; i < boxesPerScene[scene % 3]; ++i) {
            // Whole-pixel boxes on a 16 grid, as walls are, and loose ones.
            const bool grid = i % 2 == 0;
            const double bx = grid ? 16 * std::floor(uniform(0, 20)) : uniform(0, 320);
            const double by = grid ? 16 * std::floor(uniform(0, 20)) : uniform(0, 320);
            const double side = grid ? 16 : uniform(0.5, 40);
            Add(NewLabeledSpace(bx, by, side, grid ? 16 : uniform(0.5, 40), labels[i % 4]));
        }
        for (int cone = 0; cone < 20; ++cone) {
            const double x = cone % 3 == 0 ? 16 * std::floor(uniform(2, 18)) : uniform(20, 300);
            const double y = cone % 3 == 0 ? 16 * std::floor(uniform(2, 18)) : uniform(20, 300);
            const double angle = cone % 4 == 0 ? 90.0 * (cone % 8 / 4 + 1) : uniform(-360, 360);
            const double width = cone % 5 == 0 ? 360 : uniform(0, 120);
            const int rays = 1 + cone % 9;
            const double length = cone % 2 == 0 ? 110 : uniform(0, 200);
            const std::vector<Label> stops{labels[cone % 4], labels[(cone + 1) % 4]};
            SCOPED_TRACE(::testing::Message() << "scene " << scene << " cone " << cone);
            const std::vector<Point> cast = ConeCastSingleLabels(x, y, angle, width, rays, length, stops);
            std::vector<Point> want;
            for (int i = 0; i < rays; ++i) {
                Point p = RayCastSingleLabels(x, y, angle + i * width / rays, length, stops);
                if (!p.IsNil()) want.push_back(std::move(p));
            }
            ASSERT_EQ(cast.size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) {
                EXPECT_EQ(cast[i].X(), want[i].X()) << "ray " << i;
                EXPECT_EQ(cast[i].Y(), want[i].Y()) << "ray " << i;
                EXPECT_TRUE(cast[i].Zone == want[i].Zone) << "ray " << i;
            }
        }
    }
}

}  // namespace
}  // namespace zarn::collision
