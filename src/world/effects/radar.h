#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "zarn/physics/vector.h"
#include "zarn/render/composite.h"
#include "zarn/render/layered.h"
#include "zarn/render/rgba.h"

namespace effects {

// A live position to track: the two coordinate cells of what is tracked
// (offsets play no part), so the radar always reads where it is now. Two
// points are the same when they refer to the same two cells.
struct RadarPoint {
    zarn::physics::Cell X;
    zarn::physics::Cell Y;

    // The cells of v.
    static RadarPoint Of(const zarn::physics::Vector& v) { return RadarPoint{v.XCell(), v.YCell()}; }
    bool operator==(const RadarPoint&) const = default;
};

// The tracked points and their colours, shared between the radar and the
// game code that adds and removes tracked things. The game changes it from
// its tasks while the draw task reads it, so every access takes its lock.
// Points are drawn in the order they were first added.
class RadarPoints {
public:
    // Tracks p in colour c, or recolours it where it already is.
    void Set(const RadarPoint& p, zarn::render::Color c);
    // Stops tracking p; false when it was not tracked.
    bool Remove(const RadarPoint& p);
    std::size_t Size() const;
    // A copy of the entries in drawing order.
    std::vector<std::pair<RadarPoint, zarn::render::Color>> Entries() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<RadarPoint, zarn::render::Color>> entries_;
};

// The HUD minimap: w x h pixels, one pixel per 10 world pixels, centred on
// a live position (drawn yellow), with every tracked point in its colour
// and a yellow frame. Each draw shows the positions of that moment only.
class Radar final : public zarn::render::LayeredPoint {
public:
    Radar(int w, int h, std::shared_ptr<RadarPoints> points, RadarPoint center,
          std::shared_ptr<zarn::render::Composite> outline);

    // Moves the map and its frame.
    void SetPos(double x, double y) override;
    void Draw(zarn::render::RGBA& buffer) override { DrawOffset(buffer, 0, 0); }
    void DrawOffset(zarn::render::RGBA& buffer, double xOff, double yOff) override;
    zarn::render::Dims GetDims() const override { return zarn::render::Dims{width_, height_}; }
    // The map image; transparent between draws.
    std::optional<zarn::render::RGBA> GetRGBA() const;

    const std::shared_ptr<RadarPoints>& Points() const { return points_; }

private:
    const std::shared_ptr<RadarPoints> points_;
    const RadarPoint center_;
    const int width_;
    const int height_;
    const std::shared_ptr<zarn::render::Composite> outline_;
    mutable std::mutex imageMutex_;
    zarn::render::RGBA r_;
};

// A w x h radar at (0, 0), layer 0, over the shared points, centred on
// center's live position. Nothing when the size is not positive or center
// has no cells.
std::shared_ptr<Radar> NewRadar(int w, int h, std::shared_ptr<RadarPoints> points, RadarPoint center);

}  // namespace effects
