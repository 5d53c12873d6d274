#pragma once

#include <any>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "zarn/event/cid.h"
#include "zarn/event/entity.h"
#include "zarn/render/addable.h"
#include "zarn/render/clock.h"
#include "zarn/render/text.h"

// The two draw-stack entries that show the frame rates in the default font,
// screen-fixed: DrawFPS counts draw ticks, LogicFPS logic frames. Both
// smooth their reading as int(0.25 * rate + 0.75 * shown), truncating at
// every step, so a steady 60 shows 0, 15, 26, 34, 40, ... and settles at 57.
// They take no renderables.
namespace zarn::render {

// The next shown rate from the shown one and a new reading.
int SmoothFPS(int shown, double rate);

class DrawFPS : public Addable {
public:
    // Shows 0, timed from now.
    DrawFPS();

    std::shared_ptr<Renderable> Add(std::shared_ptr<Renderable> r, int layer) override;
    // A fresh counter, with no time yet.
    std::shared_ptr<Addable> Copy() const override;
    // Makes the text at (10, 20) the first time.
    void PreDraw() override;
    void Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) override;
    // Counts this tick and draws the rate, whatever the viewport.
    void draw(RGBA& buffer, Point view, int w, int h) override;
    std::string String() const override { return "DrawFPS"; }

    int FPS() const { return fps_->load(std::memory_order_relaxed); }

private:
    explicit DrawFPS(TimePoint lastTime);

    const std::shared_ptr<std::atomic<int>> fps_;
    TimePoint lastTime_;          // draw task only
    bool madeText_ = false;       // draw task only
    std::shared_ptr<Text> txt_;   // draw task only; none when no default font
};

class LogicFPS : public event::Entity, public Addable {
public:
    // Shows 0, timed from now.
    LogicFPS();

    event::CID Init() override;

    std::shared_ptr<Renderable> Add(std::shared_ptr<Renderable> r, int layer) override;
    // A fresh counter, with no time yet.
    std::shared_ptr<Addable> Copy() const override;
    // The first time: registers, binds "EnterFrame" to logicFPSBind and
    // makes the text at (10, 30).
    void PreDraw() override;
    void Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) override;
    // Draws the rate, whatever the viewport.
    void draw(RGBA& buffer, Point view, int w, int h) override;
    std::string String() const override { return "LogicFPS"; }

    int FPS() const { return fps_->load(std::memory_order_relaxed); }
    event::CID GetCID() const;
    // Counts one logic frame now.
    void Tick();

private:
    explicit LogicFPS(TimePoint lastTime);

    const std::shared_ptr<std::atomic<int>> fps_;
    mutable std::mutex mutex_;    // the handler runs on dispatch tasks
    TimePoint lastTime_;
    event::CID cid_;
    bool started_ = false;        // draw task only
    std::shared_ptr<Text> txt_;   // draw task only
};

// The "EnterFrame" handler of a LogicFPS: counts a frame on the counter
// registered under id. Keeps its binding.
int logicFPSBind(event::CID id, const std::any& payload);

std::shared_ptr<DrawFPS> NewDrawFPS();
std::shared_ptr<LogicFPS> NewLogicFPS();

}  // namespace zarn::render
