#pragma once

#include <atomic>
#include <memory>

#include "zarn/event/cid.h"
#include "zarn/event/entity.h"
#include "zarn/render/reverting.h"
#include "zarn/zarnerr/zarnerr.h"

// The helicopter that lowers the player into a scene: its rotor wind and
// shadow hover over the start point on the floor list, and once the
// player has landed it drifts off, shrinking, fades out and is taken off
// the screen.
namespace characters {

class Helicopter : public zarn::event::Entity {
public:
    zarn::event::CID Init() override { return CID = Register(); }

    zarn::event::CID CID;
    std::shared_ptr<zarn::render::Reverting> anim;
    // The frame count at which the leaving started; 0 before.
    std::atomic<int> leaveFrame{0};
    // Fade steps taken so far.
    std::atomic<int> fades{0};
};

// Fade steps until the picture is wholly transparent: 5 of 255 alpha each.
inline constexpr int HeliFadeStep = 5;
inline constexpr int HeliFadeSteps = 255 / HeliFadeStep;
// Frames of drifting before the fade.
inline constexpr int HeliDriftFrames = 100;

// A helicopter whose picture's top-left corner is (x - 32, y - 32), on the
// floor list at layer y + 48. Missing pictures are an error.
zarn::Result<std::shared_ptr<Helicopter>> NewHelicopter(double x, double y);

// The leaving step, bound on the helicopter's identifier for "EnterFrame"
// (payload the frame count): the first frame notes when it started; then
// for 100 frames every third frame shrinks the picture a little and drifts
// it right and down; then each frame fades it, and once transparent it is
// taken off the screen and the step unbinds itself. Each shrink and fade
// replaces the one before, so the picture's history stays two versions
// long however long the scene lasts.
int heliLeave(zarn::event::CID id, const std::any& payload);

}  // namespace characters
