/*
 * Times frame changes for animations. FrameTimeFor turns a rate into a frame duration.
 * FramePlayer, guarded by its own mutex, steps a frame index when a draw comes after that duration
 * has passed. The copy constructor reads the source under the source's lock, so a copy can be
 * taken while the source is being advanced.
 */
#include "zarn/render/frame_player.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zarn::render {

Result<std::chrono::nanoseconds> FrameTimeFor(double fps) {
    if (!std::isfinite(fps) || fps <= 0) {
        return std::unexpected(Error("Frame rate must be a positive number"));
    }
    // For example, 60 fps gives 16666666.67, truncated to 16666666 ns; a rate such as 1e-10 gives
    // 1e19, which exceeds int64 and is refused.
    double nanos = 1e9 / fps;
    // Slower than one frame in three centuries is no animation at all.
    if (nanos >= static_cast<double>(std::numeric_limits<std::int64_t>::max())) {
        return std::unexpected(Error("Frame rate must be a positive number"));
    }
    return std::chrono::nanoseconds(static_cast<std::int64_t>(nanos));
}

FramePlayer::FramePlayer(std::chrono::nanoseconds frameTime, int frameCount)
    : frameTime_(frameTime), frameCount_(frameCount), lastChange_(Now()) {}

FramePlayer::FramePlayer(const FramePlayer& other)
    : frameTime_(other.frameTime_), frameCount_(other.frameCount_) {
    std::lock_guard lock(other.mutex_);
    sheetPos_ = other.sheetPos_;
    lastChange_ = other.lastChange_;
    playing_ = other.playing_;
    interruptable_ = other.interruptable_;
    cID_ = other.cID_;
}

std::optional<int> FramePlayer::Advance(TimePoint now) {
    std::lock_guard lock(mutex_);
    // The frame changes only strictly after one frame time has passed. A frameCount_ of 0 or less
    // never advances, which also keeps the modulo below defined.
    if (!playing_ || now - lastChange_ <= frameTime_ || frameCount_ <= 0) return std::nullopt;
    lastChange_ = now;
    // The index wraps after the last frame, e.g. with 3 frames it runs 0, 1, 2, 0.
    sheetPos_ = (sheetPos_ + 1) % frameCount_;
    return sheetPos_;
}

int FramePlayer::Pos() const {
    std::lock_guard lock(mutex_);
    return sheetPos_;
}

bool FramePlayer::Playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

void FramePlayer::SetPlaying(bool playing) {
    std::lock_guard lock(mutex_);
    playing_ = playing;
}

bool FramePlayer::Interruptable() const {
    std::lock_guard lock(mutex_);
    return interruptable_;
}

void FramePlayer::SetInterruptable(bool interruptable) {
    std::lock_guard lock(mutex_);
    interruptable_ = interruptable;
}

event::CID FramePlayer::GetCID() const {
    std::lock_guard lock(mutex_);
    return cID_;
}

void FramePlayer::SetCID(event::CID cid) {
    std::lock_guard lock(mutex_);
    cID_ = cid;
}

void TriggerAnimationEnd(event::CID cid) {
    if (!cid.IsGlobal()) cid.Trigger("AnimationEnd");
}

}  // namespace zarn::render
