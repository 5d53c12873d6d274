/*
 * Runs a door tile's open-and-close cycle and tints its lock. AssignRenderable takes the door's
 * compound picture and registers the door through Init. It then gives the door a box that carries
 * its CID, points the opening and closing animations at that CID, and collects each lock picture
 * together with a clone of its untinted image. A hit with the door-open label turns a closed door
 * to "opening" and schedules close after DoorCloseDelay. Each animation end settles "opening" into
 * "open" and any other state into "closed". stateMutex_ guards every read-and-set of the state.
 */
#include "tile/door_tile.h"

#include <vector>

#include "class/payloads.h"
#include "effects/keycard.h"
#include "tile/ids.h"
#include "tile/renderables.h"
#include "tile/size.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/payload.h"
#include "zarn/render/color_mods.h"
#include "zarn/render/composite.h"
#include "zarn/render/sequence.h"
#include "zarn/timing/timing.h"

namespace tile {

namespace {

using zarn::render::Composite;
using zarn::render::Compound;
using zarn::render::Modifiable;
using zarn::render::Sequence;

// The lock is the second member of every composite of a door's states,
// the states themselves and the frames of its animations alike: the closed
// door, and for a side door the half-open one too.
std::vector<std::shared_ptr<Modifiable>> LocksShown(const Compound& door) {
    std::vector<std::shared_ptr<Modifiable>> locks;
    const auto add = [&locks](const std::shared_ptr<Modifiable>& picture) {
        const auto composite = std::dynamic_pointer_cast<Composite>(picture);
        if (!composite) return;
        const auto members = composite->Members();
        // A state or frame that is not a composite with at least two members adds no lock; members
        // past the second are ignored.
        if (members.size() >= 2) locks.push_back(members[1]);
    };
    for (const auto& [name, state] : door.GetStates()) {
        if (const auto seq = std::dynamic_pointer_cast<Sequence>(state)) {
            // The lock lives inside each frame, so animations are searched frame by frame.
            for (const auto& frame : seq->Frames()) add(frame);
        } else {
            add(state);
        }
    }
    return locks;
}

std::shared_ptr<Sequence> SequenceOf(const Compound& door, const std::string& state) {
    return std::dynamic_pointer_cast<Sequence>(door.Sub(state));
}

}  // namespace

// Atomics cannot be copied, so lock_ is loaded. The mutex and closingsStarted_ start fresh, so a
// copy reports zero closings.
DoorTile::DoorTile(const DoorTile& other)
    : Entity(other), CollisionTile(other), cid_(other.cid_), lock_(other.lock_.load()), locks_(other.locks_) {}

std::shared_ptr<Tile> DoorTile::Copy() const { return std::make_shared<DoorTile>(*this); }

std::shared_ptr<Compound> DoorTile::compound() const { return std::dynamic_pointer_cast<Compound>(GetR()); }

Tile& DoorTile::AssignRenderable(int climate, int id) {
    setRenderable(ParseTileRenderable(climate, id), id);
    const auto door = compound();
    // Any other picture is kept, but the door then has no states, no lock pictures and no
    // animation reports.
    if (GetR() && !door) zarn::dlog::Error("Door ", id, " of climate ", climate, " has no compound of states");
    // Init must come first because the box and the animations carry cid_, which Init sets.
    Init();
    setSpace(zarn::collision::NewFullSpace(0, 0, TileWidthf64, TileHeightf64, class_::LabelDoor, cid_));
    locks_.clear();
    if (door) {
        for (const char* state : {"opening", "closing"}) {
            if (auto seq = SequenceOf(*door, state)) seq->SetCID(cid_);
        }
        for (const auto& lock : LocksShown(*door)) {
            const auto sprite = std::dynamic_pointer_cast<zarn::render::Sprite>(lock);
            if (!sprite) {
                zarn::dlog::Error("Door ", id, " of climate ", climate, " has a lock that is not a single image");
                continue;
            }
            const auto img = sprite->GetRGBA();
            // The clone keeps the drawn image apart from later tints. A sprite without an image is
            // kept but never tinted.
            locks_.push_back({sprite, img ? std::optional(img->Clone()) : std::nullopt});
        }
    }
    // A tall door's picture is lifted by one tile height so it stands above its cell.
    if (id == TallDoor && GetR()) GetR()->ShiftY(-TileHeightf64);
    // Reapplies the stored number to the newly found lock pictures, so reassigning the picture
    // keeps the keycard colour.
    LockWith(Lock());
    return *this;
}

zarn::event::CID DoorTile::Init() {
    cid_ = Register();
    // shared_from_this needs the door to be held by a shared_ptr already. The handlers hold the
    // door weakly, so once it is gone they keep their binding and do nothing.
    const std::weak_ptr<DoorTile> self = std::dynamic_pointer_cast<DoorTile>(shared_from_this());
    cid_.Bind(
        [self](zarn::event::CID, const std::any& payload) {
            const auto door = self.lock();
            return door ? door->onHit(payload) : zarn::event::KeepBinding;
        },
        "onHit");
    cid_.Bind(
        [self](zarn::event::CID, const std::any&) {
            const auto door = self.lock();
            return door ? door->onAnimationEnd() : zarn::event::KeepBinding;
        },
        "AnimationEnd");
    return cid_;
}

void DoorTile::LockWith(int n) {
    const auto tint = zarn::render::ApplyColor(effects::ParseKeycardColor(n));
    for (const auto& lock : locks_) {
        // Each tint starts from the untinted image, so locking with 2 and then with 3 shows colour
        // 3 alone.
        if (lock.untinted) lock.shown->SetRGBA(tint(*lock.untinted));
    }
    lock_.store(n);
}

std::string DoorTile::State() const {
    const auto door = compound();
    return door ? door->Get() : std::string();
}

int DoorTile::onHit(const std::any& payload) {
    const auto* hit = zarn::event::Payload<class_::HitPayload>(payload);
    if (!hit || (*hit)[0] != class_::LabelDoorOpen) return zarn::event::KeepBinding;
    const auto door = compound();
    if (!door) return zarn::event::KeepBinding;
    {
        std::lock_guard lock(stateMutex_);
        // Only a closed door opens: a hit while it is opening, open or closing is ignored and
        // schedules nothing.
        if (door->Get() != "closed") return zarn::event::KeepBinding;
        (void)door->Set("opening");
    }
    // Reached once per accepted opening, because the state check above filters out repeated hits.
    closingsStarted_.fetch_add(1);
    // The delayed call belongs to this scene: a scene end before it wakes
    // drops it, and the door of the ended level stays as it is.
    const std::weak_ptr<DoorTile> self = std::dynamic_pointer_cast<DoorTile>(shared_from_this());
    zarn::timing::GoAfter(DoorCloseDelay, [self] {
        if (const auto d = self.lock()) d->close();
    });
    return zarn::event::KeepBinding;
}

void DoorTile::close() {
    const auto door = compound();
    if (!door) return;
    std::lock_guard lock(stateMutex_);
    (void)door->Set("closing");
}

int DoorTile::onAnimationEnd() {
    const auto door = compound();
    if (!door) return zarn::event::KeepBinding;
    std::lock_guard lock(stateMutex_);
    (void)door->Set(door->Get() == "opening" ? "open" : "closed");
    return zarn::event::KeepBinding;
}

}  // namespace tile
