/*
 * Counts level time down on each EnterFrame and raises the sweep once. Start binds a handler
 * holding the timer, which unbinds itself the first time Tick returns false, and publishes the
 * timer as the running one. End marks it done and clears that slot only if it still names this
 * timer. One mutex orders Tick, End, SetText and SetLeft, so text set after expiry is hidden at
 * once.
 */
#include "scenes/level_timer.h"

#include <utility>

#include "class/world_hold.h"
#include "zarn/event/bus.h"
#include "zarn/shared_slot.h"

namespace scenes {
namespace {

zarn::SharedSlot<LevelTimer> running;

}  // namespace

std::shared_ptr<LevelTimer> RunningLevelTimer() { return running.Load(); }

LevelTimer::LevelTimer(int frames) : left_(std::make_shared<std::atomic<int>>(frames)) {}

std::shared_ptr<LevelTimer> LevelTimer::Start(int frames, std::shared_ptr<ui::UI> text) {
    auto timer = std::make_shared<LevelTimer>(frames);
    timer->text_ = std::move(text);
    zarn::event::GlobalBind(
        [timer](zarn::event::CID, const std::any&) {
            return timer->Tick() ? zarn::event::KeepBinding : zarn::event::UnbindHandler;
        },
        "EnterFrame");
    running.Store(timer);
    return timer;
}

bool LevelTimer::Tick() {
    std::lock_guard lock(mutex_);
    if (done_) return false;
    if (class_::WorldHeld()) return true;
    // Start(2): the first two ticks leave 1, then 0; the third hides the text, raises LevelSweep
    // and returns false.
    if (left_->load() > 0) {
        left_->fetch_sub(1);
        return true;
    }
    if (text_) text_->SetRenderable(nullptr);
    zarn::event::Trigger("LevelSweep");
    done_ = true;
    return false;
}

void LevelTimer::End() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    if (running.Load().get() == this) running.Store(nullptr);
}

void LevelTimer::SetText(std::shared_ptr<ui::UI> text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
    if (done_ && text_) text_->SetRenderable(nullptr);
}

void LevelTimer::SetLeft(int frames) {
    std::lock_guard lock(mutex_);
    if (!done_) left_->store(frames);
}

}  // namespace scenes
