#pragma once

#include <memory>
#include <string>

#include "zarn/render/particle/base_particle.h"

namespace zarn::render::particle {

// The common ground of the colour, gradient and sprite kinds: a particle
// over a base record, whose position, layer and life are the record's. It
// draws with the generator of its source.
class WrappedParticle : public Particle {
public:
    explicit WrappedParticle(std::shared_ptr<BaseParticle> base);

    void Draw(RGBA& buffer) override { DrawOffset(buffer, 0, 0); }
    // DrawOffsetGen with the source's generator; nothing once the source is
    // gone.
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override;
    Dims GetDims() const override { return base_->GetDims(); }
    int GetLayer() const override { return base_->GetLayer(); }
    double GetX() const override { return base_->GetX(); }
    double GetY() const override { return base_->GetY(); }
    void SetLayer(int layer) override { base_->SetLayer(layer); }
    void SetPos(double x, double y) override { base_->SetPos(x, y); }
    void ShiftX(double d) override { base_->ShiftX(d); }
    void ShiftY(double d) override { base_->ShiftY(d); }
    std::string String() const override { return base_->String(); }
    void UnDraw() override { base_->UnDraw(); }
    physics::Vector Vec() const override { return base_->Vec(); }
    void SetVec(physics::Vector v) override { base_->SetVec(std::move(v)); }

    void Cycle(Generator&) override {}
    BaseParticle& GetBaseParticle() override { return *base_; }
    physics::Vector GetPos() const override { return base_->Vec(); }
    std::pair<double, double> Corner() const override { return base_->XY(); }

protected:
    const std::shared_ptr<BaseParticle> base_;
};

// Drawing the particle with the generator of its source, for kinds that do
// not derive from WrappedParticle.
void DrawWithSource(Particle& p, RGBA& buffer, double xOff, double yOff);

}  // namespace zarn::render::particle
