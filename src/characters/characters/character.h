#pragma once

#include <any>
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "characters/healthy.h"
#include "effects/consumer.h"
#include "effects/friction.h"
#include "zarn/collision/reactive.h"
#include "zarn/collision/space.h"
#include "zarn/entities/moving.h"
#include "zarn/event/cid.h"
#include "zarn/physics/mass.h"
#include "zarn/physics/push.h"
#include "zarn/physics/vector.h"

// The body of every walking actor: a 16 x 32 moving entity standing at its
// position, with a body box around it, a foot box over its lowest 14 pixels
// that tests the ground, a facing, health, and the fields the enemy brain
// and the player steer by. Kinds derive from it, are made with
// std::make_shared, and get their body from NewCharacter.
//
//   auto goon = std::make_shared<Goon>();
//   NewCharacter(*goon, goon->Init());
//   goon->SetPos(x, y);
namespace characters {

class Character : public zarn::entities::Moving,
                  public zarn::physics::Mass,
                  public zarn::physics::Pushable,
                  public effects::HasFriction,
                  public Healthy,
                  public virtual effects::EffectConsumer {
public:
    Character() = default;

    // The position half of the effects' status contract; the actor's status
    // record (Human, Droid) answers the offers.
    double GetX() const override { return X(); }
    double GetY() const override { return Y(); }
    zarn::physics::Vector GetDelta() const override { return Delta; }
    double GetMass() const override { return Mass::GetMass(); }
    void ApplyFriction(double envFriction) const override { vMoving::ApplyFriction(envFriction); }

    // Position += v, and the boxes follow.
    void ShiftVectorPos(const zarn::physics::Vector& v);
    // The renderable moves by v and takes the layer of the position: its
    // y's integer part (toward zero) plus 32.
    void ShiftVectorR(const zarn::physics::Vector& v);
    void ShiftVector(const zarn::physics::Vector& v);
    void ShiftDelta();
    // Position and boxes move by Delta; the renderable stays.
    void ShiftDeltaPos();
    // Position and renderable to (x, y); the boxes follow.
    void SetPos(double x, double y);
    void ShiftX(double dx);
    void ShiftY(double dy);

    // Puts the body box at (x, y - 16), W x H, and the foot box at
    // (x + 1, y + 2), (W - 2) x (H - 18), into the collision tree where
    // they are not yet. Nothing once the actor is dead or its boxes were
    // removed, so a dead actor's boxes never come back.
    void UpdateSpaces();
    // Takes both boxes out of the collision tree for good (a dying kind's
    // last step with them).
    void RemoveSpaces();

    // The first box under the foot, other than the foot itself, that stops
    // walking (class_::BlockingTerrain); none when the way is free.
    zarn::collision::Space FootCheck() const;
    // Runs the foot's handlers against whatever it stands on and waits for
    // them all; true when any ran. The handlers take the actor's own locks
    // (its status record's), so call it holding none of them.
    bool RunFootHandlers() const;

    // "RT", "LT", "UP" or "DN".
    std::string Dir() const;
    void SetDir(std::string dir);

    // The enemy brain's state number.
    std::atomic<int> State{0};
    zarn::collision::ReactiveSpace FootSpace;
    // The last steering step.
    zarn::physics::Vector MoveDir;

private:
    // Keeps a box update from racing the boxes' removal at death.
    mutable std::mutex spacesMutex_;
    bool spacesRemoved_ = false;
    mutable std::mutex dirMutex_;
    std::string dir_ = "RT";
};

// Makes ch the body of the entity id (registering ch first when id is the
// global caller): 16 x 32 at (0, 0), friction 0.85, speed (1, 1), facing
// "RT", 100 ms of invulnerability after a hit, ground friction 1. Its foot
// box is in the collision tree, placed as UpdateSpaces places it, with the
// character foot handlers; its body box is placed too but enters the tree
// only at the first UpdateSpaces (or as the kind puts its own in). "push"
// is bound on id.
void NewCharacter(Character& ch, zarn::event::CID id);

// Foot handlers of every character: oil lowers the ground friction to 0.2
// for the frame.
const std::map<zarn::collision::Label, zarn::collision::OnHit>& charCollisionBindings();

// Event handlers of every character: "push" moves it by the force.
const std::map<std::string, zarn::event::Bindable>& charBindings();

}  // namespace characters
