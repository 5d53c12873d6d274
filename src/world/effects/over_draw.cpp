/*
 * Chooses a generator's layer function: either a constant level above the darkness that ignores
 * position, or the world's usual particle depth rule.
 */
#include "effects/over_draw.h"

#include "class/draw_particle.h"
#include "zarn/render/particle/options.h"

namespace effects {

namespace {
constexpr int kAboveDarkness = 49995;
}  // namespace

int overDrawLevel(const zarn::physics::Vector&) { return kAboveDarkness; }

void OverDrawTrigger(bool b, const std::shared_ptr<zarn::render::particle::Generator>& gen) {
    if (!gen) return;
    zarn::render::particle::Layer(b ? overDrawLevel : class_::DrawParticle)(*gen);
}

}  // namespace effects
