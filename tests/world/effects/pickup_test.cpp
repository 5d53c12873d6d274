/*
 * Tests pickups and special doodads on the effects fixture. Each pickup case builds a prop, checks
 * its bonus, label, place in the tree, draw layer and entity entry, then its shine source and
 * colour, and finally that Destroy takes it off the tree, the screen and the entity table while
 * the stopped shine runs out. A second test shows the shine's emitter following SetPos. The doodad
 * test checks that the picture is drawn at its offset while the box and layer stay at the given
 * position, and that "onHit" reaches the caller's handler.
 */
#include "effects/pickup.h"

#include <gtest/gtest.h>

#include <string>

#include "class/labels.h"
#include "class/payloads.h"
#include "effects/hit_prop.h"
#include "effects_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"
#include "zarn/render/particle/color.h"

namespace effects {
namespace {

using testing::Box;
using testing::EffectsTest;
using testing::InTree;

using PickupTest = EffectsTest;

// Rarity -1 means no shine; any rarity from 0 up gives one, coloured from
// grey to gold. Destroy works either way and stops the shine.
TEST_F(PickupTest, RarityDecidesTheShine) {
    struct Case {
        const char* name;
        double rarity;
        bool shines;
        zarn::render::Color colour;
    };
    const Case cases[] = {
        {"rarity -1: none", -1, false, {}},
        {"rarity 0: grey", 0, true, {50, 50, 50, 255}},
        {"rarity 0.5: between", 0.5, true, {150, 125, 50, 255}},
        {"rarity 1: gold", 1, true, {250, 200, 50, 255}},
    };
    for (const Case& c : cases) {
        auto r = Box();
        auto p = NewPickup(100, 60, 18, c.rarity, r);
        EXPECT_EQ(p->Bonus, 18) << c.name;
        EXPECT_EQ(p->Space.GetLabel(), class_::LabelPickup) << c.name;
        EXPECT_TRUE(InTree(p->Space)) << c.name;
        // 92 is y 60 plus 32, the same rule that gives the doodad 72 for y 40.5.
        EXPECT_EQ(r->GetLayer(), 92) << c.name;
        EXPECT_EQ(p->CID.E<Pickup>(), p) << c.name;
        // Rarity -1 yields no source at all, so the shine checks below are skipped.
        ASSERT_EQ(p->Shine() != nullptr, c.shines) << c.name;
        if (c.shines) {
            frames.Step();
            auto shine = std::dynamic_pointer_cast<zarn::render::particle::ColorParticle>(p->Shine()->Slot(0));
            ASSERT_TRUE(shine) << c.name;
            // Start and end colours match, so the shine keeps one colour for its whole life.
            EXPECT_EQ(shine->StartColor(), c.colour.Wide()) << c.name;
            EXPECT_EQ(shine->EndColor(), c.colour.Wide()) << c.name;
        }
        const zarn::event::CID id = p->CID;
        p->Destroy();
        EXPECT_FALSE(InTree(p->Space)) << c.name;
        EXPECT_EQ(r->GetLayer(), zarn::render::UndrawLayer) << c.name;
        EXPECT_EQ(id.E(), nullptr) << c.name;
        if (c.shines) {
            // A stopped shine lets its last particles die, then finishes.
            const auto source = p->Shine();
            EXPECT_TRUE(zarn::render::particle::testing::StepUntil(frames, [&] { return !source->GetCID().E(); }))
                << c.name;
        }
    }
}

// The shine rises from the pickup's centre wherever the pickup moves.
TEST_F(PickupTest, ShineFollowsThePickup) {
    auto p = NewPickup(100, 60, 11, 0.3, Box());
    EXPECT_EQ(p->Shine()->GetGenerator()->GetPos(), (std::pair<double, double>{100, 60}));
    // 108 is x 100 plus 8, half of the 16-wide box; after SetPos the emitter sits 8 past both new
    // coordinates.
    EXPECT_DOUBLE_EQ(p->Shine()->GetGenerator()->GetBaseGenerator().Vec().X(), 108);
    p->SetPos(20, 30);
    const auto emitter = p->Shine()->GetGenerator()->GetBaseGenerator().Vec();
    EXPECT_DOUBLE_EQ(emitter.X(), 28);
    EXPECT_DOUBLE_EQ(emitter.Y(), 38);
}

using SpecialDoodadTest = EffectsTest;

TEST_F(SpecialDoodadTest, ShowsItsPictureAtTheOffsetAndAnswersHitsWithTheCallersHandler) {
    auto r = Box(16, 32);
    std::vector<std::string> seen;
    // The picture's offset (0, -16) puts it at y 24.5, while the 16 x 16 box stays at y 40.5.
    auto d = NewSpecialDoodad(
        64, 40.5, 0, -16, 16, 16,
        [&](zarn::event::CID cid, const std::any&) {
            seen.push_back("hit " + cid.String());
            return 0;
        },
        r);
    EXPECT_DOUBLE_EQ(r->GetX(), 64);
    EXPECT_DOUBLE_EQ(r->GetY(), 24.5);
    EXPECT_EQ(r->GetLayer(), 72);  // by y, without the offset
    EXPECT_EQ(d->Space.GetLabel(), class_::LabelUnassigned);
    EXPECT_TRUE(InTree(d->Space));
    EXPECT_DOUBLE_EQ(d->Space.GetY(), 40.5);
    // The handler is bound when the doodad is created, but it only fires once pending bindings are
    // applied.
    zarn::event::ApplyPending();
    zarn::event::ThisBus()->TriggerBack("onHit", class_::HitPayload{24, 1}).wait();
    EXPECT_EQ(seen, std::vector<std::string>{"hit " + d->CID.String()});
}

}  // namespace
}  // namespace effects
