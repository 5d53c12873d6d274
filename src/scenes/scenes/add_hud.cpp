#include "scenes/add_hud.h"

#include <any>
#include <chrono>
#include <string>
#include <utility>

#include "zarn/event/bus.h"
#include "zarn/event/payload.h"
#include "zarn/timing/timing.h"

namespace scenes {

namespace {

constexpr auto LevelStartShown = std::chrono::seconds(5);

// Binds a global handler that runs body on the HUD part while the scene
// holds it, and stays bound.
template <class Part, class Body>
void bindTo(const std::shared_ptr<Part>& part, const std::string& event, Body body) {
    zarn::event::GlobalBind(
        [weak = std::weak_ptr<Part>(part), body = std::move(body)](zarn::event::CID, const std::any& payload) {
            if (auto p = weak.lock()) body(*p, payload);
            return zarn::event::KeepBinding;
        },
        event);
}

// Handlers of an integer payload.
template <class Part>
void bindInt(const std::shared_ptr<Part>& part, const std::string& event, void (Part::*fn)(int)) {
    bindTo(part, event, [fn](Part& p, const std::any& payload) {
        if (const int* v = zarn::event::Payload<int>(payload)) (p.*fn)(*v);
    });
}

// The new grenade's icon, as the inventory screen hands it over.
std::shared_ptr<zarn::render::Renderable> iconOf(const std::any& payload) {
    if (const auto* m = std::any_cast<std::shared_ptr<zarn::render::Modifiable>>(&payload)) return *m;
    const auto* r = zarn::event::Payload<std::shared_ptr<zarn::render::Renderable>>(payload);
    return r ? *r : nullptr;
}

}  // namespace

HudUnit AddHud(std::shared_ptr<characters::Player> player, HudScene scene) {
    HudUnit unit;
    unit.hud = InitUI(std::move(player));
    if (!unit.hud) return {};
    unit.slides = HudSlides::Make(unit.hud);
    unit.hud->InventoryUpdate(false);
    const auto& hud = unit.hud;
    const auto& slides = unit.slides;

    const bool level = scene == HudScene::Level;
    if (level) bindInt(hud, "PlayerHurt", &Hud::PlayerHurt);
    bindInt(hud, "DeviceBatteryChange", &Hud::DeviceBatteryChange);
    bindInt(hud, "SubDeviceBatteryChange", &Hud::SubDeviceBatteryChange);
    bindTo(hud, "DeviceSwap", [](Hud& h, const std::any& payload) {
        if (const auto* c = zarn::event::Payload<class_::DeviceSwapPayload>(payload)) h.DeviceSwap(*c);
    });
    bindTo(hud, "GrenadeUpdate", [](Hud& h, const std::any& payload) {
        if (auto icon = iconOf(payload)) h.GrenadeUpdate(std::move(icon));
    });
    bindTo(hud, "HideUI", [](Hud& h, const std::any& payload) {
        if (const bool* hide = zarn::event::Payload<bool>(payload)) h.HideUI(*hide);
    });
    // Raised by nothing in the game; bound so that a producer can hide the
    // counters (true) or show the kit anew (none or false).
    bindTo(hud, "EquipmentChange", [](Hud& h, const std::any& payload) {
        const bool* hide = payload.has_value() ? zarn::event::Payload<bool>(payload) : nullptr;
        h.InventoryUpdate(hide && *hide);
    });
    hud->SetRadarActive(true);
    bindTo(hud, "RadarTrigger", [](Hud& h, const std::any&) { h.RadarTrigger(); });
    if (level) bindTo(hud, "RadarDown", [](Hud& h, const std::any&) { h.RadarDown(); });

    bindInt(slides, "ItemUpdate", &HudSlides::ItemUpdate);
    if (level) {
        bindTo(slides, "InventoryHeld", [](HudSlides& s, const std::any&) { s.SlideInUI(); });
        bindTo(slides, "InventoryReleased", [](HudSlides& s, const std::any&) { s.SlideAwayUI(); });
        // The panels open the level in view, then leave.
        slides->SlideInUI();
        zarn::timing::GoAfter(LevelStartShown, [weak = std::weak_ptr<HudSlides>(slides)] {
            if (auto s = weak.lock()) s->SlideAwayUI();
        });
    }
    return unit;
}

}  // namespace scenes
