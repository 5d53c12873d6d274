#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "tools/pickup.h"
#include "tools/tool.h"
#include "zarn/audio/channel.h"
#include "zarn/render/font.h"
#include "zarn/render/renderable.h"

// The four throwables. A grenade flies as a small picture (the thrown
// object of the effects package) and, where its flight ends, its effect
// starts a burst, raises a level-wide "Noise" and plays its explosion.
namespace tools::grenades {

// Run where the grenade lands, x and y in world pixels.
using GrenadeEffect = std::function<void(double x, double y)>;

// Uses of a new grenade, and what a grenade pickup adds.
inline constexpr int NewUses = 2;

// A plain value. Its uses are one counter that copies share, so the HUD can
// show the count of the grenade in hand live while the player throws it.
struct Grenade : Tool {
    // Uses left; none for the empty grenade.
    std::shared_ptr<std::atomic<int>> Ammo;
    GrenadeEffect Effect;
    // 8 x 8, drawn while the grenade flies; the thrower hands a copy of it
    // to the thrown object.
    std::shared_ptr<zarn::render::Modifiable> Image;
    // Plays the explosion; a landing waits until it is free.
    zarn::audio::WavChannel soundCh;

    // The uses left; 0 for the empty grenade.
    int Uses() const;
    // Takes one use; false, and nothing taken, when none is left.
    bool TakeOne();
    // Adds uses (a grenade pickup gives NewUses).
    void AddUses(int n);

    // The inventory box: the grenade's own icon in a 32 x 32 box at (x, y)
    // on layer 0, and beneath it the uses left in the font at
    // (x + 13, y + 42) on the layer. The caller binds the box to choose the
    // grenade.
    Rendering InactiveRender(const std::shared_ptr<zarn::render::Font>& font, double x, double y, int layer) const;
};

}  // namespace tools::grenades
