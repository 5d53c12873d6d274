#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "effects/hit_prop.h"
#include "zarn/chan.h"
#include "zarn/epoch.h"

// How the level generator tells the game's scenes about the terminals and
// keycard encoders it spawns.
namespace structure {

// A spawned terminal (ID 22) or keycard encoder (27 to 30).
struct DoodadInfo {
    std::shared_ptr<effects::SpecialDoodad> Sd;
    int ID = 0;
};

// The announcements of the scene that is running. Posting never blocks: in
// most levels nobody receives, and level generation must not wait. What is
// not taken is dropped when the scene it was posted in ends (its scene
// epoch), so no announcement and no task outlives its level.
class DoodadMailbox : public std::enable_shared_from_this<DoodadMailbox> {
public:
    // Make it with std::make_shared: it drops a scene's leftovers from a
    // task that holds it weakly.
    // Keeps info for receivers of the current scene; returns at once.
    void Post(DoodadInfo info);
    // The oldest announcement of the scene of `epoch`; waits for one until
    // that scene ends, which gives nothing.
    std::optional<DoodadInfo> Recv(zarn::Epoch epoch = zarn::SceneEpoch());
    // The oldest announcement of the current scene, if there is one.
    std::optional<DoodadInfo> TryRecv();
    // Announcements of the current scene not yet taken.
    std::size_t Pending();

private:
    struct Entry {
        zarn::Epoch epoch;
        DoodadInfo info;
    };

    std::optional<DoodadInfo> takeLocked(zarn::Epoch epoch);
    void dropEndedLocked(zarn::Epoch current);
    // Drops the scene's leftovers as soon as it ends.
    void dropAtSceneEnd(zarn::Epoch epoch);

    std::mutex mutex_;
    std::deque<Entry> entries_;
    // One per waiting receiver, closed by the next post: a close is never
    // missed, even by a receiver that starts waiting after it.
    std::vector<std::shared_ptr<zarn::Chan<bool>>> wakes_;
    // The last scene whose leftovers are already due to be dropped.
    zarn::Epoch sweepEpoch_ = 0;
};

// The mailbox the game's scenes installed for the generator's announcements;
// none until then, and announcements are then dropped.
void SetTriggerChan(std::shared_ptr<DoodadMailbox> mailbox);
std::shared_ptr<DoodadMailbox> TriggerChan();

// Posts info to the installed mailbox, if there is one.
void Announce(DoodadInfo info);

}  // namespace structure
