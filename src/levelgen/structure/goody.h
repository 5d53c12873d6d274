#pragma once

#include <array>
#include <cstddef>

#include "brellix/env/f.h"
#include "tools/firearms/firearm.h"
#include "zarn/rng/rng.h"

// One item that the level's item chooser may lay out: a kind and its real
// parameters.
namespace structure {

// The item kinds of the chooser, by typ.
enum GoodyKind : int {
    GoodyRation = 0,
    GoodyAmmo = 1,
    GoodySpecialAmmo = 2,
    GoodyGrenade = 3,
    GoodyUpgrade = 4,
    GoodyPistol = 5,
    GoodyRifle = 6,
    GoodySprayer = 7,
};
inline constexpr int GoodyKinds = 8;
// Kinds below this one are not firearms.
inline constexpr int GoodyFirearmKinds = GoodyPistol;
// The fixed values of the kinds below the firearms; firearms compute theirs.
inline constexpr std::array<double, GoodyFirearmKinds> GoodyFixedValues{40, 15, 50, 10, 45};

// typ and the parameters. The parameters share their cells with every
// copy of the goody: a child made by crossover shares them with its parent,
// so a later parameter mutation of either changes both.
struct Goody {
    int typ = 0;
    brellix::env::F vars;

    // The bounds of each parameter: the kind's own, one pair of vectors for
    // every goody of the kind (so that copying a goody, which the chooser
    // does all the time, copies one vector handle, not three). Empty for an
    // unknown kind.
    const brellix::env::F& min() const;
    const brellix::env::F& max() const;

    // The fixed value of kinds 0 to 4; for firearms the value of the weapon
    // the parameters describe. 0 for an unknown kind.
    double Rate() const {
        // Inline for the fixed kinds: the chooser rates every goody of every
        // candidate in every generation.
        if (typ >= 0 && typ < GoodyFirearmKinds) return GoodyFixedValues[static_cast<std::size_t>(typ)];
        return FirearmRate();
    }
    // f with the goody's statistics: usable kinds 0 to (integer part of the
    // first parameter) - 1, which only count toward Rate, then damage,
    // delay, spread and ammunition per shot, volume 3, and the range when
    // there is a sixth parameter.
    tools::firearms::Firearm createFirearm(tools::firearms::Firearm f) const;
    // The same kind with fresh cells holding the same values.
    Goody Clone() const;

private:
    // Rate of a firearm kind; 0 for an unknown kind.
    double FirearmRate() const;
};

// A goody of a uniformly drawn kind with every parameter drawn uniformly
// between its bounds. Firearm bounds are the chooser's own: wider than the
// firearm makers' so that the value of a weapon can be tuned.
Goody NewGoody(zarn::rng::Source& source);

// A goody of the kind with the given parameters (for tests and tools); the
// parameters are not checked against the bounds.
Goody MakeGoody(int typ, const std::vector<double>& vars);

}  // namespace structure
