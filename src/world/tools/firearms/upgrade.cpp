/*
 * Applies each of the five firearm upgrades at most once. ApplyOnce looks up the upgrade's flag in
 * the firearm's Upgraded map, sets it, then runs the effect. Upgrade::Copy gives a weapon or a
 * finished level an upgrade with its own icon.
 */
#include "tools/firearms/upgrade.h"

#include "class/labels.h"
#include "tools/firearms/firearm.h"

namespace tools::firearms {

namespace {

// Marks the upgrade applied and applies it, unless it was applied before
// or the firearm takes no upgrades.
template <class Effect>
bool ApplyOnce(Firearm& f, UpgradeIndex index, Effect effect) {
    if (!f.Upgraded) return false;
    // A reference, so the write below marks the flag in the firearm's own map.
    bool& done = (*f.Upgraded)[index];
    if (done) return false;
    // Set before the effect runs, so the upgrade counts as applied even while its effect is under
    // way.
    done = true;
    effect(f);
    return true;
}

}  // namespace

Upgrade Upgrade::Copy() const {
    Upgrade u;
    // An invalid upgrade keeps the default offset.
    if (Valid()) static_cast<zarn::physics::Vector&>(u) = zarn::physics::Vector::Copy();
    // A copy of the icon, so the new upgrade never shares its picture.
    u.R = R ? R->Copy() : nullptr;
    u.fn = fn;
    return u;
}

bool AddScope(Firearm& f) {
    return ApplyOnce(f, Scope, [](Firearm& g) { g.Damage += 5; });
}

bool AddStock(Firearm& f) {
    return ApplyOnce(f, Stock, [](Firearm& g) { g.Spread /= 2; });
}

bool AddSorvik(Firearm& f) {
    return ApplyOnce(f, SorvikMagazine, [](Firearm& g) {
        // A firearm with no usable-kinds map gets an empty one first.
        if (!g.AmmoTypes) g.AmmoTypes = std::make_shared<std::map<class_::Label, bool>>();
        (*g.AmmoTypes)[class_::LabelSorvik] = true;
    });
}

bool EnhanceCylinder(Firearm& f) {
    return ApplyOnce(f, Cylinder, [](Firearm& g) { g.Delay /= 2; });
}

bool AddSilencer(Firearm& f) {
    return ApplyOnce(f, Silencer, [](Firearm& g) { g.Volume -= 1.5; });
}

}  // namespace tools::firearms
