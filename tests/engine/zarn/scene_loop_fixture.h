#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine_fixture.h"
#include "zarn/draw_loop.h"
#include "zarn/logic_loop.h"
#include "zarn/render/drawstack.h"
#include "zarn/scene_loop.h"
#include "zarn/state.h"
#include "zarn/timing/dynamic_ticker.h"

namespace zarn::testing {

// Lines that scene functions and handlers write from any task.
class Trace {
public:
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        changed_.notify_all();
    }
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Until the line was added `times` times. Bounded only so a missing
    // line fails instead of hanging.
    bool WaitFor(const std::string& line, long times = 1) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30),
                                 [&] { return std::count(lines_.begin(), lines_.end(), line) >= times; });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

// The scene loop over a headless window, with every logic tick given by
// hand: each scene's logic task gets a ticker that never ticks by itself,
// numbered in the order the tasks start ("loading" is 0). A stand-in for the
// draw task only counts its signals, so the window shows nothing but
// transitions; a fixture made with DrawTask::Real runs the engine's draw
// task instead, ticked every couple of milliseconds, so the window's frames
// show the draw stack as the game's would.
class SceneLoopTest : public EngineTest {
protected:
    enum class DrawTask { Counting, Real };
    explicit SceneLoopTest(DrawTask draw = DrawTask::Counting) : draw_(draw) {}

    void SetUp() override {
        static std::atomic<int> runs{0};
        run_ = runs++;
        EngineTest::SetUp();
        render::ResetDrawStack();
        SetLogicTickerFactory([this](std::chrono::nanoseconds) {
            auto ticker = timing::NewDynamicTicker();
            std::lock_guard lock(tickerMutex_);
            tickers_.push_back(ticker);
            tickerMade_.notify_all();
            return ticker;
        });
        if (draw_ == DrawTask::Real) {
            drawTask_ = std::thread([this] { drawLoop(drawCh, drawTicks_, [] {}); });
            drawTicker_ = std::thread([this] {
                while (drawTicks_.Send(DrawClock::now())) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            });
            return;
        }
        drawTask_ = std::thread([this] {
            while (!stopDraw_) {
                std::optional<bool> signal;
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
                if (drawCh.RecvUntil(deadline, signal) == Chan<bool>::RecvStatus::Value) ++drawSignals_;
            }
        });
    }

    void TearDown() override {
        if (loop_.joinable()) loop_.join();
        StopDraw();
        SetLogicTickerFactory({});
        // The signal task of the last scene end waits for a console.
        while (debugResetInProgress.load()) {
            debugResetCh.TryRecv();
            std::this_thread::yield();
        }
        render::ResetDrawStack();
        EngineTest::TearDown();
    }

    // Scenes cannot be removed from the registry: each test run names its
    // own, "order.A" becoming "order.A#7".
    std::string Name(const std::string& base) const { return base + "#" + std::to_string(run_); }

    // Starts the scene loop; its logic tasks count from 0 again.
    void Run(const std::string& firstScene) {
        {
            std::lock_guard lock(tickerMutex_);
            first_ = tickers_.size();
        }
        loop_ = std::thread([firstScene] { sceneLoop(firstScene); });
    }
    // Waits for the scene loop to end (a scene name it does not know).
    void Join() { loop_.join(); }

    // Ticker n of the last Run, once its logic task has started.
    std::shared_ptr<timing::DynamicTicker> Ticker(std::size_t n) {
        std::unique_lock lock(tickerMutex_);
        n += first_;
        const bool made = tickerMade_.wait_for(lock, std::chrono::seconds(30), [&] { return tickers_.size() > n; });
        return made ? tickers_[n] : nullptr;
    }
    // One tick for logic task n; true once it was taken, false when that
    // task has stopped its ticker.
    bool Tick(std::size_t n) {
        auto ticker = Ticker(n);
        return ticker && ticker->C().Send(std::chrono::steady_clock::now());
    }
    void Ticks(std::size_t n, int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(Tick(n)) << "tick " << i << " of task " << n;
    }
    // Plays the asset loader's signal and ticks "loading" until it is taken.
    void FinishLoading() {
        std::atomic<bool> taken{false};
        std::thread loader([&] {
            startupLoadCh.Send(true);
            taken = true;
        });
        while (!taken) Tick(0);
        loader.join();
    }

    // Ends the draw task; the signals the stand-in took (0 for the real one).
    int StopDraw() {
        stopDraw_ = true;
        drawTicks_.Close();
        if (drawTicker_.joinable()) drawTicker_.join();
        if (drawTask_.joinable()) drawTask_.join();
        return drawSignals_;
    }

private:
    DrawTask draw_;
    int drawSignals_ = 0;  // the draw task's own until it is joined
    std::thread loop_;
    std::thread drawTask_;
    Chan<DrawClock::time_point> drawTicks_;
    std::thread drawTicker_;
    std::atomic<bool> stopDraw_{false};
    std::mutex tickerMutex_;
    std::condition_variable tickerMade_;
    std::vector<std::shared_ptr<timing::DynamicTicker>> tickers_;
    std::size_t first_ = 0;
    int run_ = 0;
};

}  // namespace zarn::testing
