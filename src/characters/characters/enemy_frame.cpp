/*
 * Runs one brain frame for an enemy: enterAI resolves the enemy, adopts any waiting path, runs the
 * state's step through StateStep unless the enemy is stunned or asleep, then looks, moves by Delta
 * and checks the foot box. A blocked frame goes to BlockedFrame, which undoes the move, acts on
 * CountBlockedFrame's verdict and pushes out of any leftover overlap. A free frame only updates
 * the stopped counter through CountFreeFrame and runs the foot handlers. The counter is shared by
 * both rules: positive while blocked, negative after one free frame, zero after two.
 */
#include "characters/enemy_frame.h"

#include <cstdlib>
#include <memory>

#include "characters/enemy.h"
#include "characters/steering.h"
#include "class/world_hold.h"
#include "class/payloads.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"

namespace characters {

namespace {

// The state's own step; false when the frame ends here.
bool StateStep(Enemy& e, AI& ai, int state) {
    switch (state) {
        case StateIdle:
            return false;
        case StateWait: {
            // The counter drops before the test, so a WaitTime of 3 keeps waiting through three
            // calls and switches on the fourth, when it reaches -1; that frame ends without a
            // move.
            const int left = --ai.WaitTime;
            zarn::dlog::Warn("WaitTime", left);
            if (left < 0) {
                ai.State = ai.AfterWaitState.load();
                return false;
            }
            return true;
        }
        case StatePatrol:
        case StateAlertSearch:
            // Returns true even without a route, so the enemy still moves by its current Delta.
            if (ai.HasPatrol()) patrolState(e);
            return true;
        case StateWander:
        case StateCaution:
            if (ai.HasPatrol()) wanderState(ai);
            return true;
        case StateRaiseAlarm: {
            // The level counts the alert when it starts one; raising it is
            // all the brain does.
            const auto [x, y] = ai.PlayerPos();
            zarn::event::Trigger("Alert", class_::AlertPayload{x, y});
            // Switching to Engage here makes the alert fire once, not on every frame.
            ai.State = StateEngage;
            e.ReactToPlayer();
            return true;
        }
        case StateEngage:
            e.ReactToPlayer();
            return true;
        case StateSweep:
            e.Sweep();
            return true;
        default:
            return true;
    }
}

void BlockedFrame(Enemy& e, AI& ai) {
    // Reversing Delta and shifting again undoes this frame's move.
    ai.Delta.Scale(-1);
    e.ShiftDelta();
    const BlockedCount count = CountBlockedFrame(ai.State.load(), ai.FramesStopped());
    ai.SetFramesStopped(count.framesStopped);
    switch (count.action) {
        case BlockedAction::None:
            break;
        case BlockedAction::EndLeg:
            ai.WanderTime = 0;
            break;
        case BlockedAction::SkipPatrolNode:
            ai.AdvancePatrolNode();
            ai.NewAStar();
            break;
        case BlockedAction::GiveUpPatrol:
            ai.State = StateWander;
            // Wandering starts with a quarter of the default switch time.
            ai.SwitchTime = ai.DefSwitchTime.load() / 4;
            break;
        case BlockedAction::Caution:
            e.SetCaution();
            ai.NewAStar();
            break;
        case BlockedAction::GiveUpSearch:
            ai.State = StateCaution;
            ai.SwitchTime = ai.DefSwitchTime.load() / 4;
            break;
    }
    // Still inside: out along the shortest way, one pixel.
    if (const zarn::collision::Space wall = e.FootCheck()) {
        // The overlap vector is cut to unit length, so the push out is one pixel per blocked frame
        // however deep the overlap.
        const zarn::physics::Vector out = ai.FootSpace.OverlapVector(wall);
        if (out.Magnitude() > 0) {
            out.Normalize();
            ai.Delta.Add(out);
            e.ShiftDelta();
        }
    }
}

}  // namespace

BlockedCount CountBlockedFrame(int state, int framesStopped) {
    // Taking the absolute value resumes a count parked negative: blocked at -3 after one free
    // frame gives c = 3, so the patrol returns 4 with no action.
    const int c = std::abs(framesStopped);
    switch (state) {
        case StateWander:
        case StateCaution:
            // Wander and caution keep the counter as it is; every blocked frame only ends the leg.
            return {c, BlockedAction::EndLeg};
        case StatePatrol:
            if (c == 4) return {c + 1, BlockedAction::SkipPatrolNode};
            if (c == 9) return {0, BlockedAction::GiveUpPatrol};
            return {c + 1, BlockedAction::None};
        case StateAlertSearch:
            if (c == 2) return {c + 1, BlockedAction::Caution};
            if (c == 5) return {0, BlockedAction::GiveUpSearch};
            return {c + 1, BlockedAction::None};
        default:
            return {c, BlockedAction::None};
    }
}

// 5 becomes -5 after one free frame, and -5 becomes 0 after the next; 0 stays 0.
int CountFreeFrame(int framesStopped) { return framesStopped < 0 ? 0 : -framesStopped; }

int enterAI(zarn::event::CID id, const std::any&) {
    if (class_::WorldHeld()) return zarn::event::KeepBinding;
    const std::shared_ptr<Enemy> enemy = id.E<Enemy>();
    if (!enemy) return zarn::event::KeepBinding;
    AI& ai = enemy->GetAI();
    const int state = ai.State.load();
    zarn::dlog::Info("State", state);
    // A path searched while the enemy had none is walked at once.
    ai.AdoptPath(true);
    const Effected& status = enemy->GetEffected();
    // Short-circuit: a stunned or sleeping enemy skips its state step but still moves, collides
    // and takes friction below.
    if (!status.Stunned() && !status.Slept() && !StateStep(*enemy, ai, state)) return zarn::event::KeepBinding;

    enemy->Look();
    enemy->ShiftDelta();
    if (enemy->FootCheck()) {
        BlockedFrame(*enemy, ai);
    } else {
        ai.SetFramesStopped(CountFreeFrame(ai.FramesStopped()));
        ai.RunFootHandlers();
    }
    ai.AdoptPath();
    // The surface's friction is used for this frame only; resetting it to 1 means it must be set
    // again each frame to last.
    ai.ApplyFriction(ai.GetEnvFriction());
    ai.SetEnvFriction(1);
    return zarn::event::KeepBinding;
}

}  // namespace characters
