/*
 * Runs the player's per-frame step and its keyboard and mouse control. PlayerEnter clears the
 * frame's flags and checks for death and incapacity. It then chooses between firing, aiming and
 * moving, applies the step, runs the foot collision handlers and pushes the player back out of
 * whatever blocked it. Moving also recentres the screen, updates the facing and pose, and plays
 * footsteps. PlayerControlHandlers binds this step to EnterFrame, beside statistic timers and
 * counters for running and each status.
 */
#include "characters/player_control.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>

#include "characters/player.h"
#include "characters/player_actions.h"
#include "class/payloads.h"
#include "stat/trigger.h"
#include "zarn/audio/channel.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/keys.h"
#include "zarn/mouse/event.h"
#include "zarn/physics/vector.h"
#include "zarn/rng/rng.h"
#include "zarn/state.h"
#include "zarn/viewport.h"

namespace characters {
namespace {

// The body sprite is placed this far above the player's position each frame.
constexpr double kBodyAbovePosition = 16;
// The inventory key must be held longer than this before InventoryHeld fires.
constexpr auto kInventoryHold = std::chrono::milliseconds(750);
constexpr double kTiny = 0.001;
constexpr double kDeviceDisplayOffset = 250;
constexpr double kBurningCrawlDamping = 0.999;

// True from the frame the inventory key passed its hold until the key's
// next release is handled; shared by every player, like the key itself.
std::atomic<bool> inventoryHeldOut{false};

// Magnitudes under 0.001 become 0, so rounding noise reads as standing still.
double Trim(double v) { return std::abs(v) < kTiny ? 0 : v; }

// The facing of a shot at t degrees, t in (-90, 270]; empty keeps it.
std::string FacingOfAngle(double t) {
    // Examples: 100 gives DN, 200 gives LT and -60 gives UP; 270 falls in the UP band.
    if (t > 315 || (t > -45 && t <= 45)) return "RT";
    if (t > 45 && t <= 135) return "DN";
    if (t > 135 && t <= 225) return "LT";
    if ((t > 225 && t <= 315) || (t > -135 && t <= -45)) return "UP";
    return {};
}

// A health below 0 starts the dying sequence, once, however far below it
// fell; true when the frame ends here.
bool DyingCheck(Player& p) {
    // A health of exactly 0 is still alive.
    if (!p.Healthy::Dead() && p.Health() >= 0) return false;
    StartDyingSequence(p);
    return true;
}

void InventoryHold() {
    const auto [down, held] = zarn::IsHeld("I");
    // The exchange lets InventoryHeld fire once per hold; EndInventoryHold clears the flag for the
    // next hold.
    if (down && held > kInventoryHold && !inventoryHeldOut.exchange(true)) zarn::event::Trigger("InventoryHeld");
}

// Logs sleep and stun as they change; true when either holds the player.
bool Incapacitated(Player& p) {
    auto& status = p.GetEffected();
    const bool slept = status.Slept();
    const bool stunned = status.Stunned();
    // Packs both states into a value from 0 to 3, so a single exchange tells whether either one
    // changed since the last frame.
    const int now = (slept ? 1 : 0) | (stunned ? 2 : 0);
    if (p.statusLogged.exchange(now) != now) {
        zarn::dlog::Info("Player is slept:", slept, " stunned: ", stunned);
    }
    return now != 0;
}

void Fire(Player& p, double x, double y) {
    // Firing reveals a hiding player.
    p.EndHiding();
    // Without aim mode, or while crawling, the shot follows the current facing.
    double angle = FacingAngle(p.Dir());
    if (p.aimMode.load() && !p.crawling.load()) {
        const auto mouse = zarn::mouse::LastMouseEvent();
        const auto view = zarn::ViewPos.load();
        const double dx = mouse.X + view.X - x;
        const double dy = mouse.Y + view.Y - y;
        // Gives degrees clockwise from the right, with y growing down: a cursor straight to the
        // right gives 0 and one straight below gives 90. The result lies in [-90, 270].
        angle = 90 - std::atan2(dx, dy) * 180 / std::numbers::pi;
        if (auto dir = FacingOfAngle(angle); !dir.empty()) p.SetDir(dir);
    }
    p.FireGun(angle);
}

// One unit of the running device's battery; the device goes off when spent.
void DrainBattery(Player& p) {
    p.UpdateDevice(0, [](tools::devices::Device& device) {
        if (!device.HasBattery || !device.Active) return;
        device.Ammo -= 1;
        // Reports every tenth unit: going from 31 to 30 reports, going from 30 to 29 does not.
        if (device.Ammo % 10 == 0) zarn::event::Trigger("DeviceBatteryChange", device.Ammo);
        // At 0 the device switches off, so later frames drain nothing from it.
        if (device.Ammo < 1) device.Deactivate();
    });
}

double Speed(Player& p, bool running) {
    double s = running ? PlayerRunSpeed : PlayerWalkSpeed;
    // Oil slows walking and running by the same penalty.
    if (p.GetEffected().Oiled()) s -= PlayerOiledPenalty;
    return s;
}

zarn::physics::Vector ReadKeys(double s) {
    double vx = 0;
    double vy = 0;
    // S beats W and A beats D when both are held; a diagonal gets s on both axes.
    if (zarn::IsDown("S")) {
        vy = s;
    } else if (zarn::IsDown("W")) {
        vy = -s;
    }
    if (zarn::IsDown("A")) {
        vx = -s;
    } else if (zarn::IsDown("D")) {
        vx = s;
    }
    return zarn::physics::NewVector(Trim(vx), Trim(vy));
}

// Moves the player back out of what blocked it, taking the blocked part out
// of its step.
void PushBack(Player& p) {
    const double wx = -p.overlapX.load();
    const double wy = -p.overlapY.load();
    const double mx = p.MoveDir.X();
    const double my = p.MoveDir.Y();
    // An axis whose push-back outweighs the step stops; otherwise the push-back is taken out of
    // the step. Example: a step of 2 with an overlap of 3 gives 0 on x, and with an overlap of 1
    // gives 1.
    p.MoveDir.SetPos(std::abs(wx) > std::abs(mx) ? 0 : Trim(mx + wx), std::abs(wy) > std::abs(my) ? 0 : Trim(my + wy));
    const auto w = zarn::physics::NewVector(wx, wy);
    // The push-back also goes into Delta and the position, so the player leaves the box in this
    // same frame.
    p.Delta.Add(w);
    p.ShiftVectorPos(w);
}

// Which step sound plays shapes nothing, so it draws from the shared
// source and leaves the scene's generator to the rewards.
void Footsteps(Player& p, bool running, double x, double y) {
    const auto& foot = p.Sounds().foot;
    // The channel drops what comes during its pause, so a send never waits.
    if (p.crawling.load()) {
        // Crawling, running and walking each draw from their own range of step signals.
        foot.Send(zarn::audio::Signal(4 + static_cast<int>(zarn::rng::Intn(3))));
        if (p.GetEffected().OnFire()) p.GetEffected().ScaleGradients(kBurningCrawlDamping, 1, 1);
        return;
    }
    if (running) {
        foot.Send(zarn::audio::Signal(2 + static_cast<int>(zarn::rng::Intn(2))));
        // Only running raises a Noise event, at the player's position.
        zarn::event::Trigger("Noise", class_::NoisePayload{x, y, PlayerRunNoise});
        return;
    }
    foot.Send(zarn::audio::Signal(static_cast<int>(zarn::rng::Intn(2))));
}

}  // namespace

double FacingAngle(const std::string& dir) {
    // Any other facing, RT included, is 0 degrees.
    if (dir == "DN") return 90;
    if (dir == "LT") return 180;
    if (dir == "UP") return 270;
    return 0;
}

void Player::EndHiding() {
    Space.UpdateLabel(class_::LabelPlayer);
    // Ending a fake death forces the pose past any uninterruptable animation.
    if (fakeDying.exchange(false)) UpdateAnimation(true);
}

void Player::FaceMoveDir() {
    const double mx = MoveDir.X();
    const double my = MoveDir.Y();
    // The larger axis decides the facing, the vertical one on a tie; steps under 0.001 keep the
    // facing as it is.
    if (std::abs(mx) > std::abs(my)) {
        if (mx < -kTiny) SetDir("LT");
        if (mx > kTiny) SetDir("RT");
    } else {
        if (my < -kTiny) SetDir("UP");
        if (my > kTiny) SetDir("DN");
    }
}

int PlayerEnter(zarn::event::CID id, const std::any&) {
    auto player = id.E<Player>();
    if (!player) {
        zarn::dlog::Error("The player's frame step is bound to", id, "which is no player");
        return zarn::event::KeepBinding;
    }
    Player& p = *player;
    // Cleared first so that this frame may take one pickup again.
    p.pickupThisFrame.store(false);
    // The friction set during the last frame applies now, then ground friction is restored;
    // another surface's friction must be set again each frame to last.
    p.ApplyFriction(p.GetEnvFriction());
    p.SetEnvFriction(PlayerGroundFriction);
    // The body follows the player even on the frames that return early below.
    p.R->SetPos(p.X(), p.Y() - kBodyAbovePosition);

    // Dying returns before the stop flags are cleared and before any input is read.
    if (DyingCheck(p)) return zarn::event::KeepBinding;

    p.stopMovingX.store(false);
    p.stopMovingY.store(false);
    p.overlapX.store(0);
    p.overlapY.store(0);
    if (p.shootCooldown.load() > 0) p.shootCooldown.fetch_sub(1);
    InventoryHold();
    // The inventory hold is still tracked while the player is asleep or stunned; moving and firing
    // are not.
    if (Incapacitated(p)) return zarn::event::KeepBinding;

    const double x = p.X();
    const double y = p.Y();
    p.aimMode.store(zarn::IsDown("LeftControl"));
    auto v = zarn::physics::NewVector(0, 0);
    double s = PlayerWalkSpeed;
    // Firing takes the whole frame: while the mouse is down the player neither moves nor drains
    // the battery, and s stays at walking speed.
    if (zarn::IsDown("LeftMouse")) {
        Fire(p, x, y);
    } else if (p.aimMode.load()) {
        // Aiming stands the player still and updates the pose only if it was moving.
        if (p.moving.exchange(false)) p.UpdateAnimation(false);
    } else if (p.canMove.load()) {
        DrainBattery(p);
        s = Speed(p, zarn::IsDown("LeftShift") && !p.crawling.load());
        v = ReadKeys(s);
    }

    p.MoveDir.SetPos(v.X(), v.Y());
    if (p.Delta.Magnitude() != 0) {
        // Any motion ends a fake death while the first device is FDP.
        if (p.GetDevice(0).Name == "FDP") p.EndHiding();
        p.UpdateSpaces();
    }
    p.Delta.Add(v);
    p.ShiftDeltaPos();
    // No lock of the player's is held here: the handlers take the pickup lock.
    p.RunFootHandlers();

    const bool stopX = p.stopMovingX.load();
    const bool stopY = p.stopMovingY.load();
    // The push-back has to come after the foot handlers, which set the flags and overlaps it
    // reads.
    if (stopX || stopY) PushBack(p);
    // When both axes are blocked the frame ends with the player standing and the screen left where
    // it was.
    if (stopX && stopY) {
        p.moving.store(false);
        p.UpdateAnimation(false);
        return zarn::event::KeepBinding;
    }

    const bool still = p.Delta.Magnitude() == 0;
    if (!still) {
        // Centres the view on the player whenever it moved.
        zarn::SetScreen(static_cast<int>(p.X()) - zarn::ScreenWidth.load() / 2,
                        static_cast<int>(p.Y()) - zarn::ScreenHeight.load() / 2);
        p.FaceMoveDir();
        p.moving.store(true);
        p.UpdateAnimation(false);
    } else if (p.moving.exchange(false)) {
        p.UpdateAnimation(false);
    }
    // Aiming or standing still plays no footsteps and leaves the device display where it was.
    if (p.aimMode.load() || still) return zarn::event::KeepBinding;

    p.GetDevice(0).SetDisplayPos(p.X() - kDeviceDisplayOffset, p.Y() - kDeviceDisplayOffset);
    // An s above walking speed means the run key was down and the player was not crawling.
    Footsteps(p, s > PlayerWalkSpeed, p.X(), p.Y());
    return zarn::event::KeepBinding;
}

// True when a hold had fired; it resets the flag so the next hold fires again.
bool EndInventoryHold() { return inventoryHeldOut.exchange(false); }

zarn::event::BindingSet::Handlers PlayerControlHandlers() {
    // Beside the frame step, these map the status start and stop events to timed statistics and
    // counters.
    return {
        {"EnterFrame", PlayerEnter},
        {"KeyDownLeftShift", stat_::TimedOn("Running")},
        {"KeyUpLeftShift", stat_::TimedOff("Running")},
        {"StunStart", stat_::Bind("StunnedSelf", 1)},
        {"FireStart", stat_::TimedOn("OnFire")},
        {"FireStop", stat_::TimedOff("OnFire")},
        {"WetStart", stat_::TimedOn("Wet")},
        {"WetStop", stat_::TimedOff("Wet")},
        {"OilStart", stat_::TimedOn("Oiled")},
        {"OilStop", stat_::TimedOff("Oiled")},
        {"SorvikStart", stat_::TimedOn("Sorviked")},
        {"SorvikStop", stat_::TimedOff("Sorviked")},
        {"Alert", stat_::Bind("Noticed", 1)},
    };
}

}  // namespace characters
