// Sources made, stepped, looked into, drawn and stopped from several tasks
// at once: run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "particle_fixture.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "zarn/render/heap.h"
#include "zarn/render/particle/particle.h"
#include "zarn/shape/stock.h"

namespace zarn::render::particle {
namespace {

using testing::F;
using testing::kEntry;
using testing::ParticleTest;
using testing::StepUntil;

// Label shared by the wall space and by the hit map of the collision kind, so that kind's
// particles have a rule that matches the wall.
constexpr collision::Label kWall = 3;

// Picks one of four generator kinds by k % 4: colour, gradient, sprite or collision. All share one
// position, emission rate, angle, life span and spread.
std::shared_ptr<Generator> Kind(int k) {
    const std::vector<Option> common = {Pos(32, 32), NewPerFrame(floatrange::NewLinear(1, 6)),
                                        Angle(floatrange::NewLinear(0, 360)), LifeSpan(floatrange::NewLinear(2, 8)),
                                        Spread(4, 4)};
    const render::Color white{255, 255, 255, 255};
    switch (k % 4) {
        case 0: {
            auto g = NewColorGenerator(common);
            for (const Option& o : {Size(intrange::NewLinear(1, 4)), Color(white, {}, {}, {})}) o(*g);
            return g;
        }
        case 1: {
            auto g = NewGradientGenerator(common);
            for (const Option& o : {Size(intrange::NewLinear(2, 5)), Shape(shape::Circle()),
                                    Color(white, {}, {}, {}), Color2(white, {}, {}, {})})
                o(*g);
            return g;
        }
        case 2: {
            RGBA img(3, 2);
            img.Fill(white);
            auto g = NewSpriteGenerator(common);
            for (const Option& o : {Sprite(std::make_shared<render::Sprite>(0, 0, img)), SpriteRotation(F(10))}) o(*g);
            return g;
        }
        default: {
            // Hit rules reach their particle through its identifier and stop
            // or erase it while the source waits.
            const auto rule = [](const collision::Space& own, const collision::Space&) {
                const int pID = static_cast<int>(own.GetCID().Index());
                // Even particle IDs get Life 0 and odd ones get Erased, so both ways of ending a
                // particle run from inside a hit.
                if (auto p = ParticleByID(pID)) p->GetBaseParticle().Life = pID % 2 == 0 ? 0 : Erased;
            };
            auto inner = NewColorGenerator(common);
            Size(intrange::NewLinear(1, 3))(*inner);
            // Of the collision kinds built here (k = 3, 7, 11, 15), only k = 3 and 11 are Fragile.
            return NewCollisionGenerator(inner, {Fragile(k % 8 == 3), HitMap({{kWall, rule}})});
        }
    }
}

TEST_F(ParticleTest, SourcesOnSeveralTasksRunSideBySide) {
    SetDrawStack({NewHeap(false), NewHeap(true), NewHeap(false)});
    // Only the collision kind reacts to this wall.
    collision::Add(collision::NewLabeledSpace(20, 20, 24, 24, kWall));

    constexpr int kMakers = 4;
    constexpr int kPerMaker = 4;
    std::vector<std::vector<std::shared_ptr<Source>>> made(kMakers);
    std::atomic<int> finished = 0;
    std::atomic<bool> running = true;

    // Draws without a break until running is cleared, racing drawing against creation, stepping
    // and stopping.
    std::thread drawTask([&] {
        RGBA buffer(64, 64);
        while (running.load()) {
            PreDraw();
            GlobalDrawStack()->Draw(buffer, Point{0, 0}, 64, 64);
        }
    });
    std::thread looker([&] {
        while (running.load()) {
            // Probes one ID in each of 64 blocks, whether or not a particle lives there, to race
            // lookups against particles being made and erased.
            for (int block = 0; block < 64; ++block) (void)ParticleByID(block * BlockSize + block % 7);
        }
    });
    std::vector<std::thread> makers;
    for (int m = 0; m < kMakers; ++m) {
        // Maker m builds kinds m*4 to m*4+3. Each odd i stops the source just before it, so the
        // even-index sources end early and the odd-index ones keep running.
        makers.emplace_back([&, m] {
            for (int i = 0; i < kPerMaker; ++i) {
                auto source = Kind(m * kPerMaker + i)->Generate(kEntry);
                // Counts end callbacks; the test expects exactly one for each of the 16 sources.
                source->SetEndFunc([&] { ++finished; });
                made[m].push_back(source);
                if (i % 2 == 1) made[m][i - 1]->Stop();
                std::this_thread::yield();
            }
        });
    }
    // Frames step while the makers are still running, so stepping overlaps creation.
    frames.Step(30);
    for (auto& t : makers) t.join();
    frames.Step(10);

    // Sources stopped early may have finished and handed their block on;
    // those still running hold a block each, and their particles carry it.
    std::set<int> runningBlocks;
    for (const auto& sources : made) {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const auto& s = sources[i];
            // Running sources must hold distinct blocks: 4 * 4 / 2 = 8 entries in the set.
            if (i % 2 == 1) runningBlocks.insert(s->PIDBlock());
            for (int slot = 0; slot < s->NextPID(); ++slot) {
                // A slot's particle ID is its source's block times BlockSize plus the slot.
                EXPECT_EQ(s->Slot(slot)->GetBaseParticle().pID, s->PIDBlock() * BlockSize + slot);
            }
            s->Stop();
        }
    }
    EXPECT_EQ(runningBlocks.size(), static_cast<std::size_t>(kMakers * kPerMaker / 2));
    EXPECT_TRUE(StepUntil(frames, [&] { return finished.load() == kMakers * kPerMaker; }));

    // Drawing and lookups stop only after every source has finished, so they overlap each source's
    // whole life.
    running = false;
    drawTask.join();
    looker.join();
    // Checked again after the joins, so an end callback fired late or twice would show here.
    EXPECT_EQ(finished.load(), kMakers * kPerMaker);
}

}  // namespace
}  // namespace zarn::render::particle
