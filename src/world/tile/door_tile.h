#pragma once

#include <any>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tile/collision_tile.h"
#include "zarn/event/cid.h"
#include "zarn/event/entity.h"
#include "zarn/render/compound.h"
#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"

namespace tile {

// How long a door stays open, counted from the hit that opened it.
inline constexpr std::chrono::seconds DoorCloseDelay{2};

// A door with a keycard lock. Its picture is a compound of four states,
// "closing" (where every door starts), "closed", "opening" and "open"; a hit
// with the open code opens a closed door, and it closes again on its own.
// Whether a character may pass is the character's affair: the box keeps the
// door label in every state.
class DoorTile final : public zarn::event::Entity, public CollisionTile {
public:
    DoorTile() = default;
    DoorTile(const DoorTile& other);
    DoorTile& operator=(const DoorTile&) = delete;

    // Takes the door's compound, registers the door and binds its handlers,
    // makes its box (carrying the door's identifier), tells the compound's
    // animations to report their ends to the door, lifts a tall door's
    // picture by one cell and tints the lock with the stored keycard.
    Tile& AssignRenderable(int climate, int id) override;
    std::shared_ptr<Tile> Copy() const override;

    // Registers the door and binds "onHit" and "AnimationEnd" to it.
    zarn::event::CID Init() override;

    // Tints the lock in the keycard's colour wherever the picture shows it
    // (when there is a picture) and keeps the number: 0 for none, 1 to 4 for
    // the keycard colours. A new lock replaces the old tint.
    void LockWith(int n);
    int Lock() const { return lock_.load(); }
    zarn::event::CID GetCID() const { return cid_; }
    // The state shown now; empty without a compound.
    std::string State() const;
    // Closings scheduled so far: one per opening.
    int ClosingsStarted() const { return closingsStarted_.load(); }

private:
    // A lock as one picture of the door shows it, with the lock as it was
    // drawn: every tint starts from that, so tints never mix.
    struct LockPicture {
        std::shared_ptr<zarn::render::Sprite> shown;
        std::optional<zarn::render::RGBA> untinted;
    };

    std::shared_ptr<zarn::render::Compound> compound() const;
    int onHit(const std::any& payload);
    int onAnimationEnd();
    void close();

    zarn::event::CID cid_;
    std::atomic<int> lock_ = 0;
    // Found when the picture is assigned; a copy of the door shares them with
    // its picture.
    std::vector<LockPicture> locks_;
    std::atomic<int> closingsStarted_ = 0;
    // A state is read and changed as one step, so two hits at once open the
    // door once and start one closing.
    mutable std::mutex stateMutex_;
};

}  // namespace tile
