// Emitter cells: the endless stream of each liquid, started where the cell
// is drawn, recycled while it runs, moved and stopped with the cell, and the
// fire stream above the darkness while the infra-red goggles are on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "class/labels.h"
#include "support/eventually.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "tile/ids.h"
#include "tile/particle_tile.h"
#include "tile/tile_fixture.h"
#include "zarn/event/bus.h"
#include "zarn/event/pending.h"
#include "zarn/physics/vector.h"

namespace tile {
namespace {

using zarn::render::particle::testing::StepUntil;

class EmitterTest : public testing::TileTest {
protected:
    // An emitter as level generation lays one: angle first, then its
    // picture, placed at cell (x, y) on layer 1 and drawn.
    static std::shared_ptr<ParticleTile> Emitter(int id, double angle, int x = 10, int y = 10) {
        auto t = std::make_shared<ParticleTile>(angle);
        t->AssignRenderable(0, id).ShiftPos(16.0 * x, 16.0 * y).SetLayer(1).Draw();
        zarn::event::AwaitApplied();
        return t;
    }
};

TEST_F(EmitterTest, EveryStreamRunsSixHundredFramesOnRecycledParticles) {
    for (const int id : {Water, Oil, Sorvik, Fire}) {
        SCOPED_TRACE("emitter " + std::to_string(id));
        Fresh();
        // A wall five cells below, where the stream ends as it would in a
        // room.
        zarn::collision::Add(zarn::collision::NewLabeledSpace(96, 256, 160, 16, class_::LabelSolid));
        const auto t = Emitter(id, 90);
        const auto src = t->Source();
        ASSERT_NE(src, nullptr);
        EXPECT_EQ(src->StackLevel(), 2) << "on the world heap";
        EXPECT_EQ(src->GetGenerator()->GetPos(), (std::pair<double, double>{168, 168}));
        std::vector<int> used;
        for (int round = 0; round < 3; ++round) {
            frames.Step(200);
            used.push_back(src->NextPID());
        }
        // Every stream emits at least 3 particles a frame, so 600 frames
        // emit 1800 or more; the slots in use stay at what the first 200
        // frames needed, give or take the random peaks of the emission.
        EXPECT_GT(used[0], 0) << "it emits";
        EXPECT_LT(used[2], 600) << "slots reused, not added";
        EXPECT_LE(used[2], used[0] + used[0] / 4) << used[0] << " " << used[1] << " " << used[2];
        int live = 0;
        for (int i = 0; i < used[2]; ++i) live += src->Slot(i) != nullptr;
        EXPECT_GT(live, 0) << "still streaming after 600 frames";
        t->Delete();
    }
}

TEST_F(EmitterTest, TheStreamMovesWithTheCellAndStopsWithIt) {
    const auto t = Emitter(Water, 0);
    const auto src = t->Source();
    t->ShiftPos(16, -16);
    EXPECT_EQ(src->GetGenerator()->GetPos(), (std::pair<double, double>{184, 152}));
    t->SetPos(32, 48);
    EXPECT_EQ(src->GetGenerator()->GetPos(), (std::pair<double, double>{40, 56})) << "still from the middle";
    EXPECT_EQ(t->GetR()->GetX(), 32);
    t->SetLayer(7);
    EXPECT_EQ(src->GetLayer(), 7);
    EXPECT_EQ(t->GetR()->GetLayer(), 7);

    bool ended = false;
    src->SetEndFunc([&ended] { ended = true; });
    frames.Step(30);
    t->Delete();
    EXPECT_EQ(t->GetR()->GetLayer(), zarn::render::UndrawLayer);
    EXPECT_TRUE(StepUntil(frames, [&] { return ended; })) << "the last particles die out, then it finishes";
}

TEST_F(EmitterTest, DrawnAgainTheCellStartsOverWithOneStream) {
    const auto t = Emitter(Oil, 180);
    const auto first = t->Source();
    bool firstEnded = false;
    first->SetEndFunc([&firstEnded] { firstEnded = true; });
    t->Draw();
    EXPECT_NE(t->Source(), first);
    EXPECT_TRUE(StepUntil(frames, [&] { return firstEnded; }));
}

TEST_F(EmitterTest, FireDrawsAboveTheDarknessWhileTheGogglesAreOn) {
    const auto fire = Emitter(Fire, 0);
    const auto water = Emitter(Water, 0, 2, 2);
    const auto layerAt = [](const ParticleTile& t) {
        return t.Source()->GetGenerator()->GetBaseGenerator().Params().LayerFunc(zarn::physics::NewVector(0, 100));
    };
    const int fireNormally = layerAt(*fire);
    const int waterNormally = layerAt(*water);
    zarn::event::Trigger("IRGoggles", true);
    EXPECT_TRUE(zarn::testsupport::Eventually([&] { return layerAt(*fire) > 40000; }));
    EXPECT_EQ(layerAt(*water), waterNormally);
    zarn::event::Trigger("IRGoggles", false);
    EXPECT_TRUE(zarn::testsupport::Eventually([&] { return layerAt(*fire) == fireNormally; }));
}

TEST_F(EmitterTest, OnlyTheFourLiquidsHaveStreams) {
    for (int id = 0; id <= 60; ++id) {
        const bool liquid = id >= Water && id <= Fire;
        EXPECT_EQ(ParseParticleGen(id, 0, 0, 0) != nullptr, liquid) << id;
    }
    ParticleTile wall;
    wall.AssignRenderable(0, FirstWall).Draw();
    EXPECT_EQ(wall.Source(), nullptr) << "a picture without a stream";
}

}  // namespace
}  // namespace tile
