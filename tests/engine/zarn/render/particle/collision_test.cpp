/*
 * Tests the colliding wrapper around another particle generator. Each particle gets a collision
 * space whose identifier index is its pID. Handlers from HitMap run, keyed by the label of what it
 * touches. ParticleByID maps a pID back to a live colliding particle. The ParticleTest fixture
 * starts every test on an empty bus and collision tree. frames.Step advances the engine so
 * particles are born in one frame and age, move and hit in the following ones.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "particle_fixture.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "zarn/render/particle/particle.h"
#include "zarn/shape/stock.h"

namespace zarn::render::particle {
namespace {

using testing::F;
using testing::kEntry;
using testing::ParticleTest;

// Labels for fixed spaces added to the tree; they differ from 0, the label the particles' own
// spaces carry.
constexpr collision::Label kWall = 7;
constexpr collision::Label kSink = 8;

// A colour spray of one particle per frame, size 4, that starts at (x, y)
// and moves right at `speed`.
std::shared_ptr<ColorGenerator> Spray(double x, double y, double speed = 0) {
    // Angle 180 moves a particle right (source_test's angle cases), so a non-zero speed drifts the
    // spray right. With the default speed 0 it stays on (x, y). The start and end colours are both
    // white.
    return NewColorGenerator({Pos(x, y), Angle(F(180)), Speed(F(speed)), Size(intrange::NewConstant(4)),
                              Color(render::Color{255, 255, 255, 255}, {}, render::Color{255, 255, 255, 255}, {})});
}

// Everything a handler saw, from the hit tasks.
struct HitLog {
    // The handlers run from hit tasks, so every read and write of the vectors goes through this
    // lock.
    std::mutex mutex;
    std::vector<int> ownIDs;
    std::vector<collision::Label> labels;

    // The handler captures this, so the log must outlive every frame that can still run it.
    collision::OnHit Handler() {
        return [this](const collision::Space& own, const collision::Space& hit) {
            std::lock_guard lock(mutex);
            // The own space's identifier index is the particle's pID, which is what the test
            // compares with Slot(0)'s pID.
            ownIDs.push_back(static_cast<int>(own.GetCID().Index()));
            labels.push_back(hit.GetLabel());
        };
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return labels.size();
    }
};

TEST_F(ParticleTest, CollidingParticleCallsTheHandlerOfWhatItTouches) {
    // The wall covers (0, 0) to (40, 40), so a particle at (10, 10) overlaps it.
    collision::Add(collision::NewLabeledSpace(0, 0, 40, 40, kWall));
    HitLog log;
    auto source = NewCollisionGenerator(Spray(10, 10), {HitMap({{kWall, log.Handler()}})})->Generate(kEntry);
    frames.Step(2);  // born in the first frame, ages (and hits) in the second
    // Hold the lock while reading, in case a hit task is still writing.
    std::lock_guard lock(log.mutex);
    ASSERT_EQ(log.labels, std::vector<collision::Label>{kWall});
    EXPECT_EQ(log.ownIDs, std::vector<int>{source->Slot(0)->GetBaseParticle().pID});
}

TEST_F(ParticleTest, HitRuleFindsItsParticleAndStopsIt) {
    // Two overlapping spaces are added, but only kWall has a handler, so the stop rule runs for
    // that label alone.
    collision::Add(collision::NewLabeledSpace(0, 0, 40, 40, kWall), collision::NewLabeledSpace(0, 0, 40, 40, kSink));
    std::atomic<int> ends = 0;
    // The handler finds its particle from the pID in its own space and zeroes its life; a pID with
    // no live particle is skipped.
    const auto stop = [](const collision::Space& own, const collision::Space&) {
        if (auto p = ParticleByID(static_cast<int>(own.GetCID().Index()))) p->GetBaseParticle().Life = 0;
    };
    auto g = NewCollisionGenerator(Spray(10, 10), {HitMap({{kWall, stop}})});
    // The end function is set on the wrapped base generator before Generate, so the source's
    // particles carry it.
    g->GetBaseGenerator().Edit([&](BaseParams& p) { p.EndFunc = [&](const std::shared_ptr<Particle>&) { ++ends; }; });
    auto source = g->Generate(kEntry);
    frames.Step(2);
    const auto p = source->Slot(0);
    // A life of 0 is reached in the hit frame; the end function and undrawing wait for the next
    // frame.
    EXPECT_DOUBLE_EQ(p->GetBaseParticle().Life.load(), 0);
    frames.Step();
    EXPECT_EQ(ends.load(), 1);
    EXPECT_EQ(p->GetLayer(), UndrawLayer);
}

// A fragile particle stops in the frame one of its handlers runs and dies in
// the next; without a handler for what it touches, or when not fragile, it
// flies on.
TEST_F(ParticleTest, FragileParticleDiesAfterAHandlerRan) {
    struct Case {
        const char* name;
        bool fragile;
        collision::Label handled;
        bool dies;
    };
    const Case cases[] = {
        {"fragile, handled", true, kWall, true},
        {"fragile, no handler for the label", true, kSink, false},
        {"not fragile", false, kWall, false},
    };
    for (const Case& c : cases) {
        // Each case adds its own wall, so the tree is cleared first to keep walls from earlier
        // cases out.
        collision::Clear();
        collision::Add(collision::NewLabeledSpace(0, 0, 40, 40, kWall));
        HitLog log;
        auto source = NewCollisionGenerator(Spray(10, 10), {Fragile(c.fragile), HitMap({{c.handled, log.Handler()}})})
                          ->Generate(kEntry);
        // Birth, then the hit frame, then one more frame in which a fragile handled particle dies.
        frames.Step(2);
        const auto p = source->Slot(0);
        frames.Step();
        EXPECT_EQ(p->GetLayer() == UndrawLayer, c.dies) << c.name;
        // Stops this case's source so it stops emitting into the next case.
        source->Stop();
    }
}

TEST_F(ParticleTest, SpaceFollowsTheParticleCorner) {
    // Speed 1 at angle 180 moves the particle 1 right per frame after its birth frame.
    auto source = NewCollisionGenerator(Spray(10, 10, 1))->Generate(kEntry);
    frames.Step();
    auto p = std::dynamic_pointer_cast<CollisionParticle>(source->Slot(0));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetDims(), (Dims{4, 4}));
    EXPECT_EQ(p->String(), "CollisionParticle");
    // Centre (10, 10), size 4: the box runs from (8, 8) to (12, 12).
    EXPECT_DOUBLE_EQ(p->Space().GetX(), 8);
    EXPECT_DOUBLE_EQ(p->Space().GetY(), 8);
    EXPECT_DOUBLE_EQ(p->Space().GetW(), 4);
    frames.Step();
    // After one more frame the centre is at (11, 10), so the box corner moves from 8 to 9 while
    // its size stays 4.
    EXPECT_DOUBLE_EQ(p->Space().GetX(), 9);
    EXPECT_DOUBLE_EQ(p->Space().GetH(), 4);
}

TEST_F(ParticleTest, CollidingParticlesNeverHitEachOther) {
    HitLog log;
    // Label 0 is the label of the particles' own spaces.
    auto a = NewCollisionGenerator(Spray(10, 10), {HitMap({{0, log.Handler()}})})->Generate(kEntry);
    auto b = NewCollisionGenerator(Spray(10, 10), {HitMap({{0, log.Handler()}})})->Generate(kEntry);
    frames.Step(4);
    EXPECT_EQ(log.Count(), 0u);
    // A query space labelled 1 over the whole area also gets no hits.
    EXPECT_TRUE(collision::Hits(collision::NewLabeledSpace(0, 0, 40, 40, 1)).empty());
}

TEST_F(ParticleTest, ParticleByIDFindsCollidingParticlesAcrossBlocks) {
    // One particle per frame for three frames fills slots 0 to 2 of each source's block.
    auto a = NewCollisionGenerator(Spray(10, 10))->Generate(kEntry);
    auto b = NewCollisionGenerator(Spray(50, 50))->Generate(kEntry);
    auto plain = Spray(0, 0)->Generate(kEntry);
    frames.Step(3);
    ASSERT_NE(a->PIDBlock(), b->PIDBlock());
    for (const auto& s : {a, b}) {
        for (int slot = 0; slot < 3; ++slot) {
            // A pID is block * BlockSize + slot, e.g. slot 2 of block 3 is 3 * BlockSize + 2.
            EXPECT_EQ(ParticleByID(s->PIDBlock() * BlockSize + slot), s->Slot(slot)) << slot;
        }
    }

    const struct {
        const char* name;
        int pID;
    } missing[] = {
        {"slot never used", a->PIDBlock() * BlockSize + 100},
        {"not a colliding particle", plain->PIDBlock() * BlockSize},
        {"block never handed out", 1'000'000 * BlockSize},
        {"negative", -5},
    };
    for (const auto& m : missing) EXPECT_EQ(ParticleByID(m.pID), nullptr) << m.name;
}

TEST_F(ParticleTest, ParticleByIDOfAFinishedSourceFindsNothing) {
    // LifeSpan 1 lets the particle die soon after Stop, so three frames are enough for the source
    // to finish.
    auto a = NewCollisionGenerator(Spray(10, 10), {LifeSpan(F(1))})->Generate(kEntry);
    frames.Step();
    const int pID = a->PIDBlock() * BlockSize;
    ASSERT_NE(ParticleByID(pID), nullptr);
    a->Stop();
    frames.Step(3);
    // A finished source's entity is gone from the table, and lookups into its block find nothing.
    EXPECT_EQ(a->GetCID().E(), nullptr);
    EXPECT_EQ(ParticleByID(pID), nullptr);
}

// A lookup answers from the tables as they are now, however recently the
// same identifier was looked up: at a scene's end, and once the block has
// gone to another source.
TEST_F(ParticleTest, ParticleByIDFollowsTheTablesAfterEarlierLookups) {
    using testing::StepUntil;
    // The same pID is looked up before and after a change, so an answer kept from the first lookup
    // would fail the second check.
    const struct {
        const char* name;
        bool sceneEnds;
    } cases[] = {{"scene end", true}, {"block handed on", false}};
    for (const auto& c : cases) {
        auto first = NewCollisionGenerator(Spray(10, 10), {LifeSpan(F(2))})->Generate(kEntry);
        frames.Step();
        const int pID = first->PIDBlock() * BlockSize;
        ASSERT_NE(ParticleByID(pID), nullptr) << c.name;
        if (c.sceneEnds) {
            // Resetting the entity table drops every source, so the lookup must fail at once.
            event::ResetEntities();
            EXPECT_EQ(ParticleByID(pID), nullptr) << c.name;
            continue;
        }
        std::atomic<bool> finished = false;
        first->SetEndFunc([&] { finished = true; });
        first->Stop();
        // The end takes an unknown number of frames, so step until the end function has run.
        ASSERT_TRUE(StepUntil(frames, [&] { return finished.load(); })) << c.name;
        EXPECT_EQ(ParticleByID(pID), nullptr) << c.name;
        auto next = NewCollisionGenerator(Spray(50, 50))->Generate(kEntry);
        frames.Step();
        // The freed block is handed to the next source, and its slot 0 is what the old pID now
        // names.
        ASSERT_EQ(next->PIDBlock(), first->PIDBlock()) << c.name;
        EXPECT_EQ(ParticleByID(pID), next->Slot(0)) << c.name;
        next->Stop();
    }
}

TEST_F(ParticleTest, CollidingSpriteParticlesUseTheSpriteSize) {
    // Only the sprite's 3 x 5 size matters, so an empty image will do.
    RGBA img(3, 5);
    auto source =
        NewCollisionGenerator(NewSpriteGenerator({Sprite(std::make_shared<render::Sprite>(0, 0, img)), Pos(20, 30)}))
            ->Generate(kEntry);
    frames.Step();
    auto p = std::dynamic_pointer_cast<CollisionParticle>(source->Slot(0));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetDims(), (Dims{3, 5}));
    // A sprite particle's position is its corner, so its space starts at Pos itself, not half a
    // size back.
    EXPECT_DOUBLE_EQ(p->Space().GetX(), 20);
    EXPECT_DOUBLE_EQ(p->Space().GetY(), 30);
}

}  // namespace
}  // namespace zarn::render::particle
