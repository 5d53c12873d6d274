/*
 * Fires a sprayer: the current kind's spray generator starts at the muzzle with the weapon's
 * spread, range and damage, then a sound plays.
 */
#include "tools/firearms/effect_maps.h"
#include "tools/firearms/fire.h"
#include "ui/draw.h"
#include "zarn/audio/channel.h"
#include "zarn/rng/rng.h"

namespace tools::firearms {

zarn::collision::Point SprayFire(Firearm& f, double x, double y, double angle, zarn::event::CID owner,
                                 zarn::rng::Source&) {
    // A kind without a spray still plays the sound, and the shot always reports no hit.
    if (const auto spray = sprayEffectMap().find(f.AmmoType); spray != sprayEffectMap().end()) {
        spray->second(x, y, angle, f.Spread, f.Range, f.Damage, owner)->Generate(ui::WorldEntry);
    }
    f.soundCh.Send(zarn::audio::PosSignal(static_cast<int>(zarn::rng::Intn(f.sounds)), x, y));
    return {};
}

}  // namespace tools::firearms
