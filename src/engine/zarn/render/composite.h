#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "zarn/render/layered.h"
#include "zarn/render/renderable.h"

// Several renderables drawn at offsets from one position, in list order:
// outlines, lock tints, a polygon's edges.
//
//   auto outline = NewComposite(0, 0);
//   outline->AppendOffset(edge, physics::NewVector(4, 0));
namespace zarn::render {

class Composite : public LayeredPoint, public Modifiable {
public:
    Composite(physics::Vector v, int layer, std::vector<std::shared_ptr<Modifiable>> rs = {});

    // Places r at the vector's position (its offset from the composite) and
    // appends it.
    void AppendOffset(std::shared_ptr<Modifiable> r, const physics::Vector& v);
    // Member i goes to vector i's position, for as many as both lists hold.
    void SetOffsets(const std::vector<physics::Vector>& vs);

    // Every member at the composite's position (plus the offset).
    void Draw(RGBA& buffer) override;
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override;
    // Marks the composite and every member removed.
    void UnDraw() override;
    // A composite has no image of its own.
    std::optional<RGBA> GetRGBA() const override { return std::nullopt; }

    // Shares this composite's cells, so the copy moves with it; every member
    // is copied.
    std::shared_ptr<Modifiable> Copy() const override;
    // Modify of every member.
    Composite& Modify(const std::vector<Modification>& mods) override;
    // "Composite{" then each member's String and a line break, then "}".
    std::string String() const override;

    std::vector<std::shared_ptr<Modifiable>> Members() const;

private:
    mutable std::mutex membersMutex_;
    std::vector<std::shared_ptr<Modifiable>> rs_;
};

std::shared_ptr<Composite> NewComposite(double x, double y, std::vector<std::shared_ptr<Modifiable>> rs = {});

}  // namespace zarn::render
