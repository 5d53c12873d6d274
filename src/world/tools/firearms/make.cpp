/*
 * Builds every weapon. The knife uses fixed numbers; pistols, rifles and sprayers start from a
 * template whose statistics and usable kinds are drawn from a source by their family's bounds and
 * weights. DrawFamily fixes the draw order, so one seed yields the same weapons. The ammo-usage
 * methods redraw only the usable kinds of an existing weapon.
 */
#include "tools/firearms/make.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "intrange/intrange.h"
#include "tools/firearms/ammo_kinds.h"
#include "tools/firearms/bounds.h"
#include "tools/firearms/fire.h"
#include "tools/sound.h"
#include "zarn/alg/choose.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/boxes.h"
#include "zarn/render/images.h"
#include "zarn/rng/rng.h"

namespace tools::firearms {

namespace {

using KindMap = std::map<Label, bool>;

struct Bounds {
    int min, max;
};

// min + a uniform integer below (max - min): max itself is never drawn.
int Draw(Bounds b, zarn::rng::Source& source) {
    // Example: bounds 5 to 10 give 5 plus a value below 5, so 5 to 9.
    return b.min + static_cast<int>(source.Intn(b.max - b.min));
}

// n distinct positions of the weight table; none when n is out of range.
std::vector<int> ChooseKinds(std::span<const double> weights, int n, zarn::rng::Source& source) {
    auto chosen = zarn::alg::WeightedChoose(weights, n, source);
    return chosen ? *chosen : std::vector<int>{};
}

std::shared_ptr<KindMap> KindsAt(const std::vector<int>& chosen, std::span<const Label, 5> kinds) {
    auto map = std::make_shared<KindMap>();
    // Positions index the kinds array, so position 2 marks kinds[2] usable. A repeated position
    // only writes true again.
    for (int i : chosen) (*map)[kinds[static_cast<std::size_t>(i)]] = true;
    return map;
}

// The number of kinds, then the kinds; the first chosen becomes current.
std::vector<int> DrawKinds(Firearm& f, std::span<const double> counts, std::span<const double> weights,
                           std::span<const Label, 5> kinds, zarn::rng::Source& source) {
    const std::vector<int> count = ChooseKinds(counts, 1, source);
    // The count table's chosen position plus one is the number of kinds: position 2 draws three
    // kinds. An empty answer draws one.
    const std::vector<int> chosen = ChooseKinds(weights, count.empty() ? 1 : count.front() + 1, source);
    f.AmmoTypes = KindsAt(chosen, kinds);
    // With no kinds chosen, AmmoType keeps its template value of 0 and the kind map stays empty.
    if (!chosen.empty()) f.AmmoType = kinds[static_cast<std::size_t>(chosen.front())];
    return chosen;
}

// What every random weapon starts from before its draws.
Firearm Template(std::string name, std::string anim, double volume, const std::string& icon, FireFn fire) {
    Firearm f;
    f.Name = std::move(name);
    f.Anim = std::move(anim);
    f.Volume = volume;
    // One sound, so each shot's sound index is 0.
    f.sounds = 1;
    f.Icon = zarn::render::LoadSprite(icon);
    f.fire = std::move(fire);
    // Fresh upgrade maps for each weapon; only copies of this weapon share them.
    f.Upgraded = std::make_shared<std::map<int, bool>>();
    f.Upgrades = std::make_shared<std::vector<Upgrade>>();
    return f;
}

std::string IndexList(const std::vector<int>& chosen) {
    std::string text = "[";
    // Example: {2, 0, 4} becomes "[2 0 4]".
    for (std::size_t i = 0; i < chosen.size(); ++i) text += (i ? " " : "") + std::to_string(chosen[i]);
    return text + "]";
}

// The bounds, kind weights and kinds of one family of random weapons.
struct Family {
    Bounds damage, delay, spread, ammoPerShot;
    // Only sprayers have a range. Pistols and rifles leave Range 0, which the panel reads as not a
    // sprayer.
    std::optional<Bounds> range;
    std::span<const double> counts, weights;
    std::span<const Label, 5> kinds;
};

// Pistols and rifles share the bullet kinds but differ in bounds and kind weights.
const Family kPistol{{minPistolDamage, maxPistolDamage},
                     {minPistolDelay, maxPistolDelay},
                     {minPistolSpread, maxPistolSpread},
                     {minPistolAmmoPerShot, maxPistolAmmoPerShot},
                     std::nullopt,
                     pistolAmmoTypeCounts,
                     pistolAmmoTypeWeights,
                     ammoTypes};
const Family kRifle{{minRifleDamage, maxRifleDamage},
                    {minRifleDelay, maxRifleDelay},
                    {minRifleSpread, maxRifleSpread},
                    {minRifleAmmoPerShot, maxRifleAmmoPerShot},
                    std::nullopt,
                    rifleAmmoTypeCounts,
                    rifleAmmoTypeWeights,
                    ammoTypes};
const Family kSpray{{minSprayDamage, maxSprayDamage},
                    {minSprayDelay, maxSprayDelay},
                    {minSpraySpread, maxSpraySpread},
                    {minSprayAmmoPerShot, maxSprayAmmoPerShot},
                    Bounds{minSprayRange, maxSprayRange},
                    sprayAmmoTypeCounts,
                    sprayAmmoTypeWeights,
                    sprayTypes};

// The statistics in the order the seed replays them (a sprayer's Range
// before its AmmoPerShot), the kinds, then the force cell.
std::vector<int> DrawFamily(Firearm& f, const Family& fam, zarn::rng::Source& source) {
    f.Damage = Draw(fam.damage, source);
    f.Delay = Draw(fam.delay, source);
    f.Spread = Draw(fam.spread, source);
    if (fam.range) f.Range = Draw(*fam.range, source);
    f.AmmoPerShot = Draw(fam.ammoPerShot, source);
    std::vector<int> chosen = DrawKinds(f, fam.counts, fam.weights, fam.kinds, source);
    // Set after the draws: Damage 10 and AmmoPerShot 2 give a push cell of 12.
    f.force = zarn::physics::NewCell(f.Damage + f.AmmoPerShot);
    return chosen;
}

}  // namespace

Firearm NewKnife() {
    // The knife never draws from a source. It has no upgrade maps, so AddUpgrade refuses it, and
    // its force cell of 0 pushes nothing.
    Firearm f;
    f.Name = "Knife";
    f.Anim = "stab";
    f.Delay = 25;
    f.AmmoType = class_::LabelKnife;
    f.sounds = 1;
    f.Icon = zarn::render::NewColorBox(32, 32, {255, 255, 100, 255});
    f.fire = Stab;
    f.soundCh = GameChannel(true, intrange::NewConstant(20), "Knife_1.wav");
    f.force = zarn::physics::NewCell(0);
    return f;
}

Firearm NewPistol(zarn::rng::Source& source) {
    Firearm f = Template("Pistol", "pistol", 3, "32x32/pistol_ui.png", GunFire);
    const std::vector<int> chosen = DrawFamily(f, kPistol, source);
    // Only the pistol logs its chosen kind positions.
    zarn::dlog::Info("Pistol ammo indices", IndexList(chosen));
    f.soundCh = GameChannel(false, intrange::NewLinear(40, 60), "Gunshot_2.wav");
    return f;
}

Firearm NewRifle(zarn::rng::Source& source) {
    Firearm f = Template("Rifle", "rifle", 4, "32x32/rifle_ui.png", GunFire);
    DrawFamily(f, kRifle, source);
    f.soundCh = GameChannel(false, intrange::NewLinear(40, 60), "Gunshot_1.wav");
    return f;
}

Firearm NewSpray(zarn::rng::Source& source) {
    Firearm f = Template("Spray", "rifle", 2, "32x32/sprayer_ui.png", SprayFire);
    DrawFamily(f, kSpray, source);
    f.soundCh = GameChannel(false, intrange::NewLinear(80, 100), "Wave_1.wav");
    return f;
}

Firearm NewSorvikSpray(zarn::rng::Source& source) {
    // Built through NewSpray, so the source advances exactly as for any sprayer. The drawn kinds
    // are then replaced by sorvik alone.
    Firearm f = NewSpray(source);
    f.AmmoTypes = std::make_shared<KindMap>(KindMap{{class_::LabelSorvik, true}});
    f.AmmoType = class_::LabelSorvik;
    return f;
}

void Firearm::NewPistolAmmoUsage(int totalCount, zarn::rng::Source& source) {
    // The current kind is left as it is, even when the new map leaves it out.
    AmmoTypes = KindsAt(ChooseKinds(pistolAmmoTypeWeights, totalCount, source), ammoTypes);
}

void Firearm::NewRifleAmmoUsage(int totalCount, zarn::rng::Source& source) {
    AmmoTypes = KindsAt(ChooseKinds(rifleAmmoTypeWeights, totalCount, source), ammoTypes);
}

void Firearm::NewSprayAmmoUsage(int totalCount, zarn::rng::Source& source) {
    // Sprayer redraws map positions into the spray kinds, not the bullets.
    AmmoTypes = KindsAt(ChooseKinds(sprayAmmoTypeWeights, totalCount, source), sprayTypes);
}

}  // namespace tools::firearms
