#pragma once

#include <any>
#include <memory>
#include <string>

#include "characters/robot.h"
#include "class/payloads.h"
#include "tools/firearms/firearm.h"
#include "zarn/render/compound.h"
#include "zarn/rng/rng.h"
#include "zarn/zarnerr/zarnerr.h"

// The trash can: a slow, heavy, hovering robot on the shared brain. It
// wanders, hears from twice as far as a guard, and once it has come within
// reach of where the player was noticed and a short ray there meets the
// player, it sprays the sorvik chemical at that place every frame. It
// shrugs off much of ordinary and chemical fire, asks for the oil under it
// to be cleared, is stained by water and sorvik puddles, and explodes when
// destroyed.
//
//   auto can = NewTrashcan(*zarn::SceneRandom());
//   (*can)->SetRoute(nodes, weights);
//   (*can)->SetPos(x, y);
namespace characters {

inline constexpr const char* TrashcanSheet = "16x32\\droid_1_sheet.png";
// The distance, in pixels, below which it tests its ray and sprays.
inline constexpr double TrashcanReach = 32;

class Trashcan : public Robot {
public:
    // Enemy.
    void HitPatrolPoint() override;
    void Look() override;
    void ReactToPlayer() override;
    void SetAlert() override;
    void SetCaution() override;
    void SetNormal() override;

    int ApplyResistance(const class_::HitPayload& hit) override;

    // The facing that MoveDir points to, stored as the body's; unchanged
    // while MoveDir is below 0.001 on the axis that decides.
    std::string ApplyFacing();
    // The facing, shown unless Delta is exactly zero.
    void UpdateAnimation();
    void SetAnimation(const std::string& name);
    std::string Animation() const;

    // The sorvik sprayer. Set when the trash can is made; the frame step
    // fires it.
    tools::firearms::Firearm firearm;

private:
    friend zarn::Result<std::shared_ptr<Trashcan>> NewTrashcan(zarn::rng::Source& random);
    std::shared_ptr<zarn::render::Compound> body_;
};

// A new trash can wandering, its body box (label LabelTrashcan) in the
// collision tree, its picture on the world heap, with a sorvik sprayer made
// from random and the brain's, the robot's and its own handlers bound. The
// sheet must be loadable and hold 3 x 3 cells; otherwise the error is
// returned and nothing is registered.
zarn::Result<std::shared_ptr<Trashcan>> NewTrashcan(zarn::rng::Source& random);

// "FragHit": 10 damage, and the death if that kills it. Keeps its binding.
int trashcanFrag(zarn::event::CID id, const std::any& payload);

// The foot's handler for oil: asks the level to clear the puddle cell under
// the trash can's position ("TilePlace" with kind 0). The level's puddle
// rule decides what goes: puddles laid there by the rule itself stay. The
// oil never slows or oils the trash can.
void trashcanOil(zarn::event::CID own, zarn::event::CID oil);

}  // namespace characters
