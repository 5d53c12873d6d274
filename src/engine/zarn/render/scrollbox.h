#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "zarn/render/clock.h"
#include "zarn/render/renderable.h"
#include "zarn/render/sprite.h"
#include "zarn/zarnerr/zarnerr.h"

// A fixed-size picture whose contents scroll continuously and wrap around,
// like a marquee: each level-select terminal shows the level's name and
// icons in one.
//
// A member stored at (x, y) shows at (-x, -y) in the box. AddRenderable
// negates texts for the caller; icons are placed at negative positions by
// hand, so one stored at (-12, -2) shows at (12, 2).
//
//   auto box = NewScrollBox({}, -50, 0, 87, 12);   // left, a pixel per 50 ms
//   (*box)->AddRenderable({name});
//   (*box)->Pause();                                // until the player comes
namespace zarn::render {

class ScrollBox : public Modifiable {
public:
    // Use NewScrollBox.
    ScrollBox(std::vector<std::shared_ptr<Renderable>> members, int milliPerPixelX, int milliPerPixelY, int width,
              int height);

    // Steps the contents when due (catching up on missed steps at once),
    // then paints the box's picture at its position (plus the offset).
    void Draw(RGBA& buffer) override { DrawOffset(buffer, 0, 0); }
    void DrawOffset(RGBA& buffer, double xOff, double yOff) override;

    // The wrap distance on each axis; by default one box size against the
    // scrolling direction. A distance on the same side as the direction
    // never wraps: that is kept but returned as an error.
    Status SetReappearPos(double x, double y);
    // Appends members, negating the position of each Text, and paints them.
    void AddRenderable(const std::vector<std::shared_ptr<Renderable>>& members);
    // A paused box keeps its picture. Unpausing starts counting steps anew,
    // so the next one comes a full rate later instead of catching up.
    void Pause();
    void Unpause();

    std::vector<std::shared_ptr<Renderable>> Members() const;

    // The rest is the picture sprite's.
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
    // The picture as a sprite (it no longer scrolls).
    std::shared_ptr<Modifiable> Copy() const override { return sprite_->Copy(); }
    ScrollBox& Modify(const std::vector<Modification>& mods) override;

private:
    struct Axis {
        double dir = 0;                                    // +1, -1 or 0
        Clock::duration rate = Clock::duration::zero();   // per pixel; 0: none
        TimePoint next;                                    // when the next step is due
        double reappear = 0;
    };

    // Both under mutex_.
    void update();
    void drawRenderables();

    const std::shared_ptr<Sprite> sprite_;
    const int width_;
    const int height_;
    mutable std::mutex mutex_;  // the members, the axes and the picture's pixels
    std::vector<std::shared_ptr<Renderable>> rs_;
    Axis x_;
    Axis y_;
    bool paused_ = false;
};

// A box of width x height scrolling one pixel every |milliPerPixel| ms on
// each axis, toward +x (or +y) for a positive rate and the other way for a
// negative one; 0 does not scroll that axis. The members are kept as given.
// A negative or huge size is an error.
Result<std::shared_ptr<ScrollBox>> NewScrollBox(std::vector<std::shared_ptr<Renderable>> members,
                                                int milliPerPixelX, int milliPerPixelY, int width, int height);

}  // namespace zarn::render
