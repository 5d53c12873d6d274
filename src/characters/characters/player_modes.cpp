#include <mutex>
#include <string>

#include "characters/player.h"
#include "zarn/dlog/dlog.h"

// The player's binding modes and the one-way switch into "Dying".
namespace characters {
namespace {

const std::string kDying = "Dying";
const std::string kNormal = "Normal";
const std::string kPause = "Pause";

}  // namespace

void Player::EnterMode(const std::string& mode) {
    std::lock_guard lock(modeMutex_);
    if (dying_.load()) return;
    const auto* mapping = modes_->Find(mode);
    if (!mapping) {
        zarn::dlog::Error("The player has no binding mode", mode);
        return;
    }
    mode_ = mode;
    CID.RebindMapping(*mapping);
}

std::string Player::Mode() const {
    std::lock_guard lock(modeMutex_);
    return mode_;
}

void Player::SetPaused(bool paused) {
    const auto body = Animation();
    std::lock_guard lock(modeMutex_);
    if (!dying_.load()) {
        if (paused && mode_ != kPause) {
            pausedFrom_ = mode_;
            if (const auto* mapping = modes_->Find(kPause)) CID.RebindMapping(*mapping);
            mode_ = kPause;
        } else if (!paused && mode_ == kPause) {
            // The inventory screen stays open through a pause: back to it.
            const std::string back = pausedFrom_.empty() ? kNormal : pausedFrom_;
            if (const auto* mapping = modes_->Find(back)) CID.RebindMapping(*mapping);
            mode_ = back;
        }
    }
    if (!body) return;
    if (paused) {
        body->Pause();
    } else if (mode_ != "InventoryOn") {
        // The open inventory holds the animation of its own accord.
        body->Unpause();
    }
}

bool Player::StartDying() {
    std::lock_guard lock(modeMutex_);
    if (dying_.exchange(true)) return false;
    mode_ = kDying;
    if (const auto* mapping = modes_->Find(kDying)) CID.RebindMapping(*mapping);
    return true;
}

bool Player::Dying() const { return dying_.load(); }

}  // namespace characters
