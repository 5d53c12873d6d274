/*
 * Reacts to what the player's foot touches, by the label of the box touched. Blocking handlers
 * call SetStopXY to mark an axis and its overlap, and the frame step undoes that overlap
 * afterwards. The other handlers raise alerts, open doors, collect pickups or end the level. Every
 * handler first looks up the player from its identifier and does nothing if that fails.
 */
#include "characters/player_collision.h"

#include <cmath>
#include <memory>
#include <mutex>

#include "characters/player.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "effects/pickup.h"
#include "tile/door_tile.h"
#include "zarn/audio/font.h"
#include "zarn/audio/channel.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/physics/force.h"

namespace characters {
namespace {

constexpr const char* kPickupSound = "Pickup_1.wav";

std::shared_ptr<Player> PlayerOf(zarn::event::CID id) { return id.E<Player>(); }

void RaiseAlertAt(const Player& player) {
    zarn::event::Trigger("Alert", class_::AlertPayload{player.X(), player.Y()});
}

void playerStop(const zarn::collision::Space& own, const zarn::collision::Space& other) {
    // The player's own boxes (its body, its foot in its own search).
    if (own.GetCID() == other.GetCID()) return;
    auto player = PlayerOf(own.GetCID());
    if (!player) return;
    // Walls belong to no one: there is nobody to shove.
    if (!other.GetCID().IsGlobal()) {
        // The push carries a copy of the player's step and its mass, so the shoved character moves
        // along the player's motion.
        other.GetCID().Trigger("push", zarn::physics::DefaultForceVector(player->Delta.Copy(), player->GetMass()));
    }
    SetStopXY(*player, other);
}

void playerCollideLevelEnd(zarn::event::CID own, zarn::event::CID) {
    // Only sets the flag; whatever reads LevelComplete acts on it.
    if (auto player = PlayerOf(own)) player->LevelComplete.store(true);
}

void playerCollidePickup(zarn::event::CID own, zarn::event::CID other) {
    auto player = PlayerOf(own);
    if (!player) return;
    // The lock and the per-frame flag allow at most one pickup each frame, even with the foot
    // handlers running at once.
    std::lock_guard lock(player->pickupLock);
    if (player->pickupThisFrame.load()) return;
    auto pickup = other.E<effects::Pickup>();
    if (!pickup) {
        zarn::dlog::Error("Got nil pickup");
        return;
    }
    // A pickup the kit cannot hold stays in the world and leaves the frame's one pickup unused.
    if (!player->AddBonus(pickup->Bonus, pickup->Payload)) return;
    player->pickupThisFrame.store(true);
    pickup->Destroy();
    // A sound that fails to play is only logged, since the pickup is already taken.
    if (auto played = zarn::audio::PlayWav(kPickupSound); !played) {
        zarn::dlog::Verb("The pickup sound did not play:", played.error().Message());
    }
}

// The box touched is the door's own, carrying the door's identifier.
void playerCollideDoor(const zarn::collision::Space& own, const zarn::collision::Space& box) {
    auto player = PlayerOf(own.GetCID());
    auto door = box.GetCID().E<tile::DoorTile>();
    if (!player || !door) return;
    const int lock = door->Lock();
    // Lock 0 opens for anyone; any other lock opens only for the keycard with the same number.
    if (lock != 0 && lock != player->Keycard.load()) {
        SetStopXY(*player, box);
        player->Sounds().lockedDoor.Send(zarn::audio::Signal(0));
        return;
    }
    // The door's onHit handler does the opening.
    box.GetCID().Trigger("onHit", class_::HitPayload{class_::LabelDoorOpen, 0});
}

void playerAlert(const zarn::collision::Space& own, const zarn::collision::Space&) {
    if (auto player = PlayerOf(own.GetCID())) RaiseAlertAt(*player);
}

void playerOrbCollide(const zarn::collision::Space& own, const zarn::collision::Space& other) {
    auto player = PlayerOf(own.GetCID());
    // A crawling player passes an orb's foot without being stopped or noticed.
    if (!player || player->crawling.load()) return;
    SetStopXY(*player, other);
    RaiseAlertAt(*player);
}

void playerCollideCrawlspace(const zarn::collision::Space& own, const zarn::collision::Space& other) {
    auto player = PlayerOf(own.GetCID());
    if (!player || player->crawling.load()) return;
    SetStopXY(*player, other);
}

}  // namespace

// Example: overlaps of ox 3 and oy -10 block x and store 3. Each call overwrites the stored
// overlap, so when several boxes block the same axis in one frame, the last one stored wins.
void SetStopXY(Player& player, const zarn::collision::Space& box) {
    const auto [ox, oy] = player.FootSpace.Overlap(box);
    if (std::abs(oy) > std::abs(ox)) {
        player.overlapX.store(ox);
        player.stopMovingX.store(true);
    } else {
        player.overlapY.store(oy);
        player.stopMovingY.store(true);
    }
}

const std::map<zarn::collision::Label, zarn::collision::OnHit>& playerCollisionBindings() {
    using zarn::collision::OnIDs;
    // Built once; a label not listed here has no effect on the foot.
    static const std::map<zarn::collision::Label, zarn::collision::OnHit> bindings{
        {class_::LabelSolid, playerStop},
        {class_::LabelLevelEnd, OnIDs(playerCollideLevelEnd)},
        {class_::LabelPickup, OnIDs(playerCollidePickup)},
        {class_::LabelCrawlspace, playerCollideCrawlspace},
        {class_::LabelDoor, playerCollideDoor},
        {class_::LabelFoot, playerStop},
        {class_::LabelOrbFoot, playerOrbCollide},
        {class_::LabelGoon, playerAlert},
        {class_::LabelTrashcan, playerAlert},
        {class_::LabelRoomba, playerStop},
    };
    return bindings;
}

}  // namespace characters
