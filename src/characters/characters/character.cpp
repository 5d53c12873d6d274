/*
 * Keeps a walking actor's collision boxes in step with its position: every position change ends in
 * UpdateSpaces, which refits the body and foot boxes from x and y. One mutex orders box updates
 * against their final removal, and another guards the facing string. NewCharacter fills in the
 * entity, motion and box fields and attaches the shared foot and event handlers, which come from
 * two tables built once.
 */
#include "characters/character.h"

#include <utility>

#include "class/labels.h"
#include "effects/push.h"
#include "zarn/collision/tree.h"

namespace characters {

namespace {

// Body size handed to FillSolid, before any kind resizes W and H.
constexpr double kWidth = 16;
constexpr double kHeight = 32;
constexpr double kFriction = 0.85;
constexpr int kInvulnMs = 100;
// Ground friction oil sets through CollideFriction.
constexpr double kOilFriction = 0.2;

struct Box {
    double x, y, w, h;
};

// Both boxes from the position, as UpdateSpaces keeps them.
Box BodyBox(double x, double y, double w, double h) { return {x, y - 16, w, h}; }
// At (0, 0) with W 16 and H 32, the body is (0, -16) 16 x 32 and the foot is (1, 2) 14 x 14. Both
// end at y + 16.
Box FootBox(double x, double y, double w, double h) { return {x + 1, y + 2, w - 2, h - 18}; }

}  // namespace

void Character::ShiftVectorPos(const zarn::physics::Vector& v) {
    Vec().Add(v);
    UpdateSpaces();
}

void Character::ShiftVectorR(const zarn::physics::Vector& v) {
    if (!R) return;
    R->ShiftX(v.X());
    R->ShiftY(v.Y());
    // The cast truncates toward zero, so y 10.7 gives layer 42 and y -3.5 gives 29.
    R->SetLayer(static_cast<int>(Y()) + 32);
}

void Character::ShiftVector(const zarn::physics::Vector& v) {
    // The position moves first, so the layer set by ShiftVectorR comes from the new y.
    ShiftVectorPos(v);
    ShiftVectorR(v);
}

void Character::ShiftDelta() { ShiftVector(Delta); }

void Character::ShiftDeltaPos() { ShiftVectorPos(Delta); }

void Character::SetPos(double x, double y) {
    Doodad::SetPos(x, y);
    UpdateSpaces();
}

// Both shifts go through SetPos, so the boxes follow.
void Character::ShiftX(double dx) { SetPos(X() + dx, Y()); }

void Character::ShiftY(double dy) { SetPos(X(), Y() + dy); }

void Character::UpdateSpaces() {
    std::lock_guard lock(spacesMutex_);
    // The flag is checked under the same lock RemoveSpaces takes, so no update can put removed
    // boxes back.
    if (spacesRemoved_ || Dead()) return;
    const double x = X();
    const double y = Y();
    const Box body = BodyBox(x, y, W, H);
    const Box foot = FootBox(x, y, W, H);
    zarn::collision::UpdateSpace(body.x, body.y, body.w, body.h, Space);
    zarn::collision::UpdateSpace(foot.x, foot.y, foot.w, foot.h, FootSpace);
}

void Character::RemoveSpaces() {
    std::lock_guard lock(spacesMutex_);
    spacesRemoved_ = true;
    zarn::collision::Remove(Space, FootSpace);
}

zarn::collision::Space Character::FootCheck() const {
    return zarn::collision::HitLabel(FootSpace, class_::BlockingTerrain);
}

bool Character::RunFootHandlers() const { return FootSpace.CallOnHitsAndWait(); }

std::string Character::Dir() const {
    std::lock_guard lock(dirMutex_);
    return dir_;
}

void Character::SetDir(std::string dir) {
    std::lock_guard lock(dirMutex_);
    dir_ = std::move(dir);
}

void NewCharacter(Character& ch, zarn::event::CID id) {
    // A global id is replaced by the id that registering ch returns.
    if (id.IsGlobal()) id = ch.Init();
    zarn::entities::detail::FillSolid(ch, 0, 0, kWidth, kHeight, nullptr, id);
    // Only the vMoving base part is overwritten; the fields FillSolid set stay as they are.
    static_cast<zarn::entities::vMoving&>(ch) = zarn::entities::detail::NewMotion(kFriction);
    ch.Speed.SetPos(1, 1);
    ch.SetDir("RT");
    ch.SetInvulnMs(kInvulnMs);
    ch.SetEnvFriction(1);
    ch.MoveDir = zarn::physics::NewVector(0, 0);
    ch.State = 0;

    // The boxes are computed after FillSolid, so they come from the position FillSolid set.
    const Box body = BodyBox(ch.X(), ch.Y(), ch.W, ch.H);
    ch.Space = zarn::collision::NewSpace(body.x, body.y, body.w, body.h, id);
    const Box foot = FootBox(ch.X(), ch.Y(), ch.W, ch.H);
    ch.FootSpace = zarn::collision::NewReactiveSpace(
        zarn::collision::NewFullSpace(foot.x, foot.y, foot.w, foot.h, class_::LabelFoot, id));
    zarn::collision::Add(ch.FootSpace);
    // Handlers go onto the foot box that is already in the tree.
    for (const auto& [label, handler] : charCollisionBindings()) ch.FootSpace.AddOnHit(label, handler);
    for (const auto& [name, handler] : charBindings()) id.Bind(handler, name);
}

const std::map<zarn::collision::Label, zarn::collision::OnHit>& charCollisionBindings() {
    // A function-local static is built once, on the first call, and all characters share it.
    static const std::map<zarn::collision::Label, zarn::collision::OnHit> table{
        {class_::LabelOil, zarn::collision::OnIDs(effects::CollideFriction(kOilFriction))},
    };
    return table;
}

const std::map<std::string, zarn::event::Bindable>& charBindings() {
    static const std::map<std::string, zarn::event::Bindable> table{{"push", effects::PushBinding}};
    return table;
}

}  // namespace characters
