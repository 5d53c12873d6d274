/*
 * Builds and runs the trash can, a hovering robot that wanders and sprays the player with a Sorvik
 * sprayer once it sees the player within reach. NewTrashcan sets up the body, the boxes, the
 * status handlers and the hit bindings. Look updates facing and animation and switches State
 * between alert search and engage, and ReactToPlayer fires from the muzzle of the current facing.
 * The Set methods change State with atomic swaps, so a flashed can keeps its state.
 */
#include "characters/trash_can.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "characters/machine_damage.h"
#include "characters/robot_animations.h"
#include "characters/status_intake.h"
#include "class/labels.h"
#include "effects/bursts.h"
#include "tools/firearms/make.h"
#include "ui/draw.h"
#include "zarn/collision/ray.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"

namespace characters {
namespace {

constexpr int kHealth = 200;
constexpr double kMass = 128;
constexpr double kHearing = 128;
constexpr double kSpeed = 0.5;
constexpr double kCautionStep = 0.1;
constexpr double kTopSpeed = 1.5;
constexpr int kWaitTime = 5;
constexpr int kWanderTime = 60;
constexpr int kFragDamage = 10;
constexpr double kStill = 0.001;

struct Muzzle {
    double x;
    double y;
};

// Where the spray leaves the body for each facing.
Muzzle MuzzleOf(const std::string& facing) {
    // Offsets from the body's position; "LT" and any unknown facing fire from the position itself.
    if (facing == "DN") return {8, 4};
    if (facing == "UP") return {8, 0};
    if (facing == "RT") return {16, 0};
    return {0, 0};
}

}  // namespace

zarn::Result<std::shared_ptr<Trashcan>> NewTrashcan(zarn::rng::Source& random) {
    // The sheet is loaded only to check its size, which RobotHoverLoops requires beforehand.
    if (auto sheet = LoadRobotSheet(TrashcanSheet); !sheet) return std::unexpected(sheet.error());
    auto loops = RobotHoverLoops(TrashcanSheet);
    if (!loops) return std::unexpected(loops.error());
    auto body = zarn::render::NewCompound(0, 0, std::move(*loops), "RT");
    if (!body) return std::unexpected(body.error());

    auto can = std::make_shared<Trashcan>();
    const zarn::event::CID id = can->Init();
    NewAI(*can, id, random);
    // The box sits 16 pixels above the body's position.
    can->Space = zarn::collision::NewFullSpace(can->X(), can->Y() - 16, can->W, can->H, class_::LabelTrashcan, id);
    zarn::collision::Add(can->Space);
    can->State = StateWander;
    can->DefWaitTime = kWaitTime;
    can->DefWanderTime = kWanderTime;
    can->Speed.SetPos(kSpeed, kSpeed);
    can->SetMaxHealth(kHealth);
    can->SetHealth(kHealth);
    can->HearingRadius = kHearing;
    // A Sorvik puddle offers 65 a frame and water 16.25; oil underfoot instead asks for a tile at
    // the can's position.
    can->FootSpace.AddOnHit(class_::LabelSorvik, effectGroundBindable(class_::LabelSorvik, 1));
    can->FootSpace.AddOnHit(class_::LabelWater, effectGroundBindable(class_::LabelWater, 0.25));
    can->FootSpace.AddOnHit(class_::LabelOil, zarn::collision::OnIDs(trashcanOil));
    can->SetMass(kMass);
    can->firearm = tools::firearms::NewSorvikSpray(random);

    can->body_ = *body;
    // The compound is kept twice: body_ for switching animations, R for drawing.
    can->R = *body;
    NewDroid(*can, *body, id, random, *can);

    id.Bind(effectFactorBindable(class_::LabelWater, 0.25), "WaterHit");
    id.Bind(effectFactorBindable(class_::LabelFire, 0.25), "FireHit");
    id.Bind(effectFactorBindable(class_::LabelSorvik, 1), "SorvikHit");
    id.Bind(effectFactorBindable(class_::LabelOil, 0.25), "OilHit");
    id.Bind(effectFactorBindable(class_::LabelBind, 1), "EMPHit");
    id.Bind(trashcanFrag, "FragHit");
    ui::Draw(can->R, static_cast<int>(can->Y()) + 32);
    return can;
}

void Trashcan::HitPatrolPoint() {
    // Only an alert search ends at a patrol point; any other state is left as it is.
    int search = StateAlertSearch;
    State.compare_exchange_strong(search, StateWander);
}

void Trashcan::Look() {
    UpdateAnimation();
    const int state = State.load();
    const auto [px, py] = PlayerPos();
    const double x = X();
    const double y = Y();
    // Distance is checked first, then a ray cast toward the player must meet a player box.
    if ((state == StateAlertSearch || state == StateEngage) && std::hypot(px - x, py - y) < TrashcanReach) {
        const double toward = std::atan2(py - y, px - x) * 180 / std::numbers::pi;
        if (!zarn::collision::RayCastSingleLabels(x, y, toward, TrashcanReach, class_::LabelPlayer).IsNil()) {
            State = StateEngage;
            return;
        }
    }
    // Losing sight drops engage back to alert search; other states stay.
    int engaged = StateEngage;
    State.compare_exchange_strong(engaged, StateAlertSearch);
}

void Trashcan::ReactToPlayer() {
    const double x = X();
    const double y = Y();
    const auto [px, py] = PlayerPos();
    const Muzzle m = MuzzleOf(ApplyFacing());
    // The angle is in degrees, measured from the muzzle rather than the body's position.
    const double angle = std::atan2(py - y - m.y, px - x - m.x) * 180 / std::numbers::pi;
    // The sprayer's own delay is not waited for: an engaged trash can
    // sprays every frame.
    firearm.Fire(x + m.x, y + m.y, angle, CID, Aim());
}

void Trashcan::SetAlert() {
    int state = State.load();
    // Retries until the swap lands, unless the state is or becomes flashed, which neither SetAlert
    // nor SetNormal overrides.
    while (state != StateFlashed && !State.compare_exchange_weak(state, StateAlertSearch)) {
    }
}

void Trashcan::SetCaution() {
    // Only entering caution raises speed, by 0.1 per axis up to 1.5: from 0.5 a first call gives
    // 0.6, and repeats add nothing until the state leaves caution.
    if (State.exchange(StateCaution) == StateCaution) return;
    Speed.SetPos(std::min(Speed.X() + kCautionStep, kTopSpeed), std::min(Speed.Y() + kCautionStep, kTopSpeed));
}

void Trashcan::SetNormal() {
    int state = State.load();
    while (state != StateFlashed && !State.compare_exchange_weak(state, StateWander)) {
    }
}

int Trashcan::ApplyResistance(const class_::HitPayload& hit) {
    static constexpr KindFactor resisted[] = {
        {class_::LabelNormal, 0.8}, {class_::LabelWater, 0.25}, {class_::LabelOil, 0.25}, {class_::LabelFire, 0.25}};
    return MachineDamage(*this, X(), Y(), hit, resisted);
}

std::string Trashcan::ApplyFacing() {
    const double mx = MoveDir.X();
    const double my = MoveDir.Y();
    std::string facing = Dir();
    // The larger axis of MoveDir wins, the vertical one on a tie; a component within 0.001 of zero
    // keeps the last facing.
    if (std::abs(mx) > std::abs(my)) {
        if (mx < -kStill) facing = "LT";
        if (mx > kStill) facing = "RT";
    } else {
        if (my < -kStill) facing = "UP";
        if (my > kStill) facing = "DN";
    }
    SetDir(facing);
    return facing;
}

void Trashcan::UpdateAnimation() {
    const std::string facing = ApplyFacing();
    // A still can updates its facing but keeps its current loop.
    if (Delta.X() == 0 && Delta.Y() == 0) return;
    SetAnimation(facing);
}

void Trashcan::SetAnimation(const std::string& name) {
    if (auto set = body_->Set(name); !set) zarn::dlog::Error(set.error().Message());
}

std::string Trashcan::Animation() const { return body_->Get(); }

int trashcanFrag(zarn::event::CID id, const std::any&) {
    // Each frag hit takes 10 health; the can dies when Hurt returns true.
    if (const std::shared_ptr<Trashcan> can = id.E<Trashcan>(); can && can->Hurt(kFragDamage)) can->Die();
    return zarn::event::KeepBinding;
}

void trashcanOil(zarn::event::CID own, zarn::event::CID) {
    const std::shared_ptr<Trashcan> can = own.E<Trashcan>();
    if (!can) return;
    // The position is truncated to whole pixels for the request.
    zarn::event::Trigger("TilePlace", class_::TilePlacePayload{0, static_cast<int>(can->X()), static_cast<int>(can->Y())});
}

}  // namespace characters
