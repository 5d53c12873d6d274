#pragma once

#include <any>
#include <memory>

#include "zarn/entities/solid.h"
#include "zarn/render/particle/source.h"
#include "zarn/render/renderable.h"

namespace effects {

// A collectable lying in the level (not the tools' Pickup contract): a
// 16 x 16 LabelPickup box that the player collects by touching it, usually
// with a shine rising from its centre in the colour of its rarity.
class Pickup final : public zarn::entities::Solid {
public:
    // Stops the shine, when there is one, and removes the pickup from the
    // screen, the collision tree, the bus and the entity table.
    void Destroy();

    // The shine's source; nothing for a pickup made without one.
    const std::shared_ptr<zarn::render::particle::Source>& Shine() const { return effect_; }

    // The kind code the player reads when it collects the pickup.
    int Bonus = 0;
    // What the kind needs (a firearm, an upgrade); set by the caller after
    // NewPickup, before anyone can collect it.
    std::any Payload;

private:
    friend std::shared_ptr<Pickup> NewPickup(double, double, int, double, std::shared_ptr<zarn::render::Renderable>);

    std::shared_ptr<zarn::render::particle::Source> effect_;
};

// Rarity exactly -1 means no shine; otherwise the caller keeps it within 0
// and 1. The renderable is drawn on the world heap at int(y) + 32.
std::shared_ptr<Pickup> NewPickup(double x, double y, int bonus, double rarity,
                                  std::shared_ptr<zarn::render::Renderable> r);

}  // namespace effects
