/*
 * Gives the life fraction and the per-channel colour blend that colour and gradient particles use
 * when drawn.
 */
#include "zarn/render/particle/fade.h"

#include <algorithm>
#include <cstdint>

namespace zarn::render::particle {

namespace {

std::uint32_t Channel(double v) {
    // Written as !(v > 0), so NaN also maps to 0.
    if (!(v > 0)) return 0;
    if (v >= 65535) return 65535;
    return static_cast<std::uint32_t>(v);
}

}  // namespace

double LifeFraction(const BaseParticle& b) {
    // A zero total life counts as ratio 0, so the fraction is 1; life 15 of 60 gives 0.75.
    const double ratio = b.totalLife != 0 ? b.Life.load() / b.totalLife : 0;
    return 1 - (ratio >= 0 ? ratio : 0);
}

render::Color16 Mix(render::Color16 a, render::Color16 b, double t) {
    const auto mix = [t](std::uint32_t x, std::uint32_t y) { return Channel(x * (1 - t) + y * t); };
    return render::Color16{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace zarn::render::particle
