/*
 * Builds the shared chemical generator: the caller's options get the particle layer and circular
 * progress appended, feed a gradient generator, and that is wrapped in a collision generator
 * running the hit map.
 */
#include "effects/chemical.h"

#include <utility>

#include "effects/preset_options.h"
#include "zarn/render/boxes.h"
#include "zarn/render/particle/gradient.h"
#include "zarn/render/particle/kind_options.h"

namespace effects::presets {

GeneratorPtr Chemical(std::vector<zarn::render::particle::Option> options, zarn::render::particle::OnHitMap hits) {
    namespace particle = zarn::render::particle;
    options.push_back(ParticleLayer());
    options.push_back(particle::Progress(zarn::render::CircularProgress));
    return particle::NewCollisionGenerator(particle::NewGradientGenerator(options),
                                           {particle::HitMap(std::move(hits))});
}

}  // namespace effects::presets
