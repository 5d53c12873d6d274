/*
 * RadarPoints keeps a locked list of tracked cells and their colours. Each draw, Radar copies that
 * list and places every point relative to the centre's current cells, at one pixel per kScale
 * world pixels. It then blits the image, draws the frame outline over it and replaces the image
 * with a blank one. NewRadar checks its arguments and builds the frame outline from a w x h
 * polygon.
 */
#include "effects/radar.h"

#include <algorithm>

#include "zarn/dlog/dlog.h"
#include "zarn/render/blit.h"
#include "zarn/render/pixelpos.h"
#include "zarn/render/polygon.h"

namespace effects {

namespace {

// World pixels per radar pixel.
constexpr double kScale = 10;
constexpr zarn::render::Color kFrameColor{255, 255, 0, 255};
// The middle pixel, where the tracked centre is.
constexpr zarn::render::Color centerColor{255, 255, 0, 255};

}  // namespace

void RadarPoints::Set(const RadarPoint& p, zarn::render::Color c) {
    std::lock_guard lock(mutex_);
    // This is a linear search by cell identity, so setting the same point twice recolours it
    // instead of adding a second entry.
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == p; });
    if (it != entries_.end()) {
        it->second = c;
    } else {
        entries_.emplace_back(p, c);
    }
}

bool RadarPoints::Remove(const RadarPoint& p) {
    std::lock_guard lock(mutex_);
    // erase_if returns how many entries it removed, so more than zero means p was tracked.
    return std::erase_if(entries_, [&](const auto& e) { return e.first == p; }) > 0;
}

std::size_t RadarPoints::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::vector<std::pair<RadarPoint, zarn::render::Color>> RadarPoints::Entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the radar can draw without holding this lock.
    return entries_;
}

Radar::Radar(int w, int h, std::shared_ptr<RadarPoints> points, RadarPoint center,
             std::shared_ptr<zarn::render::Composite> outline)
    : LayeredPoint(0, 0, 0),
      points_(std::move(points)),
      center_(std::move(center)),
      width_(w),
      height_(h),
      outline_(std::move(outline)),
      r_(w, h) {}

void Radar::SetPos(double x, double y) {
    LayeredPoint::SetPos(x, y);
    outline_->SetPos(x, y);
}

void Radar::DrawOffset(zarn::render::RGBA& buffer, double xOff, double yOff) {
    using zarn::render::ToPixel;
    // The centre is read once per draw, so every point of one draw is placed against the same
    // reference.
    const double cx = center_.X->load();
    const double cy = center_.Y->load();
    std::lock_guard lock(imageMutex_);
    for (const auto& [p, colour] : points_->Entries()) {
        if (!p.X || !p.Y) continue;
        // Example: with the centre at (1000, 1000), a point at (1050, 980) and a 64 x 64 map, x is
        // ToPixel(5) + 32 and y is ToPixel(-2) + 32, which is 30.
        r_.Set(ToPixel((p.X->load() - cx) / kScale) + width_ / 2, ToPixel((p.Y->load() - cy) / kScale) + height_ / 2,
               colour);
    }
    // The centre is set after the points, so it replaces any point landing on the middle pixel.
    r_.Set(width_ / 2, height_ / 2, centerColor);
    zarn::render::BlitDraw(buffer, r_, ToPixel(GetX() + xOff), ToPixel(GetY() + yOff));
    outline_->DrawOffset(buffer, xOff, yOff);
    // A new blank image, so the next draw starts with no points from this one.
    r_ = zarn::render::RGBA(width_, height_);
}

std::optional<zarn::render::RGBA> Radar::GetRGBA() const {
    std::lock_guard lock(imageMutex_);
    return r_;
}

std::shared_ptr<Radar> NewRadar(int w, int h, std::shared_ptr<RadarPoints> points, RadarPoint center) {
    if (w <= 0 || h <= 0 || !center.X || !center.Y) {
        zarn::dlog::Error("radar needs a positive size and a centre to follow");
        return nullptr;
    }
    // A null point set becomes an empty one, so Entries can always be called on it.
    if (!points) points = std::make_shared<RadarPoints>();
    using zarn::physics::NewVector;
    // The four corners of a w x h rectangle starting at (0, 0), outlined in kFrameColor below.
    auto frame = zarn::render::NewPolygon({NewVector(0, 0), NewVector(0, h), NewVector(w, h), NewVector(w, 0)});
    if (!frame) {
        zarn::dlog::Error("radar frame:", frame.error().Message());
        return nullptr;
    }
    return std::make_shared<Radar>(w, h, std::move(points), std::move(center), (*frame)->GetOutline(kFrameColor));
}

}  // namespace effects
