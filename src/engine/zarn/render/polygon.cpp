/*
 * Builds polygons from point lists. BoundingRect gives the real box of the points, and NewPolygon
 * checks the point count and the box's pixel area before making a blank sprite of that box at its
 * top-left corner. A Polygon keeps its box and points fixed and passes drawing and modification to
 * that sprite. GetOutline turns the points into edge lines.
 */
#include "zarn/render/polygon.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "zarn/render/line.h"
#include "zarn/render/pixelpos.h"

namespace zarn::render {

// ToPixel of the real span, so MinX 1.5 and MaxX 4.2 give a span of 2.7 and a width of 2.
int RealRect::W() const { return ToPixel(MaxX - MinX); }

int RealRect::H() const { return ToPixel(MaxY - MinY); }

RealRect BoundingRect(const std::vector<physics::Vector>& points) {
    constexpr double kMax = std::numeric_limits<double>::max();
    RealRect r{kMax, -kMax, kMax, -kMax};
    for (const auto& p : points) {
        const double x = p.X();
        const double y = p.Y();
        r.MinX = std::min(r.MinX, x);
        r.MaxX = std::max(r.MaxX, x);
        r.MinY = std::min(r.MinY, y);
        r.MaxY = std::max(r.MaxY, y);
    }
    return r;
}

Polygon::Polygon(std::shared_ptr<Sprite> sprite, RealRect rect, std::vector<physics::Vector> points)
    : sprite_(std::move(sprite)), rect_(rect), points_(std::move(points)) {}

std::shared_ptr<Composite> Polygon::GetOutline(Color c) const {
    auto outline = NewComposite(0, 0);
    for (std::size_t j = 0; j < points_.size(); ++j) {
        // Wrapping index 0 to the last point closes the shape without a separate step after the
        // loop.
        const auto& from = points_[j == 0 ? points_.size() - 1 : j - 1];
        const auto& to = points_[j];
        const double x1 = from.X(), y1 = from.Y(), x2 = to.X(), y2 = to.Y();
        outline->AppendOffset(NewLine(x1, y1, x2, y2, c), physics::NewVector(std::min(x1, x2), std::min(y1, y2)));
    }
    return outline;
}

std::shared_ptr<Modifiable> Polygon::Copy() const {
    // The box and points are taken over as they are; only the sprite goes through CopySprite.
    return std::make_shared<Polygon>(sprite_->CopySprite(), rect_, points_);
}

Polygon& Polygon::Modify(const std::vector<Modification>& mods) {
    sprite_->Modify(mods);
    return *this;
}

Result<std::shared_ptr<Polygon>> NewPolygon(std::vector<physics::Vector> points) {
    if (points.size() < 3) return std::unexpected(Error("Please give at least three points to NewPolygon calls"));
    const RealRect box = BoundingRect(points);
    // A blank picture of the box; points far apart would need more memory
    // than a radar frame ever should.
    constexpr long long kMaxPixels = 1LL << 26;
    // The product is formed in long long, so two large sides cannot overflow int before the check.
    // For example, 10000 by 10000 is 100,000,000, which is above 2^26 (67,108,864), so it is
    // refused.
    if (static_cast<long long>(box.W()) * box.H() > kMaxPixels) {
        return std::unexpected(Error("Polygon too large for an image"));
    }
    auto sprite = std::make_shared<Sprite>(physics::NewVector(box.MinX, box.MinY), 0, RGBA(box.W(), box.H()));
    return std::make_shared<Polygon>(std::move(sprite), box, std::move(points));
}

}  // namespace zarn::render
