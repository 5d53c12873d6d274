#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zarn/physics/vector.h"
#include "zarn/render/pixelpos.h"
#include "zarn/render/rgba.h"

// The two contracts every drawing thing speaks. A Renderable has a position
// (a physics::Vector whose cells it may share with an entity), a draw layer
// and a way to paint itself; a Modifiable can also be copied and re-imaged.
//
// Renderables are shared between the task that makes them and the draw task,
// so they are held by std::shared_ptr and their layer is atomic.
namespace zarn::render {

struct Dims {
    int w = 0;
    int h = 0;
    bool operator==(const Dims&) const = default;
};

// Where a renderable lies as culling sees it: its position truncated to
// whole pixels, and its size.
struct PixelBox {
    int x = 0;
    int y = 0;
    Dims dims;
    bool operator==(const PixelBox&) const = default;
};

class Renderable {
public:
    virtual ~Renderable() = default;

    // Following: vectors over a target's cells, as physics::Vector makes
    // them. The renderable itself is unchanged; to follow, store the result
    // with SetVec.
    template <physics::Attachable A, std::convertible_to<double>... Offsets>
    physics::Vector Attach(const A& a, Offsets... offsets) const {
        return Vec().Attach(a, offsets...);
    }
    template <physics::Attachable A>
    physics::Vector AttachX(const A& a, double offX) const {
        return Vec().AttachX(a, offX);
    }
    template <physics::Attachable A>
    physics::Vector AttachY(const A& a, double offY) const {
        return Vec().AttachY(a, offY);
    }
    physics::Vector Detach() const { return Vec().Detach(); }

    // Paints at the renderable's own position.
    virtual void Draw(RGBA& buffer) = 0;
    // Paints at its position plus the offset.
    virtual void DrawOffset(RGBA& buffer, double xOff, double yOff) = 0;
    virtual Dims GetDims() const = 0;
    // Position and size read together, as the draw task culls with them
    // once per tick; kinds that guard their position read it in one step.
    virtual PixelBox Box() const { return PixelBox{ToPixel(GetX()), ToPixel(GetY()), GetDims()}; }
    virtual int GetLayer() const = 0;
    // Positions including the vector's offsets.
    virtual double GetX() const = 0;
    virtual double GetY() const = 0;
    virtual void SetLayer(int layer) = 0;
    // Writes the shared cells, so whatever follows the same cells moves too.
    virtual void SetPos(double x, double y) = 0;
    virtual void ShiftX(double d) = 0;
    virtual void ShiftY(double d) = 0;
    virtual std::string String() const = 0;
    // Marks the renderable removed: every draw-stack entry drops it at its
    // next draw.
    virtual void UnDraw() = 0;
    virtual physics::Vector Vec() const = 0;
    // Replaces the position vector, e.g. with the result of Attach.
    virtual void SetVec(physics::Vector v) = 0;
};

std::ostream& operator<<(std::ostream& os, const Renderable& r);

// A function from an image to a new image; it never writes its input.
using Modification = std::function<RGBA(const RGBA&)>;

class Modifiable : public virtual Renderable {
public:
    // A new renderable at new cells holding the same position, sharing the
    // pixel memory of this one.
    virtual std::shared_ptr<Modifiable> Copy() const = 0;
    // The current image; nothing when there is none.
    virtual std::optional<RGBA> GetRGBA() const = 0;
    // Replaces the image by each modification's result in turn.
    virtual Modifiable& Modify(const std::vector<Modification>& mods) = 0;
};

}  // namespace zarn::render
