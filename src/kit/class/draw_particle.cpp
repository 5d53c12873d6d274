#include "class/draw_particle.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "zarn/render/pixelpos.h"

namespace class_ {

namespace {
constexpr int particleDepth = 48;
}  // namespace

int DrawParticle(const zarn::physics::Vector& v) {
    // A particle flung past the edge of the int range keeps the last layer
    // instead of wrapping to the bottom of the heap.
    const std::int64_t layer = std::int64_t{zarn::render::ToPixel(v.Y())} + particleDepth;
    return static_cast<int>(std::min<std::int64_t>(layer, std::numeric_limits<int>::max()));
}

}  // namespace class_
