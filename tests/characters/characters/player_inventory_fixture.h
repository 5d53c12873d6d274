#pragma once

#include <algorithm>
#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/player.h"
#include "characters/player_control_fixture.h"
#include "class/game_fonts.h"
#include "tools/devices/make.h"
#include "tools/firearms/icons.h"
#include "tools/firearms/make.h"
#include "tools/grenades/make.h"
#include "zarn/event/bus.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/event/pending.h"
#include "zarn/mouse/mouse.h"
#include "zarn/render/counting_entry.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/font_cache.h"
#include "zarn/render/font_defaults.h"
#include "zarn/render/heap.h"
#include "zarn/state.h"

namespace characters::testing {

// A kitted player in mode "Normal" whose inventory screen is read where the
// game shows it: on the HUD heap (draw-stack entry ui::HudEntry), which here
// records every renderable added to it. The game's fonts are made from the
// bundle's font and the weapons' pictures loaded; clicks reach the screen's boxes through the mouse index as
// the input task routes them.
class PlayerInventoryTest : public PlayerControlTest {
protected:
    void SetUp() override {
        PlayerControlTest::SetUp();
        FreshStack();
        // The hold of the key outlives scenes, and so an earlier test.
        EndInventoryHold();
        zarn::render::ClearFontCache();
        // The bundle's font, found below the directory the process started
        // in: a test before this one may have left another working directory.
        zarn::render::SetFontDefaults(zarn::fileutil::Wd(), "assets", "font", "none", "white", "luxisr.ttf", 12, 72);
        tools::firearms::InitFirearms();
        const auto fonts = class_::InstallGameFonts();
        ASSERT_TRUE(fonts) << fonts.error().Message();
    }
    void TearDown() override {
        zarn::SetCurrentScene("");
        zarn::mouse::Init();
        zarn::render::ClearFontCache();
        PlayerControlTest::TearDown();
    }

    // The next case of a table on a scene, a HUD heap and a mouse index of
    // its own.
    void NextCase() {
        NextScene();
        FreshStack();
    }

    // A player at (64, 64) in the scene, holding night-vision goggles (on,
    // charge 500) and rations, a pistol (normal and bind rounds) and a
    // rifle, a sprayer and infra-red goggles among its spare items (slots 0
    // and 2), and the four grenades.
    std::shared_ptr<Player> Kitted(const std::string& scene) {
        zarn::SetCurrentScene(scene);
        auto p = MakePlayer();
        if (!p) return nullptr;
        p->EnterMode("Normal");
        p->SetPos(64, 64);
        auto goggles = tools::devices::NewNVGoggles();
        goggles.Ammo = 500;
        goggles.Active = true;
        p->SetDevice(0, goggles);
        p->SetDevice(1, tools::devices::NewRations());
        auto pistol = tools::firearms::NewPistol(*random_source);
        pistol.AmmoTypes = std::make_shared<std::map<class_::Label, bool>>(
            std::map<class_::Label, bool>{{class_::LabelNormal, true}, {class_::LabelBind, true}});
        pistol.AmmoType = class_::LabelNormal;
        p->SetFirearm(0, pistol);
        p->SetFirearm(1, tools::firearms::NewRifle(*random_source));
        p->SetPickup(0, tools::firearms::NewSpray(*random_source));
        p->SetPickup(2, tools::devices::NewIRGoggles());
        p->SetGrenade(0, tools::grenades::NewEMPGrenade());
        p->SetGrenade(1, tools::grenades::NewFlashGrenade());
        p->SetGrenade(2, tools::grenades::NewIncendiaryGrenade());
        p->SetGrenade(3, tools::grenades::NewSmokeGrenade());
        for (int slot = 1; slot < AmmoSlotCount; ++slot) p->SetAmmo(slot, 10 * slot);
        zarn::event::AwaitApplied();
        return p;
    }

    static void Raise(const std::string& name, std::any payload = {}) {
        zarn::event::Trigger(name, std::move(payload));
        zarn::event::AwaitIdle();
        zarn::event::AwaitApplied();
    }

    // A release of the button at the screen point, as the input task
    // delivers it: the latest mouse event first, then "MouseReleaseOn" on
    // every box under the pointer.
    static void Click(float x, float y, const std::string& button = "LeftMouse") {
        zarn::event::AwaitApplied();
        const zarn::mouse::Event e{x, y, button, "MouseRelease"};
        zarn::mouse::SetLastMouseEvent(e);
        zarn::mouse::Propagate("MouseReleaseOn", e);
        zarn::event::AwaitIdle();
        zarn::event::AwaitApplied();
    }

    // What the HUD heap shows now: each renderable added and not undrawn
    // since, once.
    std::vector<std::shared_ptr<zarn::render::Renderable>> Shown() const {
        std::vector<std::shared_ptr<zarn::render::Renderable>> out;
        std::set<const zarn::render::Renderable*> seen;
        for (const auto& r : hud->Added()) {
            if (r->GetLayer() == -1000 || !seen.insert(r.get()).second) continue;
            out.push_back(r);
        }
        return out;
    }

    // How many shown renderables sit at (x, y) with that size and layer.
    long ShownAt(double x, double y, int w, int h, int layer) const {
        const auto shown = Shown();
        return std::count_if(shown.begin(), shown.end(), [&](const auto& r) {
            const auto d = r->GetDims();
            return r->GetX() == x && r->GetY() == y && d.w == w && d.h == h && r->GetLayer() == layer;
        });
    }

    std::shared_ptr<zarn::render::testing::CountingEntry> hud;

private:
    void FreshStack() {
        hud = std::make_shared<zarn::render::testing::CountingEntry>();
        zarn::render::SetDrawStack({zarn::render::NewHeap(false), zarn::render::NewHeap(false), world, hud});
        zarn::mouse::Init();
    }
};

}  // namespace characters::testing
