#include <gtest/gtest.h>
#include <malloc.h>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "characters/player.h"
#include "characters/player_rappel.h"
#include "class/registries.h"
#include "support/eventually.h"
#include "support/game_harness.h"
#include "tools/firearms/icons.h"
#include "zarn/audio/font.h"
#include "zarn/render/composite.h"
#include "zarn/render/composite_r.h"
#include "zarn/render/empty.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/run_random.h"
#include "zarn/scene.h"

namespace characters::testing {
namespace {

using namespace std::chrono_literals;
using zarn::testsupport::Eventually;

constexpr double kX = 200;
constexpr double kY = 150;

// The running game with a scene that makes a player and places it at
// (200, 150), as the hub and the levels do, before its first frame.
class PlayerGame : public zarn::testsupport::GameTest {
protected:
    void StartPlayer() {
        StartGame({.firstScene = "playerScene", .prepare = [this] {
                       zarn::render::SetDrawStack({std::make_shared<zarn::render::CompositeR>(0, 0),
                                                   std::make_shared<zarn::render::CompositeR>(0, 0),
                                                   zarn::render::NewHeap(false), zarn::render::NewHeap(true)});
                       const auto added = zarn::AddScene(
                           "playerScene", [this](const std::string&, const std::any&) { Build(); },
                           [] { return true; }, [] { return zarn::NextScene{}; });
                       ASSERT_TRUE(added) << added.error().Message();
                   }});
        ASSERT_NE(Player(), nullptr) << "the scene made no player";
    }

    std::shared_ptr<characters::Player> Player() const {
        std::lock_guard lock(mutex_);
        return player_;
    }

    // Sounds played from now on, once the count is reached.
    bool HeardAll(std::size_t count) {
        return Eventually([&] { return Sounds().size() >= count; });
    }

private:
    void Build() {
        class_::SetSoundFonts(std::make_shared<const class_::SoundFontManager>(
            class_::SoundFontManager{{"game", std::make_shared<zarn::audio::Font>()}}));
        tools::firearms::InitFirearms();
        auto made = NewPlayer(zarn::SceneRandom());
        if (!made) {
            ADD_FAILURE() << made.error().Message();
            return;
        }
        (*made)->SetPosition(kX, kY);
        std::lock_guard lock(mutex_);
        player_ = *made;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<characters::Player> player_;
};

// Blows are heard, hard ones louder, also while the player cannot be hurt;
// only those that land raise "PlayerHurt", and every heal raises it. An
// empty weapon says so.
TEST_F(PlayerGame, HurtAndHealAreHeardAndRaised) {
    StartPlayer();
    const auto p = Player();
    Record("PlayerHurt");
    struct Case {
        std::string name;
        std::function<void()> act;
        std::vector<std::string> heard;
        std::vector<int> raised;
    };
    const std::vector<Case> cases{
        {"a light blow", [&] { p->Hurt(4); }, {"Hit_1.wav"}, {96}},
        {"a hard blow", [&] { p->Hurt(5); }, {"Hit_2.wav"}, {91}},
        {"a blow while invulnerable",
         [&] {
             p->SetInvulnMs(1000);
             const std::size_t heard = Sounds().size();
             p->Hurt(1);
             ASSERT_TRUE(HeardAll(heard + 1));
             // Blows until the channel's pause is over, well inside the
             // invulnerability: those inside the pause are dropped unheard.
             for (int i = 0; i < 15 && Sounds().size() < heard + 2; ++i) {
                 Advance(50ms);
                 p->Hurt(9);
                 (void)Eventually([&] { return Sounds().size() >= heard + 2; }, 100ms);
             }
         },
         {"Hit_1.wav", "Hit_2.wav"},
         {90}},
        {"a heal", [&] { p->Heal(50); }, {}, {100}},
        {"a heal at full health", [&] { p->Heal(50); }, {}, {100}},
        {"an empty weapon", [&] { p->FireGun(0); }, {"Nope_1.wav"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Advance(2s);
        const std::size_t soundsBefore = Sounds().size();
        const std::size_t eventsBefore = Payloads<int>("PlayerHurt").size();
        c.act();
        StepFrames(1);
        ASSERT_TRUE(HeardAll(soundsBefore + c.heard.size()));
        const auto sounds = Sounds();
        EXPECT_EQ(std::vector<std::string>(sounds.begin() + static_cast<long>(soundsBefore), sounds.end()), c.heard);
        std::vector<int> raised;
        const auto events = Payloads<int>("PlayerHurt");
        for (std::size_t i = eventsBefore; i < events.size(); ++i) raised.push_back(events[i].value_or(-1));
        EXPECT_EQ(raised, c.raised);
    }
}

// The rappel: the rope and the lifted player on the first frame, one pixel
// down a frame for 99 frames, the landing on the 101st in "standRT" with
// the rope gone, keys before it doing nothing and the statuses starting to
// evolve with the "Normal" mode.
TEST_F(PlayerGame, RappelTimeline) {
    StartPlayer();
    const auto p = Player();
    Record("WetStart");
    EXPECT_EQ(p->Animation()->Get(), "rappeling");
    EXPECT_EQ(p->rappelStep.load(), 0);

    StepFrames(1);
    EXPECT_EQ(p->rappelStep.load(), RappelFrames);
    const auto props = p->Rappel();
    ASSERT_NE(props.rope, nullptr);
    ASSERT_NE(props.heli, nullptr);
    EXPECT_EQ(props.rope->GetX(), kX + RopeOffsetX);
    EXPECT_EQ(props.rope->GetY(), kY - RopeLength);
    EXPECT_GE(props.rope->GetDims().h, RopeLength);
    EXPECT_EQ(props.rope->GetLayer(), static_cast<int>(kY) + 32);
    EXPECT_EQ(p->R->GetX(), kX);
    EXPECT_EQ(p->R->GetY(), kY - 16 - RappelFrames);
    EXPECT_EQ(props.heli->anim->GetX(), kX - 32);
    EXPECT_EQ(props.heli->anim->GetY(), kY - 32);

    // Wet through, but no status step runs before the landing.
    p->GetEffected().SetGradients({.moisture = 0.9});
    Press("D");
    Press("S");
    StepFrames(49);
    SaveFrame("player_rappel_halfway.png");
    StepFrames(50);
    Release("D");
    Release("S");
    EXPECT_EQ(p->rappelStep.load(), 1);
    EXPECT_EQ(p->R->GetY(), kY - 16 - 1);
    EXPECT_EQ(p->X(), kX);
    EXPECT_EQ(p->Y(), kY);
    EXPECT_EQ(p->Animation()->Get(), "rappeling");
    EXPECT_EQ(props.rope->GetLayer(), static_cast<int>(kY) + 32);
    EXPECT_TRUE(Events("WetStart").empty());

    StepFrames(1);
    EXPECT_EQ(p->rappelStep.load(), -1);
    EXPECT_EQ(p->Animation()->Get(), "standRT");
    EXPECT_EQ(p->R->GetX(), kX);
    EXPECT_EQ(p->R->GetY(), kY - 16);
    EXPECT_EQ(props.rope->GetLayer(), -1000);

    StepFrames(2);
    EXPECT_EQ(Events("WetStart").size(), 1u);
    EXPECT_EQ(p->rappelStep.load(), -1);
    EXPECT_EQ(p->R->GetY(), kY - 16);
    SaveFrame("player_landed.png");
}

// The shadow in the helicopter's picture as shown now.
std::shared_ptr<zarn::render::Modifiable> Shadow(const Helicopter& heli) {
    const auto picture = std::dynamic_pointer_cast<zarn::render::Composite>(heli.anim->Current());
    if (!picture || picture->Members().size() != 2) return zarn::render::EmptyRenderable();
    return picture->Members()[1];
}

// The helicopter leaves from the frame after the landing: it shrinks a
// pixel each way and drifts every third frame for 100 frames, then fades
// out and is taken off the screen. Its picture keeps two versions all the
// way, and the heap stays flat for 600 frames after it left.
TEST_F(PlayerGame, HelicopterLeavesFadesAndIsGoneForGood) {
    StartPlayer();
    const auto p = Player();
    StepFrames(RappelFrames + 1);
    ASSERT_EQ(p->rappelStep.load(), -1);
    const auto heli = p->Rappel().heli;
    ASSERT_NE(heli, nullptr);
    EXPECT_EQ(Shadow(*heli)->GetDims(), (zarn::render::Dims{128, 64}));

    StepFrames(1);
    const int start = heli->leaveFrame.load();
    ASSERT_GT(start, 0);
    int shrinks = 0;
    for (int f = start + 1; f <= start + HeliDriftFrames; ++f) {
        StepFrames(1);
        if (f % 3 == 0) ++shrinks;
        ASSERT_EQ(Shadow(*heli)->GetDims(), (zarn::render::Dims{128 - shrinks, 64 - shrinks})) << "frame " << f;
        ASSERT_LE(heli->anim->HistoryLen(), 2u);
    }
    EXPECT_NEAR(heli->anim->GetX(), kX - 32 + 0.5 * shrinks, 1e-9);
    EXPECT_NEAR(heli->anim->GetY(), kY - 32 + 0.1 * shrinks, 1e-9);

    StepFrames(HeliFadeSteps);
    EXPECT_EQ(heli->fades.load(), HeliFadeSteps);
    EXPECT_EQ(heli->anim->HistoryLen(), 2u);
    const auto picture = std::dynamic_pointer_cast<zarn::render::Composite>(heli->anim->Current());
    ASSERT_NE(picture, nullptr);
    for (const auto& member : picture->Members()) {
        const auto img = member->GetRGBA();
        ASSERT_TRUE(img);
        for (int y = 0; y < img->Height(); ++y) {
            for (int x = 0; x < img->Width(); ++x) ASSERT_EQ(img->At(x, y).a, 0) << x << ", " << y;
        }
    }

    StepFrames(10);
    const std::size_t before = mallinfo2().uordblks;
    StepFrames(600);
    const std::size_t after = mallinfo2().uordblks;
    EXPECT_EQ(heli->fades.load(), HeliFadeSteps);
    EXPECT_EQ(heli->anim->HistoryLen(), 2u);
    // One kept copy of the faded picture a frame would be some 38 MB here.
    EXPECT_LT(after, before + (4u << 20)) << before << " -> " << after;
}

}  // namespace
}  // namespace characters::testing
