/*
 * Runs the engine with one scene, "hudLevel", whose entry builds a generated level, a kitted
 * player and a level HUD, then checks the drawn frame's pixels. StartHudLevel registers that scene
 * while the game is being prepared. Build then runs from the scene's entry and publishes the
 * player and HUD under mutex_; StartHudLevel and Unit read them under the same lock. The test
 * steps frames, advances the clock until the panels' wait has ended, and checks that the panels
 * sit at their off places while the bars stay drawn.
 */
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "characters/player.h"
#include "scenes/add_hud.h"
#include "scenes/hud_widths.h"
#include "support/level_actor.h"
#include "tools/devices/make.h"
#include "tools/firearms/make.h"
#include "tools/grenades/make.h"
#include "zarn/render/png_encode.h"
#include "zarn/run_random.h"
#include "zarn/scene.h"

namespace scenes {
namespace {

using namespace std::chrono_literals;

// A generated level with the player standing at its start point, its kit
// loaded, and the HUD added as a level adds it.
class HudGame : public zarn::testsupport::GameTest {
protected:
    void StartHudLevel() {
        StartGame({.firstScene = "hudLevel", .width = 640, .height = 480, .prepare = [this] {
                       // Set in the prepare step, before the scene is added, so the stack is
                       // already in place when the scene's entry runs Build.
                       zarn::render::SetDrawStack({std::make_shared<zarn::render::CompositeR>(0, 0),
                                                   std::make_shared<zarn::render::CompositeR>(0, 0),
                                                   zarn::render::NewHeap(false), zarn::render::NewHeap(true)});
                       // The entry ignores the previous scene's name and payload and just builds;
                       // the other two callbacks return true and an empty NextScene.
                       const auto added = zarn::AddScene(
                           "hudLevel", [this](const std::string&, const std::any&) { Build(); },
                           [] { return true; }, [] { return zarn::NextScene{}; });
                       ASSERT_TRUE(added) << added.error().Message();
                   }});
        // Build writes unit_ from the scene's entry, so it is read under the same lock; a null hud
        // here means the entry never completed Build.
        std::lock_guard lock(mutex_);
        ASSERT_NE(unit_.hud, nullptr) << "the scene added no HUD";
    }

    HudUnit Unit() const {
        std::lock_guard lock(mutex_);
        return unit_;
    }

private:
    // The offer and the level both draw on the scene's random source. The offer's size feeds
    // GetLevelInfo, so the level is generated from that same offer.
    void Build() {
        zarn::testsupport::PrepareLevelWorld();
        const auto random = zarn::SceneRandom();
        const auto offer = structure::GetLevelSelectInfo(3, 1, *random);
        ASSERT_TRUE(offer) << offer.error().Message();
        const auto info = structure::GetLevelInfo(3, 1, offer->size, 0, 0, *random);
        ASSERT_TRUE(info) << info.error().Message();
        auto made = characters::NewPlayer(random);
        ASSERT_TRUE(made) << made.error().Message();
        auto player = *made;
        player->SetPosition(structure::PlayerStartX.load(), structure::PlayerStartY.load());
        player->SetFirearm(0, tools::firearms::NewRifle(*random));
        player->SetAmmo(characters::AmmoSlot(player->GetFirearm(0).AmmoType), 45);
        player->SetDevice(0, tools::devices::NewNVGoggles());
        auto second = tools::devices::NewRations();
        // 4000 of 10000 charge gives ChargeWidth 21. The right bar grows leftwards from 375, so it
        // covers x 354..374, and the golden test checks that x 324..353 stays clear of it.
        second.Ammo = 4000;
        player->SetDevice(1, second);
        player->SetGrenade(0, tools::grenades::NewFlashGrenade());
        player->Keycard.store(2);
        player->SetHealth(83);
        // The level's enemies would add their points; two stand-ins do.
        auto unit = AddHud(player, HudScene::Level);
        // Each position is kept in enemies_, so it lives as long as the fixture; the red point is
        // the one the golden test looks for inside the radar's square.
        for (auto [dx, dy, c] : {std::tuple{120.0, -60.0, zarn::render::Color{255, 0, 0, 255}},
                                 std::tuple{-200.0, 150.0, zarn::render::Color{0, 160, 255, 255}}}) {
            enemies_.push_back(zarn::physics::NewVector(player->X() + dx, player->Y() + dy));
            unit.hud->Radar()->Points()->Set(effects::RadarPoint::Of(enemies_.back()), c);
        }
        // The player and HUD are published together, only after all setup, so readers see either
        // nothing or the whole result.
        std::lock_guard lock(mutex_);
        player_ = std::move(player);
        unit_ = std::move(unit);
    }

    mutable std::mutex mutex_;
    std::shared_ptr<characters::Player> player_;
    std::vector<zarn::physics::Vector> enemies_;
    HudUnit unit_;
};

// Scans the half-open rectangle [x0,x1)×[y0,y1) and stops at the first exact colour match; an
// empty rectangle gives false.
bool Has(const zarn::render::RGBA& frame, int x0, int y0, int x1, int y1, zarn::render::Color c) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (frame.At(x, y) == c) return true;
        }
    }
    return false;
}

// The HUD over a level: the frame is written for looking at, and its parts
// are where the layout puts them.
TEST_F(HudGame, GoldenFrameOfTheHudInALevel) {
    StartHudLevel();
    StepFrames(2);
    const auto frame = Frame();
    (void)SaveFrame("hud_level.png");
    // Full goggles charge gives 51 pixels, so the left bar runs x 269..319.
    EXPECT_TRUE(Has(frame, 269, 440, 320, 443, ActiveChargeColor)) << "the goggles' full bar";
    EXPECT_TRUE(Has(frame, 324, 440, 375, 443, StartChargeColor)) << "the rations' bar";
    EXPECT_FALSE(Has(frame, 324, 440, 354, 443, StartChargeColor)) << "40 % of the right bar only";
    EXPECT_TRUE(Has(frame, 516, 20, 616, 120, {255, 0, 0, 255})) << "an enemy point on the radar";

    // Five seconds in, the panels have left and the counters stay. Their
    // wait ends on a task of its own, which sends them away before the
    // frames that slide them are stepped.
    Advance(5s);
    // Unit returns a copy, so the check reads a stable HudUnit.
    const auto unit = Unit();
    ASSERT_NE(unit.slides, nullptr);
    // Returns once the slides' timed waits have all ended, so the panels were sent away before the
    // sliding frames are stepped.
    unit.slides->AwaitWaiting(0);
    StepFrames(50);
    const auto later = Frame();
    (void)SaveFrame("hud_level_panels_out.png");
    for (std::size_t i = 0; i < PanelPlaces.size(); ++i) {
        // Allowed one pixel off, as the level slide tests also allow.
        EXPECT_NEAR(unit.hud->Panels()[i]->X(), PanelPlaces[i].offX, 1) << i;
    }
    EXPECT_TRUE(Has(later, 269, 440, 320, 443, ActiveChargeColor));
}

}  // namespace
}  // namespace scenes
