#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "effects/consumer.h"
#include "effects/friction.h"
#include "effects/thrown.h"
#include "class/labels.h"
#include "tools/devices/device.h"
#include "tools/grenades/grenade.h"
#include "zarn/event/bus.h"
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
        c->Place(x, y, w, h, label, mass);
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

protected:
    // Registers the character and puts its body in the tree.
    void Place(double x, double y, double w, double h, collision::Label label, double mass) {
        Init();
        pos_.SetPos(x, y);
        mass_ = mass;
        body_ = collision::NewFullSpace(x, y, w, h, label, id_);
        collision::Add(body_);
    }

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

// A stand-in for the player where its tools meet it: it carries two
// devices and four grenades and uses them as the player's controls do (the
// device key, the battery drain of a logic frame, the grenade throw), so the
// tools' tests see the whole use without the player's body.
//
//   auto player = FakePlayer::Make(100, 40);
//   player->Devices[0] = tools::devices::NewRations();
//   player->PressDeviceKey();
class FakePlayer : public FakeCharacter {
public:
    // Frames a thrown grenade flies before it goes off.
    static constexpr int kGrenadeLife = 240;

    // Registered, with a 16 x 32 player body at (x, y) in the tree.
    static std::shared_ptr<FakePlayer> Make(double x, double y) {
        auto p = std::make_shared<FakePlayer>();
        p->Place(x, y, 16, 32, class_::LabelPlayer, 64);
        return p;
    }

    // The device key: nothing without charge; an active device goes off,
    // any other is used, paying its usage, and the new charge is announced
    // with "DeviceBatteryChange".
    void PressDeviceKey() {
        tools::devices::Device& d = Devices[0];
        if (d.Ammo <= 0) return;
        if (d.Active) {
            d.Deactivate();
        } else {
            d.Activate();
            d.Ammo -= d.Usage;
            event::Trigger("DeviceBatteryChange", d.Ammo);
        }
        d.SetDisplayPos(0, 0);
    }

    // The battery's share of a logic frame: a device on that runs on a
    // battery loses 1, announces every tenth level and goes off below 1.
    void DrainBattery() {
        tools::devices::Device& d = Devices[0];
        if (!d.HasBattery || !d.Active) return;
        d.Ammo -= 1;
        if (d.Ammo % 10 == 0) event::Trigger("DeviceBatteryChange", d.Ammo);
        if (d.Ammo < 1) d.Deactivate();
    }

    // Throws the selected grenade from the player toward (tx, ty); nothing
    // when it has no use left.
    std::shared_ptr<effects::Thrown> ThrowGrenade(double tx, double ty) {
        tools::grenades::Grenade& g = Grenades[static_cast<std::size_t>(CurGrenade)];
        if (g.Uses() < 1) return nullptr;
        auto thrown = effects::NewThrown(GetX(), GetY(), tx, ty, g.Image->Copy(), g.Effect, kGrenadeLife);
        g.TakeOne();
        return thrown;
    }

    std::array<tools::devices::Device, 2> Devices{tools::devices::NoDevice(), tools::devices::NoDevice()};
    std::array<tools::grenades::Grenade, 4> Grenades;
    int CurGrenade = 0;
};

}  // namespace zarn::testsupport
