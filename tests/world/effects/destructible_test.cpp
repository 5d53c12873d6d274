#include "effects/destructible.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "class/labels.h"
#include "class/payloads.h"
#include "effects_fixture.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"
#include "zarn/physics/force.h"

namespace effects {
namespace {

using testing::Box;
using testing::EffectsTest;
using testing::InTree;
using zarn::collision::testing::Seen;

// Where the destroy action ran, from its own task.
struct Breaks {
    Seen<std::pair<double, double>> at;
    DestroyFn Fn() {
        return [this](double x, double y) { at.Add({x, y}); };
    }
};

using DestructibleTest = EffectsTest;

TEST_F(DestructibleTest, IsASolidPropOnTheWorldHeapAtItsDepth) {
    auto r = Box();
    auto d = NewDestructible(40, 100.7, 3, r, 0, 0, nullptr);
    EXPECT_EQ(d->Space.GetLabel(), class_::LabelSolid);
    EXPECT_TRUE(InTree(d->Space));
    EXPECT_EQ(d->Space.GetCID(), d->CID);
    EXPECT_EQ(d->CID.E<Destructible>(), d);
    EXPECT_EQ(r->GetLayer(), 132);
    EXPECT_DOUBLE_EQ(r->GetX(), 40);
    ASSERT_EQ(entry->Count(), 1u);
    EXPECT_EQ(entry->Added()[0], r);
}

// The hits the prop survives and the one that breaks it, whatever the kind
// of "onHit"; "FireHit" costs 5 hits whatever it carries.
TEST_F(DestructibleTest, HitsCountDownAndTheLastBreaksIt) {
    struct Hit {
        const char* event;
        std::any payload;
    };
    struct Case {
        const char* name;
        int hits;
        std::vector<Hit> sequence;
        std::vector<int> leftAfterEach;  // -1 once broken
    };
    const Hit one{"onHit", class_::HitPayload{24, 1}};
    const Case cases[] = {
        {"three hits of 1", 3, {one, one, one}, {2, 1, -1}},
        {"the kind does not matter", 2, {{"onHit", class_::HitPayload{31, 1}}, {"onHit", class_::HitPayload{19, 1}}}, {1, -1}},
        {"one big hit", 3, {{"onHit", class_::HitPayload{24, 10}}}, {-1}},
        {"fire of any amount on 5 hits", 5, {{"FireHit", 1}}, {-1}},
        {"fire of 100 on 6 hits", 6, {{"FireHit", 100}}, {1}},
        {"fire without payload", 4, {{"FireHit", std::any{}}}, {-1}},
        {"a hit of 0", 1, {{"onHit", class_::HitPayload{24, 0}}}, {1}},
    };
    for (const Case& c : cases) {
        Fresh();
        Breaks breaks;
        auto r = Box();
        auto d = NewDestructible(10, 20, c.hits, r, 0, 0, breaks.Fn());
        const zarn::event::CID id = d->CID;
        frames.Step();  // the bindings take effect
        for (std::size_t i = 0; i < c.sequence.size(); ++i) {
            zarn::event::ApplyPending();
            zarn::event::ThisBus()->TriggerBack(c.sequence[i].event, c.sequence[i].payload).wait();
            if (c.leftAfterEach[i] >= 0) {
                EXPECT_FALSE(d->Broken()) << c.name << " hit " << i;
                EXPECT_EQ(d->HitsLeft(), c.leftAfterEach[i]) << c.name << " hit " << i;
            } else {
                EXPECT_TRUE(d->Broken()) << c.name << " hit " << i;
            }
        }
        if (d->Broken()) {
            ASSERT_TRUE(breaks.at.WaitFor(1)) << c.name;
            EXPECT_EQ(breaks.at.Values(), (std::vector<std::pair<double, double>>{{10, 20}})) << c.name;
            EXPECT_EQ(r->GetLayer(), zarn::render::UndrawLayer) << c.name;
            EXPECT_FALSE(InTree(d->Space)) << c.name;
            EXPECT_EQ(id.E(), nullptr) << c.name;
        } else {
            EXPECT_TRUE(breaks.at.Values().empty()) << c.name;
            EXPECT_TRUE(InTree(d->Space)) << c.name;
        }
    }
}

// A picture that counts how often it is taken off the screen.
class CountingSprite : public zarn::render::Sprite {
public:
    CountingSprite() : Sprite(0, 0, zarn::render::RGBA(16, 16)) {}
    void UnDraw() override {
        ++undraws;
        Sprite::UnDraw();
    }
    std::atomic<int> undraws = 0;
};

// Sixteen hits arrive at once on a prop that breaks at the first: each of
// them sees the count fall below 1, yet the prop breaks, counts and goes
// exactly once.
TEST_F(DestructibleTest, SimultaneousHitsBreakThePropExactlyOnce) {
    constexpr int kHitters = 16;
    constexpr int kRounds = 20;
    Seen<int> destroyed;
    std::atomic<int> crateDestroyed = 0;
    zarn::event::GlobalBind(
        [&](zarn::event::CID, const std::any&) {
            ++crateDestroyed;
            return 0;
        },
        "CrateDestroyed");
    for (int round = 0; round < kRounds; ++round) {
        auto r = std::make_shared<CountingSprite>();
        auto d = NewDestructible(0, 0, 1, r, 0, 0, [&, round](double, double) {
            zarn::event::ThisBus()->TriggerBack("CrateDestroyed").wait();
            destroyed.Add(round);
        });
        zarn::event::ApplyPending();
        std::barrier start(kHitters);
        std::vector<std::thread> hitters;
        for (int i = 0; i < kHitters; ++i) {
            hitters.emplace_back([&] {
                start.arrive_and_wait();
                zarn::event::ThisBus()->TriggerBack("onHit", class_::HitPayload{24, 1}).wait();
            });
        }
        for (auto& t : hitters) t.join();
        EXPECT_TRUE(d->Broken()) << "round " << round;
        EXPECT_EQ(r->undraws.load(), 1) << "round " << round;
        EXPECT_LE(d->HitsLeft(), 0) << "round " << round;
        zarn::collision::Clear();
    }
    // The destroy actions run on tasks of their own.
    ASSERT_TRUE(destroyed.WaitFor(kRounds));
    EXPECT_EQ(destroyed.Values().size(), static_cast<std::size_t>(kRounds));
    EXPECT_EQ(crateDestroyed.load(), kRounds);
}

// A prop overlapping a wall leaves it along the axis of the smaller overlap
// in one frame, vertically on a tie, and ends flush with it.
TEST_F(DestructibleTest, PushedOutOfAWallAlongTheSmallerOverlap) {
    struct Case {
        const char* name;
        double x, y;        // the prop, 16 x 16
        double endX, endY;  // after one frame
    };
    // The wall: 16 x 16 at (32, 32).
    const Case cases[] = {
        {"overlap 3 across, 5 down: sideways", 32 - 16 + 3, 32 - 16 + 5, 32 - 16, 32 - 16 + 5},
        {"overlap 5 across, 3 down: up", 32 - 16 + 5, 32 - 16 + 3, 32 - 16 + 5, 32 - 16},
        {"equal overlaps: vertically", 32 - 16 + 4, 32 - 16 + 4, 32 - 16 + 4, 32 - 16},
        {"from the lower right: right", 32 + 16 - 2, 32 + 16 - 6, 48, 32 + 16 - 6},
        {"no wall touched: stays", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        zarn::collision::Clear();
        zarn::collision::Add(zarn::collision::NewLabeledSpace(32, 32, 16, 16, class_::LabelSolid));
        auto d = NewDestructible(c.x, c.y, 10, Box(), 10, 0.7, nullptr);
        frames.Step();
        EXPECT_DOUBLE_EQ(d->X(), c.endX) << c.name;
        EXPECT_DOUBLE_EQ(d->Y(), c.endY) << c.name;
        // The box went with it, so the next frame finds nothing to push.
        EXPECT_DOUBLE_EQ(d->Space.GetX(), c.endX) << c.name;
        EXPECT_DOUBLE_EQ(d->Space.GetY(), c.endY) << c.name;
        frames.Step();
        EXPECT_DOUBLE_EQ(d->X(), c.endX) << c.name;
        EXPECT_DOUBLE_EQ(d->Y(), c.endY) << c.name;
    }
}

// Shoved into a wall, the prop slides, slows by friction and comes to rest
// flush against it, its renderable and box with it.
TEST_F(DestructibleTest, ShovedIntoAWallItComesToRestFlush) {
    zarn::collision::Add(zarn::collision::NewLabeledSpace(20, -8, 16, 32, class_::LabelSolid));
    auto r = Box();
    auto d = NewDestructible(0, 0, 10, r, 10, 0.7, nullptr);
    frames.Step();
    zarn::event::ThisBus()->TriggerBack("push", zarn::physics::ForceVector(zarn::physics::NewVector(1, 0), 100)).wait();
    EXPECT_DOUBLE_EQ(d->GetDelta().X(), 10);  // force 100 / mass 10
    frames.Step(40);
    EXPECT_DOUBLE_EQ(d->GetDelta().X(), 0);
    EXPECT_NEAR(d->X(), 4, 1e-9);
    EXPECT_DOUBLE_EQ(d->Y(), 0);
    EXPECT_NEAR(r->GetX(), 4, 1e-9);
    EXPECT_NEAR(d->Space.GetX(), 4, 1e-9);
    EXPECT_EQ(r->GetLayer(), 32);
}

// Friction: each frame the velocity keeps 1 - 0.85 x friction of itself.
TEST_F(DestructibleTest, SlidesAndSlowsByGroundFriction) {
    auto d = NewDestructible(0, 0, 10, Box(), 10, 0.5, nullptr);
    frames.Step();
    d->GetDelta().SetPos(4, -2);
    frames.Step();
    const double keep = 1 - 0.85 * 0.5;
    EXPECT_DOUBLE_EQ(d->X(), 4 * keep);
    EXPECT_DOUBLE_EQ(d->Y(), -2 * keep);
    EXPECT_DOUBLE_EQ(d->Delta2.X(), 4 * keep);
    d->SetEnvFriction(0);
    frames.Step();
    EXPECT_DOUBLE_EQ(d->X(), 8 * keep);
}

TEST_F(DestructibleTest, WithoutMassItNeverMoves) {
    auto d = NewDestructible(5, 5, 10, Box(), 0, 0.7, nullptr);
    zarn::collision::Add(zarn::collision::NewLabeledSpace(0, 0, 16, 16, class_::LabelSolid));
    frames.Step();
    zarn::event::ThisBus()->TriggerBack("push", zarn::physics::ForceVector(zarn::physics::NewVector(1, 0), 100)).wait();
    frames.Step(3);
    EXPECT_DOUBLE_EQ(d->X(), 5);
    EXPECT_DOUBLE_EQ(d->Y(), 5);
    EXPECT_DOUBLE_EQ(d->GetMass(), 0);
}

}  // namespace
}  // namespace effects
