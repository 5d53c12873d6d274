/*
 * Scrolls member renderables across a fixed-size sprite picture and wraps them around. Each draw
 * takes mutex_ and lets update advance each axis by the steps that have come due. If anything
 * moved, every member is repainted onto a fresh transparent picture, which the sprite then draws.
 * Members are shifted against each axis's direction; one that passes the reappear distance is
 * shifted back by it, and wrapped copies hide the jump.
 */
#include "zarn/render/scrollbox.h"

#include <cstdlib>
#include <utility>

#include "zarn/render/text.h"

namespace zarn::render {

namespace {

double Sign(int v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; }

std::string Whole(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

ScrollBox::ScrollBox(std::vector<std::shared_ptr<Renderable>> members, int milliPerPixelX, int milliPerPixelY,
                     int width, int height)
    : sprite_(std::make_shared<Sprite>(physics::NewVector(0, 0), 0, RGBA(width, height))),
      width_(width),
      height_(height),
      rs_(std::move(members)) {
    std::erase(rs_, nullptr);
    const TimePoint now = Now();
    // The sign picks the direction and the magnitude the time per pixel; 0 leaves both at 0. The
    // default wrap is one box size opposite the direction: for -50 and width 87, dir is -1 and
    // reappear is 87.
    x_.dir = Sign(milliPerPixelX);
    x_.rate = std::chrono::milliseconds(std::abs(static_cast<long long>(milliPerPixelX)));
    x_.next = now + x_.rate;
    x_.reappear = width * -x_.dir;
    y_.dir = Sign(milliPerPixelY);
    y_.rate = std::chrono::milliseconds(std::abs(static_cast<long long>(milliPerPixelY)));
    y_.next = now + y_.rate;
    y_.reappear = height * -y_.dir;
    std::lock_guard lock(mutex_);
    drawRenderables();
}

void ScrollBox::update() {
    if (paused_) return;
    const TimePoint now = Now();
    bool stepped = false;
    const auto step = [&](Axis& axis, auto shift, auto position) {
        // Testing dir first also keeps a zero rate out of the division below.
        if (axis.dir == 0 || now <= axis.next) return;
        // Steps due, counting the one at next: 120 ms late at 50 ms a pixel gives 120/50 + 1 = 3.
        // The leftover 20 ms is dropped when next restarts from now.
        const auto n = static_cast<double>((now - axis.next) / axis.rate + 1);
        axis.next = now + axis.rate;
        stepped = true;
        for (const auto& r : rs_) {
            shift(*r, -axis.dir * n);
            const double p = position(*r);
            // With dir -1 and reappear 87, a stored x that reaches 87 (shown at -87) is shifted
            // back by 87 to 0.
            if ((axis.dir > 0 && p <= axis.reappear) || (axis.dir < 0 && p >= axis.reappear)) {
                shift(*r, -axis.reappear);
            }
        }
    };
    step(x_, [](Renderable& r, double d) { r.ShiftX(d); }, [](const Renderable& r) { return r.GetX(); });
    step(y_, [](Renderable& r, double d) { r.ShiftY(d); }, [](const Renderable& r) { return r.GetY(); });
    if (stepped) {
        // A fresh picture: members are painted over transparency, so the
        // old one cannot be reused.
        sprite_->SetRGBA(RGBA(width_, height_));
        drawRenderables();
    }
}

void ScrollBox::drawRenderables() {
    // The returned RGBA shares the sprite's pixel memory, so painting into it changes the sprite's
    // picture.
    auto picture = sprite_->GetRGBA();
    if (!picture) return;
    const bool scrollsX = x_.rate != Clock::duration::zero();
    const bool scrollsY = y_.rate != Clock::duration::zero();
    for (const auto& r : rs_) {
        // Twice the negated position, so a member stored at x lands at -x.
        const double x = -2 * r->GetX();
        const double y = -2 * r->GetY();
        r->DrawOffset(*picture, x, y);
        // The copy one wrap distance away enters at one edge as the member
        // leaves at the other, so the wrap in update shows no jump.
        if (scrollsY) r->DrawOffset(*picture, x, y_.reappear + y);
        if (scrollsX) r->DrawOffset(*picture, x_.reappear + x, y);
        if (scrollsX && scrollsY) r->DrawOffset(*picture, x_.reappear + x, y_.reappear + y);
    }
}

void ScrollBox::DrawOffset(RGBA& buffer, double xOff, double yOff) {
    std::lock_guard lock(mutex_);
    update();
    sprite_->DrawOffset(buffer, xOff, yOff);
}

Status ScrollBox::SetReappearPos(double x, double y) {
    std::lock_guard lock(mutex_);
    x_.reappear = x;
    y_.reappear = y;
    // Same sign as dir puts the distance on the side members move away from: dir -1 with x -10
    // gives 10, so they would never reach it.
    if (x * x_.dir > 0) {
        return std::unexpected(Error("ScrollBox will not loop with direction.X: " + Whole(x_.dir) +
                                     " and reappear.X: " + Whole(x)));
    }
    if (y * y_.dir > 0) {
        return std::unexpected(Error("ScrollBox will not loop with direction.Y: " + Whole(y_.dir) +
                                     " and reappear.Y: " + Whole(y)));
    }
    return {};
}

void ScrollBox::AddRenderable(const std::vector<std::shared_ptr<Renderable>>& members) {
    std::lock_guard lock(mutex_);
    for (const auto& r : members) {
        if (!r) continue;
        if (dynamic_cast<Text*>(r.get())) r->SetPos(-r->GetX(), -r->GetY());
        rs_.push_back(r);
    }
    // Paints over the current picture without clearing it, so members already there are painted
    // again in place.
    drawRenderables();
}

void ScrollBox::Pause() {
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void ScrollBox::Unpause() {
    std::lock_guard lock(mutex_);
    paused_ = false;
    const TimePoint now = Now();
    x_.next = now + x_.rate;
    y_.next = now + y_.rate;
}

std::vector<std::shared_ptr<Renderable>> ScrollBox::Members() const {
    std::lock_guard lock(mutex_);
    return rs_;
}

ScrollBox& ScrollBox::Modify(const std::vector<Modification>& mods) {
    std::lock_guard lock(mutex_);
    sprite_->Modify(mods);
    return *this;
}

Result<std::shared_ptr<ScrollBox>> NewScrollBox(std::vector<std::shared_ptr<Renderable>> members,
                                                int milliPerPixelX, int milliPerPixelY, int width, int height) {
    constexpr long long kMaxPixels = 1LL << 24;
    // The product is taken in 64 bits. Negatives must stop here because RGBA(width, height) orders
    // corners through MakeRect and would make a box to the left rather than fail. 4096 x 4096 is
    // exactly 1 << 24 and passes.
    if (width < 0 || height < 0 || static_cast<long long>(width) * height > kMaxPixels) {
        return std::unexpected(Error("ScrollBox size must be non-negative and fit an image"));
    }
    return std::make_shared<ScrollBox>(std::move(members), milliPerPixelX, milliPerPixelY, width, height);
}

}  // namespace zarn::render
