#pragma once

#include <cstdint>

#include "class/draw_particle.h"
#include "floatrange/floatrange.h"
#include "intrange/intrange.h"
#include "zarn/render/particle/options.h"
#include "zarn/render/rgba.h"

// Shorthands that keep the presets' option lists as readable as their
// tables: a uniform real range, a constant, an inclusive size range.
namespace effects::presets {

inline floatrange::RangePtr Between(double a, double b) { return floatrange::NewLinear(a, b); }
inline floatrange::RangePtr Fixed(double v) { return floatrange::NewConstant(v); }
inline intrange::RangePtr Sizes(int a, int b) { return intrange::NewLinear(a, b); }
inline intrange::RangePtr Millis(int ms) { return intrange::NewConstant(ms); }

inline zarn::render::Color Rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return zarn::render::Color{r, g, b, a};
}
// No random spread.
inline constexpr zarn::render::Color Exact{};

// Every preset draws its particles by the world's depth rule for particles.
inline zarn::render::particle::Option ParticleLayer() { return zarn::render::particle::Layer(class_::DrawParticle); }

}  // namespace effects::presets
