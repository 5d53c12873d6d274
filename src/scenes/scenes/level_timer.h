#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "ui/element.h"

// The level timer: frames left until the sweep. Each logic frame counts one
// down (none while the world is held); the frame after it reaches 0 the
// timer's text leaves the screen and "LevelSweep" is raised, once.
//
//   auto timer = LevelTimer::Start(6000, text);   // level start
//   timer->End();                                  // level end
namespace scenes {

class LevelTimer {
public:
    explicit LevelTimer(int frames);

    // A timer of frames, bound for everyone to "EnterFrame"; text shows it
    // (made by the level start over Left()) and may be absent.
    static std::shared_ptr<LevelTimer> Start(int frames, std::shared_ptr<ui::UI> text);

    // False once the timer ran out or the level is over.
    bool Tick();
    void End();
    // Frames left from now ("letthemcome"); nothing once the timer ran out.
    void SetLeft(int frames);
    // The text that shows Left(), made once the timer is; it leaves the
    // screen when the timer runs out (at once if it has).
    void SetText(std::shared_ptr<ui::UI> text);

    std::shared_ptr<const std::atomic<int>> Left() const { return left_; }

private:
    std::mutex mutex_;
    std::shared_ptr<std::atomic<int>> left_;
    std::shared_ptr<ui::UI> text_;
    bool done_ = false;
};

// The timer of the level running now; none in the hub and the menus.
std::shared_ptr<LevelTimer> RunningLevelTimer();

}  // namespace scenes
