#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "class/labels.h"
#include "tools/firearms/upgrade.h"
#include "tools/pickup.h"
#include "tools/tool.h"
#include "zarn/audio/channel.h"
#include "zarn/collision/ray.h"
#include "zarn/event/cid.h"
#include "zarn/physics/vector.h"
#include "zarn/render/rgba.h"
#include "zarn/rng/rng.h"

// Every weapon, the player's and the enemies': the knife, pistols, rifles
// and chemical sprayers are one record that differs in its numbers and in
// the function that fires it.
namespace tools::firearms {

using class_::Label;

// Fires f from the muzzle (x, y) at angle degrees for the shooter owner;
// answers what was hit (no space when nothing was).
using FireFn = std::function<zarn::collision::Point(Firearm& f, double x, double y, double angle,
                                                    zarn::event::CID owner, zarn::rng::Source& aim)>;

// A plain value: the inventory, the level generator and pickups copy it. The
// kind and upgrade maps, the upgrade list and the force cell are shared by
// the copies; the knife and the empty firearm have none of them.
struct Firearm : Tool, Pickup {
    FireFn fire;
    // The shooter's cooldown after a shot, in logic frames.
    int Delay = 0;
    // The shooter's firing animation before its facing: "stab", "pistol", "rifle".
    std::string Anim;
    // Sent with each hit, and handed to a spray.
    int Damage = 0;
    Label AmmoType = 0;
    // A kind is usable when present with true.
    std::shared_ptr<std::map<Label, bool>> AmmoTypes;
    // Guns: the jitter of a shot in degrees either way. Sprayers: the spray's spread.
    int Spread = 0;
    int AmmoPerShot = 0;
    // Sprayers only (how long a spray emits, in ms); a sprayer is known by it.
    int Range = 0;
    zarn::audio::WavChannel soundCh;
    int sounds = 0;
    // How far a shot is heard ("Noise").
    double Volume = 0;
    std::shared_ptr<std::map<int, bool>> Upgraded;
    // Copies of the upgrades applied, in order.
    std::shared_ptr<std::vector<Upgrade>> Upgrades;
    // The push of a shot: Damage + AmmoPerShot when made, never rewritten.
    zarn::physics::Cell force;

    // The fire function's answer; an empty point for the empty firearm.
    // aim is the shooter's own generator: a gun's jitter is drawn from it.
    zarn::collision::Point Fire(double x1, double y1, double angle, zarn::event::CID owner, zarn::rng::Source& aim);

    // 12 Damage - 0.1 (Spread + Delay + AmmoPerShot) + 0.1 Range + the kinds listed.
    double Rate() const;
    // The rarity, 0 to 1, that shines on a pickup and colours a panel.
    double ScaleRate() const;

    // Applies u once; a copy of u joins Upgrades when it took effect.
    bool AddUpgrade(const Upgrade& u);

    // Replace the usable kinds by totalCount kinds drawn from source with
    // the pistol, rifle or sprayer kind weights; the current kind stays.
    // More than five leaves none.
    void NewPistolAmmoUsage(int totalCount, zarn::rng::Source& source);
    void NewRifleAmmoUsage(int totalCount, zarn::rng::Source& source);
    void NewSprayAmmoUsage(int totalCount, zarn::rng::Source& source);

    bool IsNil() const override { return Tool::IsNil(); }

    // The inventory panels, on the HUD heap at (x, y) and the layer; fonts[0]
    // writes the name and the plain statistics, fonts[1] those an upgrade
    // raised.
    //
    // A spare weapon: its icon over a small box of its rarity colour.
    Rendering InactiveRender(double x, double y, int layer, const Fonts& fonts) const override;
    // The weapon in hand: the spare box grown into a panel with the kinds it
    // can fire (the others faded), its upgrades and its statistics.
    Rendering ActiveRender(double x, double y, int layer, const Fonts& fonts) const override;
    // As ActiveRender, with the icon and the usable kinds clickable: the
    // icon raises "PlayerDropFirearm" on a right click and
    // "PlayerSwapFirearm" on any other, a kind raises "PlayerSwapAmmo" with
    // that kind.
    Rendering BindRender(double x, double y, int layer, const Fonts& fonts) const;

    // True when the kind is one this weapon fires.
    bool Usable(Label kind) const;
};

// The colour of a weapon's panel for its rarity (ScaleRate): dark grey at 0
// up to gold at 1.
zarn::render::Color RarityColor(double rarity);

// The value of a weapon of these statistics and this many usable kinds,
// summed in the order Firearm::Rate sums it, so that a value computed from
// bare numbers and a weapon's own agree to the last bit.
double FirearmValue(int damage, int spread, int delay, int ammoPerShot, int range, double kinds);

// The empty firearm that fills emptied inventory slots.
const Firearm& NoFirearm();

}  // namespace tools::firearms
