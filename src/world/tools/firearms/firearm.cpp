/*
 * Firing goes through the stored fire function, value and rarity come from the statistics, and
 * AddUpgrade applies an upgrade through its own function. One shared empty firearm fills emptied
 * slots.
 */
#include "tools/firearms/firearm.h"

#include <algorithm>

#include "zarn/render/empty.h"

namespace tools::firearms {

namespace {
constexpr double kRifleScale = 98;
constexpr double kPistolScale = 197;
constexpr double kOtherScale = 84;
}  // namespace

zarn::collision::Point Firearm::Fire(double x1, double y1, double angle, zarn::event::CID owner,
                                     zarn::rng::Source& aim) {
    if (!fire) return {};
    return fire(*this, x1, y1, angle, owner, aim);
}

double FirearmValue(int damage, int spread, int delay, int ammoPerShot, int range, double kinds) {
    double r = 12.0 * damage;
    r -= 0.1 * spread;
    r -= 0.1 * delay;
    r -= 0.1 * ammoPerShot;
    r += 0.1 * range;
    r += kinds;
    return r;
}

double Firearm::Rate() const {
    return FirearmValue(Damage, Spread, Delay, AmmoPerShot, Range,
                        AmmoTypes ? static_cast<double>(AmmoTypes->size()) : 0.0);
}

double Firearm::ScaleRate() const {
    // Example: Damage 10, Spread 5, Delay 20, AmmoPerShot 2 and two kinds listed rate 119.3. A
    // pistol scales that to about 0.61, while a rifle's 1.22 clamps to 1.
    const double scale = Name == "Rifle" ? kRifleScale : Name == "Pistol" ? kPistolScale : kOtherScale;
    return std::clamp(Rate() / scale, 0.0, 1.0);
}

bool Firearm::AddUpgrade(const Upgrade& u) {
    // The knife and the empty firearm lack the upgrade maps, so they refuse every upgrade. The
    // copy is kept only when fn returns true.
    if (!Upgraded || !Upgrades || !u.fn || !u.fn(*this)) return false;
    Upgrades->push_back(u.Copy());
    return true;
}

const Firearm& NoFirearm() {
    static const Firearm empty = [] {
        Firearm f;
        f.Icon = zarn::render::EmptyRenderable();
        return f;
    }();
    return empty;
}

}  // namespace tools::firearms
