#pragma once

#include <chrono>
#include <mutex>
#include <optional>

#include "zarn/event/cid.h"
#include "zarn/render/clock.h"
#include "zarn/zarnerr/zarnerr.h"

// The frame timing shared by animations and sequences. A frame lasts at
// least its frame time, counted from the last change, and a draw advances at
// most one frame: a picture that is not drawn does not move on, and one drawn
// late does not skip frames.
namespace zarn::render {

// 10^9 / fps nanoseconds, truncated. A rate that is not a positive finite
// number is refused: it would make frames last forever or divide by zero.
Result<std::chrono::nanoseconds> FrameTimeFor(double fps);

class FramePlayer {
public:
    FramePlayer(std::chrono::nanoseconds frameTime, int frameCount);
    FramePlayer(const FramePlayer& other);
    FramePlayer& operator=(const FramePlayer&) = delete;

    // The new frame index when the frame changed at `now`, else nothing.
    std::optional<int> Advance(TimePoint now);

    int Pos() const;
    std::chrono::nanoseconds FrameTime() const { return frameTime_; }
    int FrameCount() const { return frameCount_; }

    bool Playing() const;
    void SetPlaying(bool playing);
    bool Interruptable() const;
    void SetInterruptable(bool interruptable);
    // The entity told "AnimationEnd"; the global caller (index 0) means none.
    event::CID GetCID() const;
    void SetCID(event::CID cid);

private:
    const std::chrono::nanoseconds frameTime_;
    const int frameCount_;
    // Advanced on the draw task while logic tasks pause, copy and re-target.
    mutable std::mutex mutex_;
    int sheetPos_ = 0;
    TimePoint lastChange_;
    bool playing_ = true;
    bool interruptable_ = true;
    event::CID cID_;
};

// Raises "AnimationEnd" on cid unless it is the global caller.
void TriggerAnimationEnd(event::CID cid);

}  // namespace zarn::render
