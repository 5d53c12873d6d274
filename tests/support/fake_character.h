#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "effects/consumer.h"
#include "effects/friction.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "zarn/event/entity.h"
#include "zarn/physics/push.h"
#include "zarn/physics/vector.h"

// A stand-in for a character where effects meet one: it answers status
// offers (recording each), takes pushes into its velocity, keeps a ground
// friction and owns a body space in the collision tree.
//
//   auto guard = FakeCharacter::Make(100, 40, 16, 32, class_::LabelGoon);
//   guard->SetAccepting(false);
//   ... guard->Offers() ...
namespace zarn::testsupport {

class FakeCharacter : public event::Entity,
                      public effects::EffectConsumer,
                      public effects::HasFriction,
                      public physics::Pushable {
public:
    struct Offer {
        collision::Label status;
        double amount;
        bool operator==(const Offer&) const = default;
    };

    // Registered, with a w x h body of the label at (x, y) in the tree.
    static std::shared_ptr<FakeCharacter> Make(double x, double y, double w, double h, collision::Label label,
                                               double mass = 64) {
        auto c = std::make_shared<FakeCharacter>();
        c->Init();
        c->pos_.SetPos(x, y);
        c->mass_ = mass;
        c->body_ = collision::NewFullSpace(x, y, w, h, label, c->id_);
        collision::Add(c->body_);
        return c;
    }

    event::CID Init() override { return id_ = Register(); }

    // Takes every other offer when alternating, otherwise as set.
    bool ConsumeStatus(collision::Label status, double amount) override {
        std::lock_guard lock(mutex_);
        offers_.push_back({status, amount});
        if (alternate_) return offers_.size() % 2 == 1;
        return accepting_;
    }
    double GetX() const override { return pos_.X(); }
    double GetY() const override { return pos_.Y(); }

    physics::Vector GetDelta() const override { return delta_; }
    double GetMass() const override { return mass_; }
    void ApplyFriction(double) const override {}

    void SetAccepting(bool accepting) {
        std::lock_guard lock(mutex_);
        accepting_ = accepting;
        alternate_ = false;
    }
    void SetAlternating() {
        std::lock_guard lock(mutex_);
        alternate_ = true;
    }
    std::vector<Offer> Offers() const {
        std::lock_guard lock(mutex_);
        return offers_;
    }

    event::CID ID() const { return id_; }
    const collision::Space& Body() const { return body_; }

private:
    event::CID id_;
    physics::Vector pos_ = physics::NewVector(0, 0);
    physics::Vector delta_ = physics::NewVector(0, 0);
    double mass_ = 64;
    collision::Space body_;

    mutable std::mutex mutex_;
    std::vector<Offer> offers_;
    bool accepting_ = true;
    bool alternate_ = false;
};

}  // namespace zarn::testsupport
