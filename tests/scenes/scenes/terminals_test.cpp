/*
 * Tests the terminal rule: a Terminals object for a player and a scene generator picks out
 * announced terminal doodads and lights one at a time. Each "TerminalDown" event counts
 * structure::Terminals down and lights the next terminal. Using the last one marks the player's
 * level complete. Monitor is tied to a scene epoch, so it gives up once that epoch has ended. The
 * fixture gives each test a fresh doodad mailbox and player, and builds terminals with two-state
 * screens whose state is read back to see which one is lit.
 */
#include "scenes/terminals.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "characters/player_fixture.h"
#include "effects/hit_prop.h"
#include "structure/announcements.h"
#include "structure/level.h"
#include "zarn/epoch.h"
#include "zarn/event/event.h"
#include "zarn/render/boxes.h"
#include "zarn/render/compound.h"
#include "zarn/rng/rng.h"

namespace scenes::testing {
namespace {

class TerminalsTest : public characters::testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // A new mailbox keeps announcements from earlier tests away from this one.
        structure::SetTriggerChan(std::make_shared<structure::DoodadMailbox>());
        player = MakePlayer();
        ASSERT_NE(player, nullptr);
    }

    // The terminal sits at x = 32 * i, and its screen starts "inactive". The Terminals rule
    // switches the screen to "active" to light it.
    static std::shared_ptr<effects::SpecialDoodad> Terminal(int i) {
        auto screen = zarn::render::NewCompound(0, 0,
                                                {{"active", zarn::render::NewColorBox(4, 4, {0, 255, 0, 255})},
                                                 {"inactive", zarn::render::NewColorBox(4, 4, {0, 0, 0, 255})}},
                                                "inactive");
        EXPECT_TRUE(screen);
        return effects::NewSpecialDoodad(32.0 * i, 0, 0, 0, 16, 16, {}, *screen);
    }
    // This works only for doodads made by Terminal, whose renderable is a Compound.
    static std::string Shows(const std::shared_ptr<effects::SpecialDoodad>& t) {
        return std::dynamic_pointer_cast<zarn::render::Compound>(t->R)->Get();
    }
    // The indices of the terminals lit now.
    std::vector<int> Lit() const {
        std::vector<int> lit;
        for (int i = 0; i < TerminalCount; ++i) {
            if (Shows(made[i]) == "active") lit.push_back(i);
        }
        return lit;
    }
    // Four terminals announced, with a keycard encoder among them.
    void AnnounceAll() {
        for (int i = 0; i < TerminalCount; ++i) made.push_back(Terminal(i));
        structure::Announce({made[0], TerminalID});
        // An announcement with a different ID sits between the terminals, and it is left out of
        // made, so Lit never looks at it.
        structure::Announce({Terminal(9), 27});
        for (int i = 1; i < TerminalCount; ++i) structure::Announce({made[i], TerminalID});
    }
    // The order the terminals are lit in, using each in turn.
    std::vector<int> UseAll() {
        std::vector<int> order;
        // Each round checks that exactly one terminal is lit and that the level is not yet
        // complete, then uses it. With four terminals, the counter falls 3, 2, 1, 0.
        for (int used = 0; used < TerminalCount; ++used) {
            const auto lit = Lit();
            EXPECT_EQ(lit.size(), 1u);
            // Stopping here avoids reading lit[0] when no terminal or several are lit.
            if (lit.size() != 1) return order;
            order.push_back(lit[0]);
            EXPECT_FALSE(player->LevelComplete.load());
            zarn::event::Trigger("TerminalDown");
            zarn::event::AwaitIdle();
            EXPECT_EQ(structure::Terminals.load(), TerminalCount - 1 - used);
        }
        return order;
    }

    std::shared_ptr<characters::Player> player;
    std::vector<std::shared_ptr<effects::SpecialDoodad>> made;
};

// Each of the four is lit once, in an order drawn from the scene's
// generator; using the fourth completes the level.
TEST_F(TerminalsTest, LitOneAfterAnotherUntilTheLevelIsComplete) {
    std::vector<std::vector<int>> orders;
    for (int run = 0; run < 2; ++run) {
        made.clear();
        // The counter is set back because the previous run drove it to 0.
        structure::Terminals.store(TerminalCount);
        // Both runs use seed 11, so their orders must match.
        zarn::rng::Generator scene{11};
        auto terminals = std::make_shared<Terminals>(player, scene);
        AnnounceAll();
        // With every terminal announced under the live scene epoch, Monitor returns true.
        ASSERT_TRUE(terminals->Monitor(zarn::SceneEpoch()));
        zarn::event::AwaitApplied();
        orders.push_back(UseAll());
        EXPECT_TRUE(player->LevelComplete.load());
        EXPECT_TRUE(Lit().empty());
        EXPECT_EQ(std::set<int>(orders.back().begin(), orders.back().end()), (std::set<int>{0, 1, 2, 3}));
        // The completion flag, the scene and the mailbox are renewed so the second run starts as
        // the first did.
        player->LevelComplete.store(false);
        NextScene();
        structure::SetTriggerChan(std::make_shared<structure::DoodadMailbox>());
    }
    EXPECT_EQ(orders[0], orders[1]) << "one generator, one order";
}

// The counter of an earlier terminal level does not carry over.
TEST_F(TerminalsTest, StartResetsTheCounter) {
    structure::Terminals.store(1);
    zarn::rng::Generator scene{3};
    // Start, unlike the constructor, sets the counter to TerminalCount whatever it held before.
    Terminals::Start(player, scene);
    EXPECT_EQ(structure::Terminals.load(), TerminalCount);
}

// The monitor of a level that ended waits no longer.
TEST_F(TerminalsTest, MonitorEndsWithItsScene) {
    zarn::rng::Generator scene{3};
    auto terminals = std::make_shared<Terminals>(player, scene);
    // The epoch is taken before it ends, so Monitor is handed an epoch that is already over and
    // returns false rather than waiting.
    const zarn::Epoch epoch = zarn::SceneEpoch();
    structure::Announce({Terminal(0), TerminalID});
    zarn::EndSceneEpoch();
    EXPECT_FALSE(terminals->Monitor(epoch));
}

}  // namespace
}  // namespace scenes::testing
