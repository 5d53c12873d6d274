#pragma once

#include <functional>
#include <map>
#include <memory>

#include "zarn/render/particle/generator.h"

// The endless chemical streams of emitter cells, by the identifier of their
// liquid.
namespace tile {

using GeneratorPtr = std::shared_ptr<zarn::render::particle::Generator>;
using ParticleFunc = std::function<GeneratorPtr(double x, double y, double angle)>;

// 13 water, 14 oil, 15 sorvik, 16 fire: each the stream preset from the
// cell at (x, y) toward angle, with no spread.
const std::map<int, ParticleFunc>& particleFuncMap();

// The stream of emitter id; none for an identifier without one.
GeneratorPtr ParseParticleGen(int id, double x, double y, double angle);

}  // namespace tile
