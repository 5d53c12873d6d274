/*
 * Builds and updates the HUD for one player. InitUI makes every element and records the player.
 * After that, each handler swaps in new renderables under mutex_. Each charge bar is a fresh
 * colour box whose sign of width sets its direction: positive grows right from the left anchor,
 * negative grows left from the right one. leftDeviceIsOne_, flipped only by DeviceSwap, tells
 * which device slot each bar shows. radarActive_ is the shared flag that RadarTrigger, RadarDown
 * and its timer read and flip.
 */
#include "scenes/hud.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "class/registries.h"
#include "scenes/hud_widths.h"
#include "ui/draw.h"
#include "zarn/render/boxes.h"
#include "zarn/render/images.h"
#include "zarn/timing/timing.h"

namespace scenes {

namespace {

// Above the health frame (layer 1) and below whatever the kit redraws at
// ui::ElementLayer.
constexpr int BarLayer = 49999;
// This is the delay RadarDown waits before drawing the radar again.
constexpr auto RadarOutage = std::chrono::seconds(10);

std::shared_ptr<zarn::render::Renderable> box(int w, int h, zarn::render::Color c) {
    return zarn::render::NewColorBox(w, h, c);
}

// An element with no renderable is left as it is.
void undraw(const std::shared_ptr<ui::UI>& element) {
    if (auto r = element->GetRenderable()) r->UnDraw();
}

// A counter fixed at 0, for a weapon whose ammunition has no slot and for
// the empty grenade.
std::shared_ptr<const std::atomic<int>> zero() { return std::make_shared<std::atomic<int>>(0); }

}  // namespace

// A null player returns before anything is allocated. The HUD is built with new because its
// constructor is private, and std::make_shared could not call it.
std::shared_ptr<Hud> InitUI(std::shared_ptr<characters::Player> player) {
    if (!player) return nullptr;
    auto hud = std::shared_ptr<Hud>(new Hud());
    using L = HudLayout;
    const zarn::entities::Point& at = *player;
    hud->radar_ = effects::NewRadar(L::RadarSize, L::RadarSize, std::make_shared<effects::RadarPoints>(),
                                    effects::RadarPoint::Of(at));
    hud->radarUI_ = ui::NewUI({}, L::RadarX, L::RadarY, hud->radar_, 0);
    hud->nadeUI_ = ui::NewUI({}, L::NadeX, L::NadeY, player->GetGrenadeIcon(), 0);
    hud->deviceUI_ = ui::NewUI({}, L::DeviceX, L::DeviceY, box(32, 32, DevicePanelColor), 0);
    hud->weaponUI_ = ui::NewUI({}, L::WeaponX, L::WeaponY, player->GetFirearmIcon(), 0);
    // The health frame is on layer 1 and the other elements on layer 0.
    hud->healthUI_ = ui::NewUI({}, L::HealthX, L::HealthY, zarn::render::LoadSprite("128x16/health_bar.png"), 1);
    hud->healthFill_ = ui::NewUI({}, L::FillX, L::FillY,
                                 box(HealthFillWidth(player->Health()), L::FillHeight, HealthFillColor), 0);
    // The bars start with no renderable; setBar gives each one its first box.
    for (int bar = 0; bar < 2; ++bar) {
        hud->batteryFill_[static_cast<std::size_t>(bar)] =
            ui::NewUI({}, L::ChargeX[static_cast<std::size_t>(bar)], L::ChargeY, nullptr, 0);
    }
    hud->setBar(0, ChargeWidth(player->GetDevice(0).Ammo), ActiveChargeColor, 0);
    // The right bar shows slot 1 and gets a negative width. For example, a charge of 5000 gives
    // ceil(25.5) = 26, so the width is -26.
    hud->setBar(1, -ChargeWidth(player->GetDevice(1).Ammo), StartChargeColor, 0);
    hud->keycardUI_ = ui::NewUI({}, L::KeycardX, L::KeycardY, player->GetKeycardRenderable(), 0);
    // The player is moved in last because the lines above still read it.
    hud->player_ = std::move(player);
    return hud;
}

// Each call builds a new box rather than resizing the old one. The sign of width picks the
// direction the bar grows.
void Hud::setBar(int bar, int width, zarn::render::Color c, int layer) {
    auto r = box(width, HudLayout::ChargeHeight, c);
    batteryFill_[static_cast<std::size_t>(bar)]->SetRenderable(r);
    r->SetLayer(layer);
}

// A positive health swaps in a new fill at BarLayer; for example, 50 gives ceil(58.5) = 59 px. At
// 0 or below the current fill is only undrawn.
void Hud::PlayerHurt(int health) {
    std::lock_guard lock(mutex_);
    if (health <= 0) {
        undraw(healthFill_);
        return;
    }
    auto r = box(HealthFillWidth(health), HudLayout::FillHeight, HealthFillColor);
    healthFill_->SetRenderable(r);
    r->SetLayer(BarLayer);
}

void Hud::DeviceBatteryChange(int charge) {
    std::lock_guard lock(mutex_);
    // The active device is slot 0. It sits on bar 0 until a swap moves it to bar 1, where its
    // width turns negative.
    const int bar = leftDeviceIsOne_ ? 1 : 0;
    // An empty device gets a zero-width box at ui::ElementLayer instead of BarLayer.
    if (charge <= 0) {
        setBar(bar, 0, ActiveChargeColor, ui::ElementLayer);
        return;
    }
    const int w = ChargeWidth(charge);
    setBar(bar, leftDeviceIsOne_ ? -w : w, ActiveChargeColor, BarLayer);
}

void Hud::SubDeviceBatteryChange(int charge) {
    std::lock_guard lock(mutex_);
    // The second device always takes the bar the active one does not.
    const int bar = leftDeviceIsOne_ ? 0 : 1;
    if (charge <= 0) {
        setBar(bar, 0, SecondChargeColor, ui::ElementLayer);
        return;
    }
    const int w = ChargeWidth(charge);
    setBar(bar, leftDeviceIsOne_ ? w : -w, SecondChargeColor, BarLayer);
}

void Hud::DeviceSwap(const class_::DeviceSwapPayload& charges) {
    std::lock_guard lock(mutex_);
    leftDeviceIsOne_ = !leftDeviceIsOne_;
    // Slot 0 is the active device: after a swap it sits on the other bar.
    std::array<int, 2> onBar = charges;
    // For example, with charges {8000, 2000} and a swap that sets the flag, onBar becomes {2000,
    // 8000}. Bar 0 then gets 11 px in SecondChargeColor and bar 1 gets -41 px in
    // ActiveChargeColor.
    if (leftDeviceIsOne_) std::swap(onBar[0], onBar[1]);
    const int active = leftDeviceIsOne_ ? 1 : 0;
    for (int bar = 0; bar < 2; ++bar) {
        const int w = ChargeWidth(onBar[static_cast<std::size_t>(bar)]);
        setBar(bar, bar == 0 ? w : -w, bar == active ? ActiveChargeColor : SecondChargeColor, BarLayer);
    }
}

// The public entry takes the lock. inventoryUpdate is left unlocked so HideUI can call it while
// already holding the non-recursive mutex.
void Hud::InventoryUpdate(bool hideCounters) {
    std::lock_guard lock(mutex_);
    inventoryUpdate(hideCounters);
}

void Hud::inventoryUpdate(bool hideCounters) {
    // The old counters are undrawn and dropped before any new ones are made.
    for (const auto& text : uitexts_) undraw(text);
    uitexts_.clear();
    if (hideCounters) return;

    const auto font = class_::Font("game");
    const auto grenade = player_->GetGrenade(player_->CurGrenade());
    std::shared_ptr<const std::atomic<int>> grenades = zero();
    // A grenade with no ammunition counter shows a fixed 0.
    if (grenade.Ammo) grenades = grenade.Ammo;
    const int slot = characters::AmmoSlot(player_->GetFirearm(0).AmmoType);
    std::shared_ptr<const std::atomic<int>> rounds =
        slot < 0 ? zero() : std::shared_ptr<const std::atomic<int>>(player_->Ammos(), &(*player_->Ammos())[slot]);
    uitexts_.push_back(ui::NewIntText(font, std::move(grenades), HudLayout::NadeX, HudLayout::NadeY, 0));
    uitexts_.push_back(ui::NewIntText(font, std::move(rounds), HudLayout::WeaponX, HudLayout::WeaponY, 0));

    // The icons are refreshed only when the counters are shown; a hide returns early above.
    keycardUI_->SetRenderable(player_->GetKeycardRenderable());
    weaponUI_->SetRenderable(player_->GetFirearmIcon());
}

void Hud::HideUI(bool hide) {
    std::lock_guard lock(mutex_);
    // The health frame, its fill and the charge bars are not in this list, so they stay drawn.
    for (const auto& element : {radarUI_, keycardUI_, weaponUI_, deviceUI_, nadeUI_}) {
        if (hide) {
            undraw(element);
        } else {
            // The radar too, even while an outage keeps it switched off.
            element->Draw();
        }
    }
    inventoryUpdate(hide);
}

// The icon is attached and then undrawn, so it appears only once HideUI(false) draws the panel. A
// null icon is attached as it is.
void Hud::GrenadeUpdate(std::shared_ptr<zarn::render::Renderable> icon) {
    std::lock_guard lock(mutex_);
    nadeUI_->SetRenderable(icon);
    if (icon) icon->UnDraw();
}

void Hud::RadarTrigger() {
    std::lock_guard lock(mutex_);
    if (radarActive_) {
        undraw(radarUI_);
    } else {
        radarUI_->Draw();
    }
    radarActive_ = !radarActive_;
}

// The lock is released before scheduling because the timer callback takes the same lock itself.
void Hud::RadarDown() {
    {
        std::lock_guard lock(mutex_);
        if (radarActive_) {
            radarActive_ = false;
            undraw(radarUI_);
        }
    }
    // The weak pointer leaves a HUD destroyed before the outage ends untouched. A radar switched
    // on in the meantime is not drawn a second time.
    zarn::timing::GoAfter(RadarOutage, [weak = std::weak_ptr<Hud>(weak_from_this())] {
        auto hud = weak.lock();
        if (!hud) return;
        std::lock_guard lock(hud->mutex_);
        if (hud->radarActive_) return;
        hud->radarActive_ = true;
        hud->radarUI_->Draw();
    });
}

// Only the flag changes; nothing is drawn or undrawn here.
void Hud::SetRadarActive(bool active) {
    std::lock_guard lock(mutex_);
    radarActive_ = active;
}

bool Hud::RadarActive() const {
    std::lock_guard lock(mutex_);
    return radarActive_;
}

// The order matches PanelPlaces.
std::array<std::shared_ptr<ui::UI>, 4> Hud::Panels() const { return {keycardUI_, deviceUI_, weaponUI_, nadeUI_}; }

}  // namespace scenes
