/*
 * Loads the firearm icons and the five upgrades into one static store, once, and serves them by
 * reference. InitFirearms runs the load under a once flag, then raises a flag that firearmsInit
 * reads. Until then every getter returns empty entries.
 */
#include "tools/firearms/icons.h"

#include <atomic>
#include <mutex>
#include <string>

#include "zarn/render/images.h"
#include "zarn/render/overlay.h"

namespace tools::firearms {

namespace {

// Everything the getters hand out. Load fills it in place, so references taken earlier see the
// loaded values.
struct Loaded {
    IconList ammo, lAmmo, spray, lSpray, upgradePickups;
    Icon background;
    std::array<std::shared_ptr<Upgrade>, UpgradeCount> upgrades;
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

// The once flag keeps concurrent InitFirearms calls from loading twice. The atomic flag is stored
// with release and read with acquire, so a caller that sees true also sees the loaded store.
std::once_flag initOnce;
std::atomic<bool> initDone{false};

// Icons keep the order of names, which sets the order the panels and pickups index by.
IconList LoadAll(const std::array<const char*, 5>& names) {
    IconList icons;
    for (std::size_t i = 0; i < names.size(); ++i) icons[i] = zarn::render::LoadSprite(names[i]);
    return icons;
}

std::shared_ptr<Upgrade> MakeUpgrade(double x, double y, const char* panel, UpgradeFn fn) {
    auto u = std::make_shared<Upgrade>();
    // Assigns only the Vector part, setting the offset that DrawUpgrades adds to the panel's
    // corner.
    static_cast<zarn::physics::Vector&>(*u) = zarn::physics::NewVector(x, y);
    // The panel picture is overlaid on the shared upgrade background as one renderable.
    u->R = zarn::render::OverlaySprites({zarn::render::LoadSprite("32x32\\upgrade_ui_background.png"),
                                         zarn::render::LoadSprite(panel)});
    u->fn = std::move(fn);
    return u;
}

void Load() {
    Loaded& s = State();
    s.ammo = LoadAll({"16x16\\bind_pickup.png", "16x16\\sleep_pickup.png", "16x16\\normal_pickup.png",
                      "16x16\\pierce_pickup.png", "16x16\\laser_pickup.png"});
    s.lAmmo = LoadAll({"64x64\\bind_ui.png", "64x64\\sleep_ui.png", "64x64\\normal_ui.png", "64x64\\pierce_ui.png",
                       "64x64\\laser_ui.png"});
    s.spray = LoadAll({"16x16\\oil_pickup.png", "16x16\\fire_pickup.png", "16x16\\extinguish_pickup.png",
                       "16x16\\sorvik_pickup.png", "16x16\\smoke_pickup.png"});
    s.lSpray = LoadAll({"64x64\\oil_ui.png", "64x64\\fire_ui.png", "64x64\\extinguish_ui.png",
                        "64x64\\sorvik_ui.png", "64x64\\smoke_ui.png"});
    s.upgradePickups = LoadAll({"16x16\\scope_pickup.png", "16x16\\stock_pickup.png", "16x16\\sorvik_magazine.png",
                                "16x16\\barrel_pickup.png", "16x16\\silencer_pickup.png"});
    // Each upgrade is built with the function that applies it to a weapon.
    s.upgrades[Scope] = MakeUpgrade(5, 5, "32x32\\scope_ui.png", AddScope);
    s.upgrades[Silencer] = MakeUpgrade(40, 5, "32x32\\silencer_ui.png", AddSilencer);
    s.upgrades[Stock] = MakeUpgrade(5, 40, "32x32\\stock_ui.png", AddStock);
    s.upgrades[Cylinder] = MakeUpgrade(20, 20, "32x32\\barrell_ui.png", EnhanceCylinder);
    s.upgrades[SorvikMagazine] = MakeUpgrade(40, 40, "32x32\\barrell_ui.png", AddSorvik);
    s.background = zarn::render::LoadSprite("64x64\\ammo_background.png");
}

}  // namespace

const IconList& ammoRenderables() { return State().ammo; }
const IconList& lAmmoRenderables() { return State().lAmmo; }
const IconList& sprayRenderables() { return State().spray; }
const IconList& lSprayRenderables() { return State().lSpray; }
const IconList& upgradePickupRenderables() { return State().upgradePickups; }
const Icon& bkgd() { return State().background; }
const std::array<std::shared_ptr<Upgrade>, UpgradeCount>& Upgrades() { return State().upgrades; }

bool firearmsInit() { return initDone.load(std::memory_order_acquire); }

void InitFirearms() {
    std::call_once(initOnce, [] {
        Load();
        initDone.store(true, std::memory_order_release);
    });
}

}  // namespace tools::firearms
