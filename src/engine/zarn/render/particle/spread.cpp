/*
 * Produces the random jitter for particles: a uniform offset within a spread, and colours jittered
 * per 16-bit channel with rounding and clamping.
 */
#include "zarn/render/particle/spread.h"

#include <algorithm>

#include "zarn/alg/round.h"

namespace zarn::render::particle {

// With f = 10 and a draw of 0.25 the offset is -5.
double floatFromSpread(double f, rng::Source& random) { return random.Float64() * 2 * f - f; }

int roundFloat(double f) { return alg::RoundF64(f); }

std::uint32_t uint16Spread(std::uint32_t c, std::uint32_t s, rng::Source& random) {
    // Summed in 64 bits so a negative offset cannot wrap before the clamp; c = 65530, s = 20 can
    // reach 65545, which clamps to 65535.
    const std::int64_t moved = static_cast<std::int64_t>(c) + roundFloat(floatFromSpread(s, random));
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(moved, 0, 65535));
}

render::Color16 randColor(render::Color base, render::Color spread, rng::Source& random) {
    const render::Color16 b = base.Wide();
    const render::Color16 s = spread.Wide();
    // Separate statements: the channels draw in a fixed order.
    render::Color16 out;
    out.r = uint16Spread(b.r, s.r, random);
    out.g = uint16Spread(b.g, s.g, random);
    out.b = uint16Spread(b.b, s.b, random);
    out.a = uint16Spread(b.a, s.a, random);
    return out;
}

}  // namespace zarn::render::particle
