#include "effects/thrown.h"

#include <any>
#include <cmath>
#include <utility>

#include "class/labels.h"
#include "class/registries.h"
#include "intrange/intrange.h"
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

    const zarn::collision::Space wall = zarn::collision::HitLabel(space_, class_::LabelSolid, class_::LabelDoor);
    if (wall) {
        const double cx = std::abs(wall.GetX() - space_.GetX());
        const double cy = std::abs(space_.GetY() - wall.GetY());
        // The move is taken back with the velocity it was made with.
        const double movedX = dx_;
        const double movedY = dy_;
        if (cy > cx) {
            dx_ *= kBounceDamping;
            bounce = Bounce{true, x_, y_};
        } else if (cy != 0) {
            dy_ *= kBounceDamping;
            bounce = Bounce{true, x_, y_};
        }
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
