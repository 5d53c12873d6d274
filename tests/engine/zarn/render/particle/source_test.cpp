/*
 * Tests a particle source over its whole life. Each frame it polls a count, fills free slots of
 * its pID block, and ages and moves the live particles. Particles of life 0 or Erased are removed,
 * their slots reused, and the source finishes once stopped and empty. Frames are advanced by the
 * fixture's stepper, and the counting entry records every particle added to draw-stack entry
 * kEntry. Other cases cover seeding, direction, gravity and decay, layers, pausing, duration,
 * block reuse and the shared vector cells of emitter and particles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "particle_fixture.h"
#include "zarn/render/particle/particle.h"

namespace zarn::render::particle {
namespace {

using testing::F;
using testing::kEntry;
using testing::ParticleTest;
using testing::StepUntil;

// Shorthand for the base particle in a slot, whose Life, Vel and pID the tests read or set.
BaseParticle& BaseAt(const std::shared_ptr<Source>& s, int slot) { return s->Slot(slot)->GetBaseParticle(); }

TEST_F(ParticleTest, DefaultsEmitOneParticlePerFrameMovingLeftOnLayerOne) {
    auto source = NewColorGenerator({Pos(50, 20)})->Generate(kEntry);
    // In its birth frame a particle neither moves nor ages: it is still at x 50 with life 60.
    frames.Step();
    ASSERT_EQ(source->NextPID(), 1);
    auto p = source->Slot(0);
    EXPECT_EQ(entry->Added(), std::vector<std::shared_ptr<Renderable>>{p});
    EXPECT_EQ(p->GetLayer(), 1);
    EXPECT_DOUBLE_EQ(p->GetBaseParticle().Life.load(), 60);
    EXPECT_DOUBLE_EQ(p->GetX(), 50);

    // Two more frames age the particle twice, to 58, and move it 1 left each time, to 48, while
    // two more particles are born.
    frames.Step(2);
    EXPECT_EQ(source->NextPID(), 3);
    EXPECT_DOUBLE_EQ(p->GetX(), 48);
    EXPECT_DOUBLE_EQ(p->GetY(), 20);
    EXPECT_DOUBLE_EQ(p->GetBaseParticle().Life.load(), 58);
    EXPECT_EQ(source->String(), "ParticleSource");
}

TEST_F(ParticleTest, EmitsTheTruncatedCountEachFrame) {
    struct Case {
        floatrange::RangePtr perFrame;
        int perFrameCount;
    };
    const Case cases[] = {
        {F(2.9), 2},
        {F(1), 1},
        {floatrange::NewLinear(0, 1), 0},  // polls below 1
        {F(0), 0},
        {F(-3), 0},
    };
    for (const Case& c : cases) {
        auto source = NewColorGenerator({NewPerFrame(c.perFrame)})->Generate(kEntry);
        frames.Step(3);
        // NextPID counts particles born, so three frames give three times the count.
        EXPECT_EQ(source->NextPID(), 3 * c.perFrameCount) << c.perFrameCount;
        source->Stop();
    }
}

// With a seed, a source's draws follow one fixed order per frame: the count,
// then per particle angle, speed and life, the x and y offsets, and the
// kind's own (a colour particle: four channels each of two colours).
TEST_F(ParticleTest, SeededSourceEmitsTheCountsItsGeneratorPolls) {
    constexpr std::uint64_t kSeed = 99;
    const auto perFrame = floatrange::NewLinear(0, 6);
    auto source = NewColorGenerator({Seed(kSeed), NewPerFrame(perFrame), LifeSpan(F(1000))})->Generate(kEntry);

    // The mirror generator uses the same seed to predict each frame's count, skipping the draws
    // the source makes for each particle.
    rng::Generator mirror(kSeed);
    std::vector<int> expected;
    std::vector<int> emitted;
    for (int frame = 0; frame < 20; ++frame) {
        const int n = static_cast<int>(perFrame->Poll(mirror));
        for (int draw = 0; draw < n * 10; ++draw) mirror.Float64();
        expected.push_back(n);

        const int before = source->NextPID();
        frames.Step();
        emitted.push_back(source->NextPID() - before);
    }
    EXPECT_EQ(emitted, expected);
    // Guards against a constant count, which would make the comparison prove nothing.
    EXPECT_NE(std::count(expected.begin(), expected.end(), expected.front()), 20) << "the counts should vary";
}

TEST_F(ParticleTest, SameSeedGivesTheSameSpray) {
    const std::vector<Option> options = {Seed(5),        NewPerFrame(floatrange::NewLinear(1, 4)),
                                         Spread(10, 10), Angle(floatrange::NewLinear(-180, 180)),
                                         LifeSpan(F(100))};
    // Two sources built from the same options and seed must place every particle alike.
    auto a = NewColorGenerator(options)->Generate(kEntry);
    auto b = NewColorGenerator(options)->Generate(kEntry);
    frames.Step(5);
    ASSERT_EQ(a->NextPID(), b->NextPID());
    for (int i = 0; i < a->NextPID(); ++i) {
        EXPECT_EQ(a->Slot(i)->GetX(), b->Slot(i)->GetX());
        EXPECT_EQ(a->Slot(i)->GetY(), b->Slot(i)->GetY());
    }
}

// A particle of angle a moves along (-cos a, -sin a): 0 left, 90 up.
TEST_F(ParticleTest, EmissionAngleSetsTheDirection) {
    struct Case {
        double angle;
        double dx;
        double dy;
    };
    // Each case moves once at speed 2, e.g. angle 90 gives (-cos 90, -sin 90) * 2 = (0, -2). -90
    // moves like 270.
    const Case cases[] = {{0, -2, 0}, {90, 0, -2}, {180, 2, 0}, {270, 0, 2}, {-90, 0, 2}};
    for (const Case& c : cases) {
        auto source = NewColorGenerator({Pos(100, 100), Angle(F(c.angle)), Speed(F(2))})->Generate(kEntry);
        frames.Step(2);
        auto p = source->Slot(0);
        EXPECT_NEAR(p->GetX(), 100 + c.dx, 1e-9) << c.angle;
        EXPECT_NEAR(p->GetY(), 100 + c.dy, 1e-9) << c.angle;
        source->Stop();
    }
}

TEST_F(ParticleTest, GravityAndSpeedDecayChangeTheVelocityEveryFrame) {
    auto g = NewColorGenerator({SpeedDecay(0.5, 0), Gravity(0, 0.25)});
    auto source = g->Generate(kEntry);
    frames.Step();
    // Emission is turned off after the first particle, so only slot 0 exists while the velocity is
    // followed.
    g->GetBaseGenerator().Edit([](BaseParams& p) { p.NewPerFrame = F(0); });
    const physics::Vector vel = BaseAt(source, 0).Vel;
    // vel shares its cells with the particle's velocity, so this sets the particle's own velocity.
    vel.SetPos(1, 3);

    // x halves and stops once below 0.2; y only gains gravity.
    const std::pair<double, double> expected[] = {{0.5, 3.25}, {0.25, 3.5}, {0, 3.75}, {0, 4}};
    for (const auto& [x, y] : expected) {
        frames.Step();
        EXPECT_DOUBLE_EQ(vel.X(), x);
        EXPECT_DOUBLE_EQ(vel.Y(), y);
    }
}

TEST_F(ParticleTest, LayerRuleFollowsTheParticleEveryFrame) {
    // Angle 270 moves down at the default speed, so the layer rule (y + 48) is re-run as y grows.
    auto source = NewColorGenerator({Pos(0, 10), Angle(F(270)), Layer([](const physics::Vector& v) {
                                         return static_cast<int>(v.Y()) + 48;
                                     })})
                      ->Generate(kEntry);
    frames.Step();
    auto p = source->Slot(0);
    // Born at y 10, layer 58. Two frames later y is 12, so layer 60.
    EXPECT_EQ(p->GetLayer(), 58);
    frames.Step(2);
    EXPECT_EQ(p->GetLayer(), 60);
    // Layer applies the rule to any vector: y 100 gives 148.
    EXPECT_EQ(source->Layer(physics::NewVector(0, 100)), 148);
}

// Born with life 3, a particle counts down to 0 over three frames and dies
// in the fourth: undrawn, end function run once, its slot the next reused.
TEST_F(ParticleTest, LifeCountsDownAndTheDeadSlotIsReused) {
    std::mutex mutex;
    std::vector<std::shared_ptr<Particle>> ended;
    auto source = NewColorGenerator({LifeSpan(F(3)), End([&](const std::shared_ptr<Particle>& p) {
                                         std::lock_guard lock(mutex);
                                         ended.push_back(p);
                                     })})
                      ->Generate(kEntry);
    frames.Step();
    const auto first = source->Slot(0);
    const int firstID = first->GetBaseParticle().pID;
    for (double life : {2.0, 1.0, 0.0}) {
        frames.Step();
        EXPECT_DOUBLE_EQ(first->GetBaseParticle().Life.load(), life);
        // Life 0 alone does not undraw the particle; it keeps layer 1 until the next frame.
        EXPECT_EQ(first->GetLayer(), 1);
    }
    EXPECT_TRUE(ended.empty());

    frames.Step();
    EXPECT_EQ(ended, std::vector<std::shared_ptr<Particle>>{first});
    EXPECT_EQ(first->GetLayer(), UndrawLayer);
    EXPECT_DOUBLE_EQ(first->GetBaseParticle().Life.load(), Dead);
    // Births and deaths now balance: four slots in use for good.
    EXPECT_EQ(source->NextPID(), 4);
    EXPECT_NE(source->Slot(0), first);
    EXPECT_EQ(source->Slot(0)->GetBaseParticle().pID, firstID);
    // With life 3 and one birth per frame, each death frees the slot the next birth takes, so
    // NextPID never grows past 4.
    frames.Step(10);
    EXPECT_EQ(source->NextPID(), 4);
}

TEST_F(ParticleTest, LifeZeroEndsWithTheEndFunctionAndErasedEndsWithout) {
    std::atomic<int> ends = 0;
    std::shared_ptr<Particle> endedParticle;
    auto source = NewColorGenerator({NewPerFrame(F(2)), End([&](const std::shared_ptr<Particle>& p) {
                                         endedParticle = p;
                                         ++ends;
                                     })})
                      ->Generate(kEntry);
    frames.Step();
    const auto stopped = source->Slot(0);
    const auto erased = source->Slot(1);
    // Setting Life from the test acts like any outside stop: it is read at the next frame.
    stopped->GetBaseParticle().Life = 0;
    erased->GetBaseParticle().Life = Erased;

    frames.Step();
    // Only the particle ended with life 0 runs the end function; the Erased one ends silently.
    EXPECT_EQ(ends.load(), 1);
    EXPECT_EQ(endedParticle, stopped);
    for (const auto& p : {stopped, erased}) {
        EXPECT_EQ(p->GetLayer(), UndrawLayer);
        EXPECT_DOUBLE_EQ(p->GetBaseParticle().Life.load(), Dead);
    }
}

TEST_F(ParticleTest, AllSlotsFillAndOnlyFreedSlotsAreReused) {
    // 3000 per frame is more than the block holds, so the first frame fills all BlockSize slots
    // and stops there.
    auto source = NewColorGenerator({NewPerFrame(F(3000)), LifeSpan(F(1e6))})->Generate(kEntry);
    frames.Step();
    ASSERT_EQ(source->NextPID(), BlockSize);
    ASSERT_EQ(entry->Count(), static_cast<std::size_t>(BlockSize));
    // The particle of the last slot is given its layer and drawn like the rest.
    const auto last = source->Slot(BlockSize - 1);
    EXPECT_EQ(last->GetLayer(), 1);
    EXPECT_EQ(entry->Added().back(), last);
    EXPECT_EQ(last->GetBaseParticle().pID, source->PIDBlock() * BlockSize + BlockSize - 1);

    frames.Step();
    // With every slot live and none dead, the second frame adds nothing.
    EXPECT_EQ(entry->Count(), static_cast<std::size_t>(BlockSize));

    const auto dying = source->Slot(5);
    dying->GetBaseParticle().Life = 0;
    frames.Step();
    // One death frees slot 5, so exactly one particle is born into it and added to the entry.
    EXPECT_EQ(entry->Count(), static_cast<std::size_t>(BlockSize) + 1);
    EXPECT_EQ(entry->Added().back(), source->Slot(5));
    EXPECT_NE(source->Slot(5), dying);
    EXPECT_EQ(dying->GetLayer(), UndrawLayer);
}

TEST_F(ParticleTest, StoppedSourceLetsItsParticlesDieThenFinishesOnce) {
    std::atomic<int> finished = 0;
    // Two per frame for three frames makes 6 particles, each with life 5.
    auto source = NewColorGenerator({NewPerFrame(F(2)), LifeSpan(F(5))})->Generate(kEntry);
    source->SetEndFunc([&] { ++finished; });
    frames.Step(3);
    const int block = source->PIDBlock();
    const auto cid = source->GetCID();
    source->Stop();
    // A second Stop must not give a second finish.
    source->Stop();

    frames.Step(4);
    EXPECT_EQ(source->NextPID(), 6);
    // Four frames after Stop, particles born in the last frame before it are still alive, so the
    // source has not finished.
    EXPECT_EQ(finished.load(), 0);
    ASSERT_TRUE(StepUntil(frames, [&] { return finished.load() > 0; }, 20));
    frames.Step(3);
    EXPECT_EQ(finished.load(), 1);
    EXPECT_EQ(source->NextPID(), 6);
    // After finishing, the source's entity is gone and its NextPID has not moved since Stop.
    EXPECT_EQ(cid.E(), nullptr);

    // Its block is the next one handed out.
    auto next = NewColorGenerator()->Generate(kEntry);
    EXPECT_EQ(next->PIDBlock(), block);
}

TEST_F(ParticleTest, StoppedSourceWithoutParticlesFinishesAtItsNextFrame) {
    std::atomic<int> finished = 0;
    auto source = NewColorGenerator({NewPerFrame(F(0))})->Generate(kEntry);
    source->SetEndFunc([&] { ++finished; });
    frames.Step();
    source->Stop();
    // With nothing alive, the frame after Stop finishes the source at once.
    frames.Step();
    EXPECT_EQ(finished.load(), 1);
}

// Started and stopped before the bus took in either request, the source
// never emits and still finishes.
TEST_F(ParticleTest, SourceStoppedBeforeItsFirstFrameNeverEmits) {
    std::atomic<int> finished = 0;
    auto source = NewColorGenerator({NewPerFrame(F(2))})->Generate(kEntry);
    source->SetEndFunc([&] { ++finished; });
    source->Stop();
    frames.Step(3);
    // Start and Stop were both queued before any frame, so not one particle is born.
    EXPECT_EQ(source->NextPID(), 0);
    EXPECT_EQ(finished.load(), 1);
}

TEST_F(ParticleTest, PausedSourceNeitherAgesNorEmits) {
    auto source = NewColorGenerator()->Generate(kEntry);
    frames.Step();
    // While paused, nothing is born and the live particle keeps its life of 60.
    source->SetPaused(true);
    frames.Step(3);
    EXPECT_EQ(source->NextPID(), 1);
    EXPECT_DOUBLE_EQ(BaseAt(source, 0).Life.load(), 60);
    source->SetPaused(false);
    frames.Step();
    // Unpausing resumes emission in the next frame.
    EXPECT_EQ(source->NextPID(), 2);
}

TEST_F(ParticleTest, DurationStopsTheSourceByItself) {
    std::atomic<int> finished = 0;
    auto source = NewColorGenerator({Duration(intrange::NewConstant(1)), LifeSpan(F(2))})->Generate(kEntry);
    source->SetEndFunc([&] { ++finished; });
    // The delayed stop arrives after about a millisecond and the source then
    // clears within a few frames; the deadline only keeps a broken stop from
    // hanging the suite, and is generous because a loaded machine may start
    // the timer late.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (finished.load() == 0 && std::chrono::steady_clock::now() < deadline) frames.Step();
    EXPECT_EQ(finished.load(), 1);
}

TEST_F(ParticleTest, SourcesGetDistinctBlocksAndAFreedBlockComesBack) {
    auto a = NewColorGenerator({NewPerFrame(F(0))})->Generate(kEntry);
    auto b = NewColorGenerator()->Generate(kEntry);
    // Blocks are handed out when Generate returns, before any frame runs.
    ASSERT_NE(a->PIDBlock(), b->PIDBlock());
    frames.Step();
    EXPECT_EQ(b->Slot(0)->GetBaseParticle().pID, b->PIDBlock() * BlockSize);

    const int freed = a->PIDBlock();
    // a has no particles, so one frame finishes it and frees its block for c.
    a->Stop();
    frames.Step();
    auto c = NewColorGenerator()->Generate(kEntry);
    EXPECT_EQ(c->PIDBlock(), freed);
}

TEST_F(ParticleTest, EmitterMovesWithTheCellsItShares) {
    const physics::Vector body = physics::NewVector(10, 10);
    auto g = NewColorGenerator();
    // The generator shares body's cells, so moving body moves the emitter.
    g->GetBaseGenerator().SetVec(body);
    auto source = g->Generate(kEntry);
    body.SetPos(40, 30);
    frames.Step();
    // The particle is born where body was moved to, not where it was when Generate ran.
    EXPECT_DOUBLE_EQ(source->Slot(0)->GetX(), 40);
    // ShiftX writes through the same cells: the generator and body both move 5 right.
    source->ShiftX(5);
    EXPECT_EQ(g->GetPos(), std::make_pair(45.0, 30.0));
    EXPECT_DOUBLE_EQ(body.X(), 45);
}

// A particle's position and velocity share one block of cells. A copy of
// either outlives the particle, its source and the draw stack that held it,
// and the particle made in the reused slot moves on cells of its own.
TEST_F(ParticleTest, CopiedVectorsOutliveTheirParticleAndShareNothingWithTheNext) {
    std::atomic<bool> finished = false;
    auto source = NewColorGenerator({Pos(10, 20), Angle(F(0)), Speed(F(2)), LifeSpan(F(1))})->Generate(kEntry);
    source->SetEndFunc([&] { finished.store(true); });
    frames.Step();
    // A weak pointer to the first particle shows when its slot is reused without keeping it alive.
    const std::weak_ptr<Particle> first = source->Slot(0);
    const physics::Vector pos = source->Slot(0)->Vec();
    const physics::Vector vel = source->Slot(0)->GetBaseParticle().Vel;
    // LifeSpan 1 frees slot 0 within a few frames, and the next birth takes it.
    ASSERT_TRUE(StepUntil(frames, [&] { return source->Slot(0) != first.lock(); }, 10));
    const std::shared_ptr<Particle> next = source->Slot(0);
    source->Stop();
    ASSERT_TRUE(StepUntil(frames, [&] { return finished.load(); }, 10));
    // Drop the source, the counting entry and the draw stack, so nothing left holds the first
    // particle.
    source.reset();
    entry.reset();
    SetDrawStack({NewHeap(false), NewHeap(true), NewHeap(false)});
    ASSERT_TRUE(first.expired());

    const std::pair<double, double> nextPos = next->Vec().GetPos();
    const std::pair<double, double> nextVel = next->GetBaseParticle().Vel.GetPos();
    // The copies still work after their particle is gone, and writing them must not reach the
    // particle now in the slot.
    pos.SetPos(1, 2);
    vel.SetPos(3, 4);
    EXPECT_EQ(pos.GetPos(), std::make_pair(1.0, 2.0));
    EXPECT_EQ(vel.GetPos(), std::make_pair(3.0, 4.0));
    EXPECT_EQ(next->Vec().GetPos(), nextPos);
    EXPECT_EQ(next->GetBaseParticle().Vel.GetPos(), nextVel);
    // The new particle's own velocity is angle 0 at speed 2, so its x is -2.
    EXPECT_DOUBLE_EQ(nextVel.first, -2);
}

TEST_F(ParticleTest, SpreadKeepsStartsWithinItsHalfWidths) {
    // Spread gives half-widths, so starts fall in [96, 104) by [48, 52) around (100, 50).
    auto source = NewColorGenerator({Pos(100, 50), Spread(4, 2), NewPerFrame(F(200))})->Generate(kEntry);
    frames.Step();
    for (int i = 0; i < source->NextPID(); ++i) {
        const auto p = source->Slot(i);
        EXPECT_GE(p->GetX(), 96);
        EXPECT_LT(p->GetX(), 104);
        EXPECT_GE(p->GetY(), 48);
        EXPECT_LT(p->GetY(), 52);
    }
}

}  // namespace
}  // namespace zarn::render::particle
