/*
 * Keeps two on-screen frame-rate counters. DrawFPS times the gap between its own draw calls.
 * LogicFPS times the gap between "EnterFrame" events, which reach Tick through logicFPSBind on
 * dispatch tasks, so its time and CID are behind a mutex. Each stores its smoothed rate in a
 * shared atomic that its text reads. The text, and for LogicFPS the binding, are made by the first
 * PreDraw.
 */
#include "zarn/render/rate_counters.h"

#include "zarn/dlog/dlog.h"
#include "zarn/timing/timing.h"

namespace zarn::render {

namespace {

// The counters' text, or nothing (logged) when there is no default font:
// the rate is then counted but not shown.
std::shared_ptr<Text> RateText(const std::shared_ptr<std::atomic<int>>& fps, double x, double y) {
    auto font = DefFont();
    if (!font) {
        dlog::Error("Frame rate not shown:", font.error());
        return nullptr;
    }
    return (*font)->NewIntText(fps, x, y);
}

}  // namespace

// Truncation stops a steady rate short of its value. At 60, a shown 56 gives int(15 + 42) = 57,
// and 57 gives int(15 + 42.75) = 57.
int SmoothFPS(int shown, double rate) { return static_cast<int>(0.25 * rate + 0.75 * shown); }

DrawFPS::DrawFPS() : DrawFPS(Now()) {}

DrawFPS::DrawFPS(TimePoint lastTime) : fps_(std::make_shared<std::atomic<int>>(0)), lastTime_(lastTime) {}

std::shared_ptr<Renderable> DrawFPS::Add(std::shared_ptr<Renderable>, int) { return nullptr; }

// The copy starts from a default time point rather than now, with its own counter at zero.
std::shared_ptr<Addable> DrawFPS::Copy() const { return std::shared_ptr<DrawFPS>(new DrawFPS(TimePoint{})); }

void DrawFPS::PreDraw() {
    if (madeText_) return;
    // The flag is set before RateText, so a missing font is logged once rather than on every draw.
    madeText_ = true;
    txt_ = RateText(fps_, 10, 20);
}

void DrawFPS::Replace(std::shared_ptr<Renderable>, std::shared_ptr<Renderable>, int) {}

void DrawFPS::draw(RGBA& buffer, Point, int, int) {
    const TimePoint now = Now();
    // The reading spans from the previous call to now, and lastTime_ moves only afterwards.
    fps_->store(SmoothFPS(FPS(), timing::FPS(lastTime_, now)), std::memory_order_relaxed);
    lastTime_ = now;
    if (txt_) txt_->Draw(buffer);
}

LogicFPS::LogicFPS() : LogicFPS(Now()) {}

LogicFPS::LogicFPS(TimePoint lastTime) : fps_(std::make_shared<std::atomic<int>>(0)), lastTime_(lastTime) {}

event::CID LogicFPS::Init() {
    event::CID cid = Register();
    // Register runs outside the lock; only the stored CID is guarded.
    std::lock_guard lock(mutex_);
    cid_ = cid;
    return cid;
}

event::CID LogicFPS::GetCID() const {
    std::lock_guard lock(mutex_);
    return cid_;
}

std::shared_ptr<Renderable> LogicFPS::Add(std::shared_ptr<Renderable>, int) { return nullptr; }

std::shared_ptr<Addable> LogicFPS::Copy() const { return std::shared_ptr<LogicFPS>(new LogicFPS(TimePoint{})); }

void LogicFPS::PreDraw() {
    if (started_) return;
    started_ = true;
    Init().Bind(logicFPSBind, "EnterFrame");
    txt_ = RateText(fps_, 10, 30);
}

void LogicFPS::Replace(std::shared_ptr<Renderable>, std::shared_ptr<Renderable>, int) {}

void LogicFPS::draw(RGBA& buffer, Point, int, int) {
    if (txt_) txt_->Draw(buffer);
}

void LogicFPS::Tick() {
    const TimePoint now = Now();
    std::lock_guard lock(mutex_);
    // The lock covers the read of lastTime_ through its update, so two handlers on different tasks
    // cannot both time from the same frame.
    fps_->store(SmoothFPS(FPS(), timing::FPS(lastTime_, now)), std::memory_order_relaxed);
    lastTime_ = now;
}

int logicFPSBind(event::CID id, const std::any&) {
    // When id yields no LogicFPS the frame is not counted, but the binding is still kept.
    if (auto counter = id.E<LogicFPS>()) counter->Tick();
    return event::KeepBinding;
}

std::shared_ptr<DrawFPS> NewDrawFPS() { return std::make_shared<DrawFPS>(); }

std::shared_ptr<LogicFPS> NewLogicFPS() { return std::make_shared<LogicFPS>(); }

}  // namespace zarn::render
