#include "effects/thrown.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <optional>
#include <utility>

#include "class/labels.h"
#include "class/registries.h"
#include "class/world_hold.h"
#include "intrange/intrange.h"
#include "rtree/rect.h"
#include "ui/draw.h"
#include "zarn/collision/tree.h"
#include "zarn/event/entity.h"
#include "zarn/render/pixelpos.h"

namespace effects {

namespace {

constexpr double kThrowSpeed = 9;
constexpr double kSlowdown = 0.95;
// Below this whole speed the object stops where it is. The whole speed,
// not each component: a throw along a corridor has next to no speed across
// it and must fly all the same.
constexpr double kFreeze = 0.2;
constexpr double kBounceDamping = -0.9;
constexpr double kSize = 10;
constexpr int kThrownDepth = 48;
constexpr int kFlyingDepth = 32;
constexpr int kBouncePauseMs = 30;

// The waiting bounce channel of the "game" sound font; a channel without a
// player (every send refused at once) when the font or sound is missing.
zarn::audio::WavChannel BounceChannel() {
    const std::shared_ptr<zarn::audio::Font> font = class_::SoundFont("game");
    if (!font) return {};
    return zarn::audio::GetActiveWavChannel(font, intrange::NewConstant(kBouncePauseMs), {"Bounce_1.wav"}).channel;
}

// The wall and door cells that own reaches into, joined into one box; no
// space when it reaches into none. Walls are built of 16 x 16 cells, and the
// overlap with a single cell would make the seam between two cells of a
// straight wall look like a corner, turning the object along the wall.
zarn::collision::Space WallReached(const zarn::collision::Space& own) {
    std::optional<rtree::Rect> joined;
    for (const zarn::collision::Space& hit : zarn::collision::Hits(own)) {
        const zarn::collision::Label label = hit.GetLabel();
        if (hit == own || (label != class_::LabelSolid && label != class_::LabelDoor)) continue;
        const rtree::Rect b = hit.Bounds();
        if (!joined) {
            joined = b;
            continue;
        }
        for (int axis = 0; axis < 2; ++axis) {
            joined->p[axis] = std::min(joined->p[axis], b.p[axis]);
            joined->q[axis] = std::max(joined->q[axis], b.q[axis]);
        }
    }
    if (!joined) return {};
    return zarn::collision::NewLabeledSpace(joined->p[0], joined->p[1], joined->q[0] - joined->p[0],
                                            joined->q[1] - joined->p[1], class_::LabelSolid);
}

}  // namespace

zarn::event::CID Thrown::Init() {
    const zarn::event::CID cid = Register();
    {
        std::lock_guard lock(mutex_);
        cid_ = cid;
        // Out of the tree until the first move.
        space_ = zarn::collision::NewFullSpace(x_, y_, kSize, kSize, class_::LabelThrown, cid);
    }
    std::weak_ptr<Thrown> weak = std::static_pointer_cast<Thrown>(shared_from_this());
    cid.Bind(
        [weak](zarn::event::CID, const std::any&) {
            const std::shared_ptr<Thrown> t = weak.lock();
            return t ? t->frame() : zarn::event::UnbindCaller;
        },
        "EnterFrame");
    return cid;
}

double Thrown::X() const {
    std::lock_guard lock(mutex_);
    return x_;
}

double Thrown::Y() const {
    std::lock_guard lock(mutex_);
    return y_;
}

double Thrown::Dx() const {
    std::lock_guard lock(mutex_);
    return dx_;
}

double Thrown::Dy() const {
    std::lock_guard lock(mutex_);
    return dy_;
}

int Thrown::Life() const {
    std::lock_guard lock(mutex_);
    return life_;
}

zarn::collision::Space Thrown::GetSpace() const {
    std::lock_guard lock(mutex_);
    return space_;
}

zarn::event::CID Thrown::GetCID() const {
    std::lock_guard lock(mutex_);
    return cid_;
}

int Thrown::frame() {
    if (class_::WorldHeld()) return zarn::event::KeepBinding;
    Bounce bounce;
    if (!move(bounce)) return zarn::event::KeepBinding;
    // Waits for the channel's player, so never under the lock.
    if (bounce.sound) soundCh_.Send(zarn::audio::PosSignal(0, bounce.x, bounce.y));
    return zarn::event::KeepBinding;
}

bool Thrown::move(Bounce& bounce) {
    std::unique_lock lock(mutex_);
    if (expired_) return false;
    if (--life_ < 0) {
        expired_ = true;
        const double x = x_;
        const double y = y_;
        lock.unlock();
        expire(effect_, x, y);
        return false;
    }
    if (std::hypot(dx_, dy_) < kFreeze) return true;

    x_ += dx_;
    y_ += dy_;
    if (r_) r_->SetPos(x_, y_);
    zarn::collision::UpdateSpace(x_, y_, kSize, kSize, space_);

    const zarn::collision::Space wall = WallReached(space_);
    if (wall) {
        // The move is taken back with the velocity it was made with.
        const double movedX = dx_;
        const double movedY = dy_;
        // The axis it reaches in least along is the one it met the wall
        // across; a tie (a corner met head on) turns it vertically, as a
        // pushed prop is pushed out.
        const auto [xOver, yOver] = space_.Overlap(wall);
        if (std::abs(xOver) < std::abs(yOver)) {
            dx_ *= kBounceDamping;
        } else {
            dy_ *= kBounceDamping;
        }
        bounce = Bounce{true, x_, y_};
        x_ -= movedX;
        y_ -= movedY;
    } else if (dy_ != 0 && r_) {
        r_->SetLayer(zarn::render::ToPixel(y_) + kFlyingDepth);
    }
    dx_ *= decel_;
    dy_ *= decel_;
    return true;
}

void Thrown::expire(const ThrownEffect& effect, double x, double y) {
    if (effect) effect(x, y);
    if (r_) r_->UnDraw();
    zarn::collision::Remove(space_);
    const zarn::event::CID cid = GetCID();
    cid.UnbindAll();
    zarn::event::ForgetEntity(cid);
}

std::shared_ptr<Thrown> NewThrown(double x1, double y1, double x2, double y2,
                                  std::shared_ptr<zarn::render::Renderable> r, ThrownEffect effect, int life) {
    auto t = std::make_shared<Thrown>();
    const double a = std::atan2(x2 - x1, y2 - y1);
    {
        std::lock_guard lock(t->mutex_);
        t->x_ = x1;
        t->y_ = y1;
        t->life_ = life;
        t->dx_ = kThrowSpeed * std::sin(a);
        t->dy_ = kThrowSpeed * std::cos(a);
        t->decel_ = kSlowdown;
    }
    t->r_ = std::move(r);
    t->effect_ = std::move(effect);
    t->soundCh_ = BounceChannel();
    if (t->r_) {
        t->r_->SetPos(x1, y1);
        ui::Draw(t->r_, zarn::render::ToPixel(y1) + kThrownDepth);
    }
    t->Init();
    return t;
}

}  // namespace effects
