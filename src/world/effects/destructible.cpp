#include "effects/destructible.h"

#include <cmath>
#include <utility>

#include "class/labels.h"
#include "class/payloads.h"
#include "effects/push.h"
#include "ui/draw.h"
#include "zarn/collision/tree.h"
#include "zarn/event/payload.h"
#include "zarn/go.h"
#include "zarn/render/pixelpos.h"

namespace effects {

namespace {

constexpr double kSize = 16;
constexpr int kPropDepth = 32;
// However strong the fire, it costs a prop this many hits.
constexpr int kFireHits = 5;
constexpr double kGroundFriction = 0.85;
// Push-out components smaller than this are left out.
constexpr double kNegligible = 0.001;

// The push that takes own out of wall along one axis only: the one of the
// smaller overlap, or vertically on a tie.
zarn::physics::Vector PushOut(const zarn::collision::Space& own, const zarn::collision::Space& wall) {
    const auto [xOver, yOver] = own.Overlap(wall);
    double x = -xOver;
    double y = -yOver;
    if (std::abs(x) < std::abs(y)) {
        y = 0;
    } else {
        x = 0;
    }
    if (std::abs(x) < kNegligible) x = 0;
    if (std::abs(y) < kNegligible) y = 0;
    return zarn::physics::NewVector(x, y);
}

// A handler that runs step on the prop while it lives.
template <class Step>
zarn::event::Bindable On(const std::weak_ptr<Destructible>& weak, Step step) {
    return [weak, step](zarn::event::CID, const std::any& payload) {
        if (const std::shared_ptr<Destructible> d = weak.lock()) step(*d, payload);
        return zarn::event::KeepBinding;
    };
}

}  // namespace

void Destructible::hit(int amount) {
    if (hitsLeft_.fetch_sub(amount) - amount >= 1) return;
    // Hits from several tasks may all see the count below 1: only the first
    // of them breaks the prop.
    if (broken_.exchange(true)) return;
    const double x = X();
    const double y = Y();
    if (destroyFn_) {
        zarn::go([fn = destroyFn_, x, y] { fn(x, y); });
    }
    std::lock_guard lock(stepMutex_);
    Destroy();
}

void Destructible::frame() {
    std::lock_guard lock(stepMutex_);
    if (broken_.load()) return;
    if (const zarn::collision::Space wall = zarn::collision::HitLabel(Space, class_::LabelSolid)) {
        Add(PushOut(Space, wall));
    }
    ApplyFriction(GetEnvFriction());
    // This frame's step, written into the cells Delta2 already has: the
    // prop steps every frame, and a fresh pair of cells each time was the
    // allocation a level made most often.
    const auto [dx, dy] = Delta.GetPos();
    Delta2.SetPos(dx, dy);
    Add(Delta2);
    if (R) R->SetLayer(zarn::render::ToPixel(Y()) + kPropDepth);
    // The space moves with the position in the same step, so the next
    // frame's wall test sees where the prop really is.
    if (Space.GetX() != X() || Space.GetY() != Y()) zarn::collision::UpdateSpace(X(), Y(), W, H, Space);
}

std::shared_ptr<Destructible> NewDestructible(double x, double y, int hits, std::shared_ptr<zarn::render::Renderable> r,
                                              double mass, double friction, DestroyFn destroyFn) {
    auto d = std::make_shared<Destructible>();
    d->Init();
    static_cast<zarn::entities::Solid&>(*d) = *zarn::entities::NewSolid(x, y, kSize, kSize, std::move(r), d->CID);
    if (d->R) ui::Draw(d->R, zarn::render::ToPixel(y) + kPropDepth);
    zarn::collision::Add(d->Space);
    d->Space.UpdateLabel(class_::LabelSolid);

    d->hitsLeft_.store(hits);
    d->destroyFn_ = std::move(destroyFn);
    const std::weak_ptr<Destructible> weak = d;
    d->CID.Bind(On(weak,
                   [](Destructible& self, const std::any& payload) {
                       if (const auto* hit = zarn::event::Payload<class_::HitPayload>(payload)) self.hit((*hit)[1]);
                   }),
                "onHit");
    d->CID.Bind(On(weak, [](Destructible& self, const std::any&) { self.hit(kFireHits); }), "FireHit");

    if (mass != 0) {
        d->SetMass(mass);
        d->Friction = friction;
        d->SetEnvFriction(kGroundFriction);
        d->Delta = zarn::physics::NewVector(0, 0);
        d->Delta2 = zarn::physics::NewVector(0, 0);
        d->Speed = zarn::physics::NewVector(0, 0);
        if (d->R) d->R->SetVec(d->R->Attach(*d, 0, 0));
        d->CID.Bind(PushBinding, "push");
        d->CID.Bind(On(weak, [](Destructible& self, const std::any&) { self.frame(); }), "EnterFrame");
    }
    return d;
}

}  // namespace effects
