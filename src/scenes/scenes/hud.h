#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "characters/player.h"
#include "class/payloads.h"
#include "effects/radar.h"
#include "ui/element.h"
#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

// The HUD over the hub and every level: the radar at the top right, the
// health bar with the two devices' charge bars at the bottom centre, the
// keycard and device panels on the left, the weapon and grenade panels on
// the right, and the live ammunition counters above the last two. It shows
// one player; the scene's global handlers (hud_bindings.h) keep it current.
//
//   auto hud = InitUI(player);           // the run's kit is in the player
//   hud->InventoryUpdate(false);          // the counters
//   placeEnemies(..., hud->Radar());      // enemies add their points
//
// Handlers run on several dispatch tasks at once (a device drains while the
// player swaps devices; an EMP outage ends on a timer): every operation
// below takes the HUD's one lock, so no two interleave.
namespace scenes {

// Where HUD elements are drawn: screen pixels, top-left corners (baselines
// for texts).
struct HudLayout {
    static constexpr double RadarX = 516, RadarY = 20;
    static constexpr int RadarSize = 100;
    static constexpr double HealthX = 256, HealthY = 439;
    static constexpr double FillX = 260, FillY = 445;
    static constexpr int FillHeight = 8;
    // The left bar grows rightwards from x 269, the right one leftwards from
    // x 375: 322 -/+ 53.
    static constexpr std::array<double, 2> ChargeX{269, 375};
    static constexpr double ChargeY = 440;
    static constexpr int ChargeHeight = 3;
    static constexpr double KeycardX = 20, KeycardY = 339;
    static constexpr double DeviceX = 20, DeviceY = 439;
    static constexpr double WeaponX = 591, WeaponY = 389;
    static constexpr double NadeX = 591, NadeY = 439;
};

// Colours of the HUD (premultiplied).
inline constexpr zarn::render::Color HealthFillColor{200, 0, 0, 200};
inline constexpr zarn::render::Color ActiveChargeColor{248, 224, 0, 255};
inline constexpr zarn::render::Color SecondChargeColor{248, 158, 10, 255};
// The right bar until its first update.
inline constexpr zarn::render::Color StartChargeColor{248, 148, 0, 255};
inline constexpr zarn::render::Color DevicePanelColor{0, 200, 0, 255};

class Hud : public std::enable_shared_from_this<Hud> {
public:

    // The minimap, for enemy placement to add its points to.
    std::shared_ptr<effects::Radar> Radar() const { return radar_; }

    // "PlayerHurt": the fill for the health; none at 0 or below.
    void PlayerHurt(int health);
    // "DeviceBatteryChange": the active device's bar.
    void DeviceBatteryChange(int charge);
    // "SubDeviceBatteryChange": the second device's bar.
    void SubDeviceBatteryChange(int charge);
    // "DeviceSwap": the charges of device slots 0 and 1 after a swap or a
    // drop. Each device keeps its bar; the active colour changes bars.
    void DeviceSwap(const class_::DeviceSwapPayload& charges);
    // The counters anew (gone when hideCounters), and with them the keycard
    // and weapon icons.
    void InventoryUpdate(bool hideCounters);
    // "HideUI": while the inventory screen is open the radar and the four
    // panels are undrawn and the counters gone; the bars stay.
    void HideUI(bool hide);
    // "GrenadeUpdate": the grenade panel takes icon, seen once the HUD
    // shows again.
    void GrenadeUpdate(std::shared_ptr<zarn::render::Renderable> icon);
    // "RadarTrigger": the radar off, or on again.
    void RadarTrigger();
    // "RadarDown": the radar off for 10 s of engine time, counted from this
    // outage; a scene end first leaves it off.
    void RadarDown();
    void SetRadarActive(bool active);
    bool RadarActive() const;

    // The four panels that slide, in the order keycard, device, weapon,
    // grenade.
    std::array<std::shared_ptr<ui::UI>, 4> Panels() const;

private:
    friend std::shared_ptr<Hud> InitUI(std::shared_ptr<characters::Player> player);
    Hud() = default;
    void setBar(int bar, int width, zarn::render::Color c, int layer);
    void inventoryUpdate(bool hideCounters);

    std::shared_ptr<characters::Player> player_;
    std::shared_ptr<effects::Radar> radar_;
    std::shared_ptr<ui::UI> radarUI_, healthUI_, healthFill_, keycardUI_, deviceUI_, weaponUI_, nadeUI_;
    std::array<std::shared_ptr<ui::UI>, 2> batteryFill_;

    mutable std::mutex mutex_;
    // The grenade counter, then the weapon counter, while shown.
    std::vector<std::shared_ptr<ui::UI>> uitexts_;
    // The left bar shows device slot 1 (and the right bar slot 0).
    bool leftDeviceIsOne_ = false;
    bool radarActive_ = false;
};

// The elements for player, drawn on the HUD heap: radar, grenade, device
// and weapon panels, health frame and fill, both charge bars and the
// keycard panel, with the left bar on device slot 0. The counters come with
// the first InventoryUpdate. Nothing without a player.
std::shared_ptr<Hud> InitUI(std::shared_ptr<characters::Player> player);

}  // namespace scenes
