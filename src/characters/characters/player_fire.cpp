/*
 * Player members that launch attacks. FireGun and Stab share the muzzle offsets and the shot
 * cooldown: a nonzero shootCooldown blocks both, and each sets it to its weapon's Delay, stops
 * movement and sets an action pose through SetActionPose. ThrowGrenade launches a thrown effect
 * from the selected grenade slot.
 */
#include <string>

#include "characters/player.h"
#include "effects/thrown.h"
#include "stat/trigger.h"
#include "zarn/dlog/dlog.h"

// Shooting and throwing: what leaves the player's hands.
namespace characters {
namespace {

constexpr int kGrenadeLife = 240;

struct Muzzle {
    double dx = 0;
    double dy = 0;
};

// Where a shot or a stab leaves the body, from the player's position.
Muzzle MuzzleFor(const std::string& dir, bool crawling) {
    // The offsets are taken from the player's position: facing RT while crawling gives (16, 6),
    // and an unknown facing fires from the position itself.
    if (dir == "DN") return {8, 8};
    if (dir == "LT") return {0, crawling ? 6.0 : 0.0};
    if (dir == "RT") return {16, crawling ? 6.0 : 0.0};
    if (dir == "UP") return {8, -8};
    return {};
}

}  // namespace

void Player::FireGun(double angle) {
    if (shootCooldown.load() != 0) return;
    tools::firearms::Firearm gun = GetFirearm(0);
    const int slot = AmmoSlot(gun.AmmoType);
    // A firearm with no slot for its ammo type, or an empty count, plays the out-of-ammo sound and
    // sets no cooldown.
    if (slot < 0 || Ammo(slot) == 0) {
        sounds_.outOfAmmo.Send(zarn::audio::Signal(0));
        return;
    }
    const bool low = crawling.load();
    // Lying down leaves room for a pistol only.
    if (low && gun.Name != "Pistol") return;

    const std::string dir = Dir();
    const Muzzle m = MuzzleFor(dir, low);
    gun.Fire(X() + m.dx, Y() + m.dy, angle, CID, *aim_);
    shootCooldown.store(gun.Delay);
    stat_::Inc("ShotFired");

    auto& count = (*ammos_)[static_cast<std::size_t>(slot)];
    // Takes AmmoPerShot off in a compare-exchange loop so that a concurrent change to the count is
    // not lost, clamped at 0: with 2 left and 3 per shot the count becomes 0. AmmoUnlimited is
    // left untouched.
    int have = count.load();
    while (have != AmmoUnlimited && !count.compare_exchange_weak(have, std::max(0, have - gun.AmmoPerShot))) {
    }
    // AmmoSpent receives the full AmmoPerShot even when the clamp took less.
    if (have != AmmoUnlimited) stat_::Trigger("AmmoSpent", gun.AmmoPerShot);
    moving.store(false);
    // The pose name is an optional "crawl" prefix, then the gun's animation, then the facing.
    SetActionPose((low ? "crawl" : "") + gun.Anim + dir);
}

void Player::Stab() {
    if (shootCooldown.load() != 0) return;
    const bool low = crawling.load();
    const std::string dir = Dir();
    const Muzzle m = MuzzleFor(dir, low);
    tools::firearms::Firearm knife = GetKnife();
    // A stab always goes along the facing and needs no ammunition.
    knife.Fire(X() + m.dx, Y() + m.dy, FacingAngle(dir), CID, *aim_);
    stat_::Inc("KnifeAttack");
    shootCooldown.store(knife.Delay);
    moving.store(false);
    SetActionPose((low ? "crawl" : "") + knife.Anim + dir);
}

void Player::SetActionPose(const std::string& pose) {
    const auto body = Animation();
    if (!body) return;
    if (auto set = body->Set(pose); !set) zarn::dlog::Error(set.error().Message());
    // Only an animated pose locks movement; a static pose leaves canMove as it was.
    if (!body->IsStatic()) canMove.store(false);
}

void Player::ThrowGrenade(double tx, double ty) {
    const int slot = CurGrenade();
    // Only grenade slots 0 to 3 are thrown.
    if (slot < 0 || slot > 3) return;
    tools::grenades::Grenade g = GetGrenade(slot);
    if (g.Uses() < 1 || !g.Image) return;
    canMove.store(false);
    effects::NewThrown(X(), Y(), tx, ty, g.Image->Copy(), g.Effect, kGrenadeLife);
    g.TakeOne();
    if (const auto body = Animation()) (void)body->Set("throw" + Dir());
}

}  // namespace characters
