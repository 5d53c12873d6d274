#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "characters/player_fixture.h"
#include "class/game_fonts.h"
#include "scenes/add_hud.h"
#include "support/passing_heap.h"
#include "tools/devices/make.h"
#include "tools/firearms/icons.h"
#include "tools/firearms/make.h"
#include "tools/grenades/make.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/layered.h"
#include "zarn/render/rgba.h"
#include "zarn/render/text.h"

namespace scenes::testing {

// The HUD heap, keeping a list of everything added to it so that tests can
// read what it holds as well as paint it.
class RecordingHeap : public zarn::testsupport::PassingHeap {
public:
    std::shared_ptr<zarn::render::Renderable> Add(std::shared_ptr<zarn::render::Renderable> r, int layer) override {
        {
            std::lock_guard lock(mutex_);
            added_.push_back(r);
        }
        return PassingHeap::Add(std::move(r), layer);
    }
    std::shared_ptr<zarn::render::Addable> Copy() const override { return std::make_shared<RecordingHeap>(); }
    std::string String() const override { return "RecordingHeap"; }

    // What is drawn now: added and not undrawn since (once each).
    std::vector<std::shared_ptr<zarn::render::Renderable>> Drawn() const {
        std::lock_guard lock(mutex_);
        std::vector<std::shared_ptr<zarn::render::Renderable>> out;
        for (const auto& r : added_) {
            if (r->GetLayer() != zarn::render::UndrawLayer && std::find(out.begin(), out.end(), r) == out.end()) {
                out.push_back(r);
            }
        }
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<zarn::render::Renderable>> added_;
};

// A kitted player alone on the bus with the HUD over it, drawn on a real
// HUD heap that the test paints when it wants to see the screen. Time and
// frames move only when the test moves them.
class HudTest : public characters::testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        tools::firearms::InitFirearms();
        (void)class_::InstallGameFonts();
        hudHeap = std::make_shared<RecordingHeap>();
        zarn::render::SetDrawStack({zarn::render::NewHeap(false), zarn::render::NewHeap(false), world, hudHeap});
        player = MakePlayer();
        ASSERT_NE(player, nullptr);
        player->SetFirearm(0, tools::firearms::NewPistol(*random_source));
        player->SetDevice(0, tools::devices::NewNVGoggles());
        player->SetDevice(1, tools::devices::NewRations());
        player->SetGrenade(0, tools::grenades::NewEMPGrenade());
    }
    void TearDown() override {
        if (unit.slides) {
            zarn::EndSceneEpoch();
            unit.slides->AwaitWaiting(0);
        }
        PlayerTest::TearDown();
    }

    void Add(HudScene scene) {
        unit = AddHud(player, scene);
        ASSERT_NE(unit.hud, nullptr);
        zarn::event::AwaitApplied();
    }

    // Raises the event for everyone and returns once its handlers are done.
    static void Raise(const std::string& name, std::any payload = {}) {
        zarn::event::Trigger(name, std::move(payload));
        zarn::event::AwaitIdle();
    }

    // The HUD heap as the draw task paints it, over black.
    zarn::render::RGBA Screen() {
        zarn::render::RGBA screen(640, 480);
        screen.Fill({0, 0, 0, 255});
        hudHeap->PreDraw();
        hudHeap->draw(screen, {0, 0}, 640, 480);
        return screen;
    }

    // Pixels of exactly colour c on row y, counted from x one way (+1
    // right, -1 left) until the first other colour.
    static int Run(const zarn::render::RGBA& screen, int x, int y, int step, zarn::render::Color c) {
        int n = 0;
        while (screen.At(x + n * step, y) == c) ++n;
        return n;
    }

    // The texts drawn on the HUD now, as they read.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& r : hudHeap->Drawn()) {
            if (auto t = std::dynamic_pointer_cast<zarn::render::Text>(r)) out.push_back(t->Current());
        }
        return out;
    }

    std::shared_ptr<RecordingHeap> hudHeap;
    std::shared_ptr<characters::Player> player;
    HudUnit unit;
};

}  // namespace scenes::testing
