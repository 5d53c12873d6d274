#pragma once

#include <memory>

#include "zarn/collision/label.h"
#include "zarn/render/particle/generator.h"
#include "zarn/render/rgba.h"

// The plain bursts and clouds: colour particles that hit nothing. Each
// returns a new generator and starts nothing; callers start it on the world
// heap (ui::WorldEntry). Angles are particle angles: a game direction d is the
// particle angle d - 180 or d + 180.
namespace effects {

using GeneratorPtr = std::shared_ptr<zarn::render::particle::Generator>;

// A faint endless twinkle of colour c rising over (x, y).
GeneratorPtr Shine(double x, double y, zarn::render::Color c);
// Shine coloured from grey (rarity 0) to gold (rarity 1); the caller keeps
// the rarity within 0 and 1.
GeneratorPtr RarityShine(double x, double y, double rarity);
// Grey chips thrown around the particle angle, for a shot into a wall.
GeneratorPtr Debris(double x, double y, double angle);
// Red drops thrown around the particle angle, for a shot into flesh.
GeneratorPtr Blood(double x, double y, double angle);
// A short black blast in every direction.
GeneratorPtr Explosion(double x, double y);
// A thick grey cloud that lasts seven seconds.
GeneratorPtr Smoke(double x, double y);
// A cyan ring of large squares.
GeneratorPtr EMP(double x, double y);
// Endless yellow sparks that drift upward, for a damaged robot.
GeneratorPtr Sparks(double x, double y);
// A short rising marker over a character at (x, y) in the colour of the
// status; a label that names no status gives an invisible marker.
GeneratorPtr StatusParticle(double x, double y, zarn::collision::Label effectType);

}  // namespace effects
