#pragma once

#include <memory>

#include "floatrange/floatrange.h"
#include "intrange/intrange.h"
#include "zarn/render/boxes.h"
#include "zarn/render/particle/collision.h"
#include "zarn/render/particle/generator.h"
#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"
#include "zarn/shape/shape.h"

// Options for one kind or another. Each works through a setter interface;
// given to a kind without it, the option is refused with an error and
// changes nothing.
namespace zarn::render::particle {

// Start colour and its random spread, then end colour and its spread
// (Colorable: colour and gradient generators).
Option Color(render::Color start, render::Color startRand, render::Color end, render::Color endRand);
// The second pair of a gradient (Colorable2).
Option Color2(render::Color start, render::Color startRand, render::Color end, render::Color endRand);
// Edge length in pixels (Sizeable).
Option Size(intrange::RangePtr size);
// Which pixels of the square are drawn (Shapeable). The stock shapes may be
// passed as they are; others are copied.
Option Shape(std::shared_ptr<const shape::Shape> s);
Option Shape(const shape::JustIn& s);
// The blend across a gradient particle (Progresses).
Option Progress(render::ProgressFunction fn);
// The picture of sprite particles (Sprited).
Option Sprite(std::shared_ptr<render::Sprite> s);
// The starting turn of each sprite particle, in degrees (Sprited).
Option SpriteRotation(floatrange::RangePtr r);
// Colliding particles only.
Option Fragile(bool fragile);
Option HitMap(OnHitMap hits);

}  // namespace zarn::render::particle
