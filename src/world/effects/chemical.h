#pragma once

#include <vector>

#include "effects/bursts.h"
#include "zarn/render/particle/collision.h"

namespace effects::presets {

// The construction every spray and stream shares: a gradient generator
// with the options, drawn by the particle depth rule and blended by
// CircularProgress, wrapped so that its particles run the hit map.
GeneratorPtr Chemical(std::vector<zarn::render::particle::Option> options, zarn::render::particle::OnHitMap hits);

}  // namespace effects::presets
