/*
 * Builds the four grenades from a table of traits. Make loads the icon and flight image, gives
 * each grenade a fresh counter of NewUses and a waiting sound channel, then has Land wrap the
 * bursts, volume, channel and aftermath into the landing effect. On landing the effect starts
 * every burst at the point, raises "Noise" for everyone, plays the sound, and then runs the
 * aftermath with the particle sources. The smoke aftermath adds a labelled space and ties its
 * removal to the end of the first source.
 */
#include "tools/grenades/make.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "class/labels.h"
#include "class/payloads.h"
#include "effects/bursts.h"
#include "effects/fragile_bursts.h"
#include "intrange/intrange.h"
#include "tools/sound.h"
#include "ui/draw.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"
#include "zarn/render/images.h"
#include "zarn/render/particle/source.h"

namespace tools::grenades {

namespace {

// The fixed pause given to every grenade's sound channel.
constexpr int kSoundPause = 30;
// Side of the square smoke space, centred on the landing point.
constexpr double kSmokeSize = 60;

using Burst = std::function<effects::GeneratorPtr(double, double)>;
using Sources = std::vector<std::shared_ptr<zarn::render::particle::Source>>;
// What a grenade adds after its bursts, noise and sound.
using Aftermath = std::function<void(const Sources&, double, double)>;

// A grenade's image and sound paths, its bursts, the volume its Noise carries, and an optional
// aftermath.
struct GrenadeTraits {
    const char* name;
    const char* icon;
    const char* image;
    const char* sound;
    // Started in this order.
    std::vector<Burst> bursts;
    double volume;
    Aftermath after;
};

// The closure holds its own bursts, channel and aftermath, so the effect outlives the traits it
// was built from.
GrenadeEffect Land(std::vector<Burst> bursts, double volume, zarn::audio::WavChannel sound, Aftermath after) {
    return [bursts = std::move(bursts), volume, sound = std::move(sound), after = std::move(after)](double x,
                                                                                                    double y) {
        Sources sources;
        // Sources are kept in burst order, so sources.front() belongs to the first burst.
        // SmokeSpace relies on this.
        for (const Burst& burst : bursts) sources.push_back(burst(x, y)->Generate(ui::WorldEntry));
        zarn::event::Trigger("Noise", class_::NoisePayload{x, y, volume});
        sound.Send(zarn::audio::PosSignal(0, x, y));
        // Only the smoke grenade has an aftermath; the others pass nullptr.
        if (after) after(sources, x, y);
    };
}

Grenade Make(GrenadeTraits s) {
    Grenade g;
    g.Name = s.name;
    g.Icon = zarn::render::LoadSprite(s.icon);
    g.Image = zarn::render::LoadSprite(s.image);
    g.Ammo = std::make_shared<std::atomic<int>>(NewUses);
    // true asks for a waiting channel rather than a dropping one.
    g.soundCh = GameChannel(true, intrange::NewConstant(kSoundPause), s.sound);
    // soundCh is set before this line, so the effect is built with the channel Make created.
    g.Effect = Land(std::move(s.bursts), s.volume, g.soundCh, std::move(s.after));
    return g;
}

// The cloud hides what is behind it for as long as it lives: its space
// leaves the tree when the smoke source ends.
void SmokeSpace(const Sources& sources, double x, double y) {
    // A landing at (100, 100) gives a space from 70 to 130 on both axes.
    const auto space = zarn::collision::NewLabeledSpace(x - kSmokeSize / 2, y - kSmokeSize / 2, kSmokeSize,
                                                        kSmokeSize, class_::LabelSmoke);
    zarn::collision::Add(space);
    if (sources.empty() || !sources.front()) return;
    // The end function holds the space, so the space stays alive until it is removed from the
    // tree.
    sources.front()->SetEndFunc([space] { zarn::collision::Remove(space); });
}

}  // namespace

Grenade NewSmokeGrenade() {
    // The 4 is the Noise volume. It is passed as a list with a single burst, so the smoke source
    // is the first one.
    return Make({"SmokeGrenade", "32x32\\smokebombui.png", "8x8\\smokeparticle.png", "Explosion_1.wav",
                 {effects::Smoke}, 4, SmokeSpace});
}

Grenade NewIncendiaryGrenade() {
    return Make({"IncendiaryGrenade", "32x32\\incendiaryui.png", "8x8\\incendiaryparticle.png", "Explosion_2.wav",
                 {effects::FireExplosion}, 5, nullptr});
}

Grenade NewFlashGrenade() {
    return Make({"FlashGrenade", "32x32\\flashui.png", "8x8\\flashparticle.png", "Explosion_3.wav",
                 {effects::Flash}, 3, nullptr});
}

Grenade NewEMPGrenade() {
    // The EMP burst starts before the electricity burst. Its sound file is the same as the flash
    // grenade's.
    return Make({"EMPGrenade", "32x32\\empui.png", "8x8\\empparticle.png", "Explosion_3.wav",
                 {effects::EMP, effects::Electricity}, 2, nullptr});
}

}  // namespace tools::grenades
