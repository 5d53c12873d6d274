#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zarn/physics/vector.h"
#include "zarn/render/composite.h"
#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"
#include "zarn/zarnerr/zarnerr.h"

// A closed polygon: its points, their bounding box, and a blank sprite over
// that box. Its outline is a composite of one line per edge; the radar draws
// its frame this way.
namespace zarn::render {

// A box with real corners (the pixel Rect is whole and half-open).
struct RealRect {
    double MinX = 0;
    double MaxX = 0;
    double MinY = 0;
    double MaxY = 0;

    // Whole-number width and height, truncated.
    int W() const;
    int H() const;
    bool operator==(const RealRect&) const = default;
};

// The box over the points' positions (offsets included). With no points
// the minima stay at the largest real and the maxima at its negative.
RealRect BoundingRect(const std::vector<physics::Vector>& points);

class Polygon : public Modifiable {
public:
    Polygon(std::shared_ptr<Sprite> sprite, RealRect rect, std::vector<physics::Vector> points);

    const RealRect& Rect() const { return rect_; }
    const std::vector<physics::Vector>& Points() const { return points_; }
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }

    // One NewLine per edge in colour c, in a composite at (0, 0): for each
    // point in order the edge from the one before it (the last point before
    // the first), placed at the edge's top-left corner. The closing edge
    // comes first.
    std::shared_ptr<Composite> GetOutline(Color c) const;

    // The rest is the sprite's.
    void Draw(RGBA& buffer) override { sprite_->Draw(buffer); }
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override { sprite_->DrawOffset(buffer, xOff, yOff); }
    Dims GetDims() const override { return sprite_->GetDims(); }
    int GetLayer() const override { return sprite_->GetLayer(); }
    double GetX() const override { return sprite_->GetX(); }
    double GetY() const override { return sprite_->GetY(); }
    void SetLayer(int layer) override { sprite_->SetLayer(layer); }
    void SetPos(double x, double y) override { sprite_->SetPos(x, y); }
    void ShiftX(double d) override { sprite_->ShiftX(d); }
    void ShiftY(double d) override { sprite_->ShiftY(d); }
    std::string String() const override { return sprite_->String(); }
    void UnDraw() override { sprite_->UnDraw(); }
    physics::Vector Vec() const override { return sprite_->Vec(); }
    void SetVec(physics::Vector v) override { sprite_->SetVec(std::move(v)); }
    std::optional<RGBA> GetRGBA() const override { return sprite_->GetRGBA(); }
    // A copy over a copy of the sprite, with the same box and points.
    std::shared_ptr<Modifiable> Copy() const override;
    Polygon& Modify(const std::vector<Modification>& mods) override;

private:
    const std::shared_ptr<Sprite> sprite_;
    const RealRect rect_;
    const std::vector<physics::Vector> points_;
};

// A polygon over at least three points ("Please give at least three points
// to NewPolygon calls" otherwise), its blank sprite at the box's top-left
// corner, layer 0. A box too large for an image is an error too.
Result<std::shared_ptr<Polygon>> NewPolygon(std::vector<physics::Vector> points);

}  // namespace zarn::render
