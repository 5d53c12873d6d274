/*
 * Holds the generator's doodad announcements in one installed mailbox, each tagged with the scene
 * epoch it was posted in. Post appends an entry and wakes every waiting receiver by closing its
 * channel. Receivers take the oldest entry of their epoch under the mutex. Entries of ended scenes
 * are dropped on each access, and also by one task per scene that waits for that scene to end.
 */
#include "structure/announcements.h"

#include <utility>

#include "zarn/go.h"

namespace structure {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<DoodadMailbox> mailbox;
};

Installed& installed() {
    // Allocated once and never freed, so it outlasts static destruction.
    static auto* slot = new Installed;
    return *slot;
}

}  // namespace

void DoodadMailbox::Post(DoodadInfo info) {
    const zarn::Epoch epoch = zarn::SceneEpoch();
    std::vector<std::shared_ptr<zarn::Chan<bool>>> wakes;
    bool sweep = false;
    {
        std::lock_guard lock(mutex_);
        dropEndedLocked(epoch);
        entries_.push_back({epoch, std::move(info)});
        // Takes every waiting receiver's channel under the lock; they are closed only after the
        // lock is let go.
        wakes.swap(wakes_);
        // Only the first post of a scene starts the task that drops its leftovers.
        sweep = sweepEpoch_ != epoch;
        sweepEpoch_ = epoch;
    }
    for (const auto& wake : wakes) wake->Close();
    if (sweep) dropAtSceneEnd(epoch);
}

std::optional<DoodadInfo> DoodadMailbox::Recv(zarn::Epoch epoch) {
    const auto sceneEnd = zarn::ClearDelayCh(epoch);
    for (;;) {
        // A fresh channel each round. It is registered under the same lock that found nothing, so
        // a post after that check still closes it.
        auto wake = std::make_shared<zarn::Chan<bool>>();
        {
            std::lock_guard lock(mutex_);
            if (auto info = takeLocked(epoch)) return info;
            // The scene of epoch has ended, so nothing more of it can be posted.
            if (sceneEnd->Closed()) return std::nullopt;
            wakes_.push_back(wake);
        }
        zarn::Select(zarn::RecvCase(*wake), zarn::RecvCase(*sceneEnd));
    }
}

std::optional<DoodadInfo> DoodadMailbox::TryRecv() {
    std::lock_guard lock(mutex_);
    return takeLocked(zarn::SceneEpoch());
}

std::size_t DoodadMailbox::Pending() {
    std::lock_guard lock(mutex_);
    dropEndedLocked(zarn::SceneEpoch());
    return entries_.size();
}

std::optional<DoodadInfo> DoodadMailbox::takeLocked(zarn::Epoch epoch) {
    // Drops against the current epoch, not the asked one, so a receiver of an ended scene finds
    // its entries gone.
    dropEndedLocked(zarn::SceneEpoch());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->epoch != epoch) continue;
        DoodadInfo info = std::move(it->info);
        entries_.erase(it);
        return info;
    }
    return std::nullopt;
}

void DoodadMailbox::dropEndedLocked(zarn::Epoch current) {
    std::erase_if(entries_, [current](const Entry& e) { return e.epoch < current; });
}

void DoodadMailbox::dropAtSceneEnd(zarn::Epoch epoch) {
    // A task that lives exactly as long as the scene: it wakes at the scene
    // end, drops what nobody took and ends. It holds the mailbox weakly, so
    // a mailbox that is let go of goes away with what it held.
    std::weak_ptr<DoodadMailbox> self = weak_from_this();
    auto sceneEnd = zarn::ClearDelayCh(epoch);
    zarn::go([self, sceneEnd]() {
        sceneEnd->Recv();
        if (auto mailbox = self.lock()) {
            std::lock_guard lock(mailbox->mutex_);
            mailbox->dropEndedLocked(zarn::SceneEpoch());
        }
    });
}

void SetTriggerChan(std::shared_ptr<DoodadMailbox> mailbox) {
    std::lock_guard lock(installed().mutex);
    installed().mailbox = std::move(mailbox);
}

std::shared_ptr<DoodadMailbox> TriggerChan() {
    std::lock_guard lock(installed().mutex);
    return installed().mailbox;
}

void Announce(DoodadInfo info) {
    if (auto mailbox = TriggerChan()) mailbox->Post(std::move(info));
}

}  // namespace structure
