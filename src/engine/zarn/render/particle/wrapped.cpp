/*
 * Forwards a particle's geometry, layer and life to its shared base record, and draws by looking
 * up the record's source and handing its generator to DrawOffsetGen.
 */
#include "zarn/render/particle/wrapped.h"

#include <utility>

#include "zarn/render/particle/source.h"

namespace zarn::render::particle {

WrappedParticle::WrappedParticle(std::shared_ptr<BaseParticle> base) : base_(std::move(base)) {}

void WrappedParticle::DrawOffset(RGBA& buffer, double xOff, double yOff) {
    DrawWithSource(*this, buffer, xOff, yOff);
}

void DrawWithSource(Particle& p, RGBA& buffer, double xOff, double yOff) {
    const std::shared_ptr<Source> src = p.GetBaseParticle().Src();
    // A source already gone draws nothing.
    if (!src) return;
    if (const std::shared_ptr<Generator> g = src->GetGenerator()) p.DrawOffsetGen(*g, buffer, xOff, yOff);
}

}  // namespace zarn::render::particle
