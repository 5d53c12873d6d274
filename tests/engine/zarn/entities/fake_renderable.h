/*
 * A renderable for entity tests that keeps only a position vector and an undrawn flag: drawing
 * does nothing, dimensions are one by one, the layer is zero, and String returns fake, which
 * entity text forms then embed.
 */
#pragma once

#include <atomic>
#include <string>

#include "zarn/physics/vector.h"
#include "zarn/render/renderable.h"

namespace zarn::entities::testing {

// Holds a position and remembers being undrawn; draws nothing.
class FakeRenderable : public render::Renderable {
public:
    void Draw(render::RGBA&) override {}
    void DrawOffset(render::RGBA&, double, double) override {}
    render::Dims GetDims() const override { return {1, 1}; }
    int GetLayer() const override { return 0; }
    double GetX() const override { return v_.X(); }
    double GetY() const override { return v_.Y(); }
    void SetLayer(int) override {}
    void SetPos(double x, double y) override { v_.SetPos(x, y); }
    // Shifts rebuild the vector through SetPos from its current coordinates.
    void ShiftX(double d) override { v_.SetPos(v_.X() + d, v_.Y()); }
    void ShiftY(double d) override { v_.SetPos(v_.X(), v_.Y() + d); }
    std::string String() const override { return "fake"; }
    void UnDraw() override { undrawn = true; }
    physics::Vector Vec() const override { return v_; }
    void SetVec(physics::Vector v) override { v_ = std::move(v); }

    std::atomic<bool> undrawn{false};

private:
    physics::Vector v_ = physics::NewVector(0, 0);
};

}  // namespace zarn::entities::testing
