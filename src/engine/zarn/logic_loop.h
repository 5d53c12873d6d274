#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "zarn/chan.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/timing/dynamic_ticker.h"

// One scene's logic frames. Each tick of its own ticker triggers
// "EnterFrame" (payload: the frame number, an int from 0) on the scene's
// bus, waits for every handler, and then hands the frame to the scene loop
// on sceneCh, which runs the scene's loop function for it.
//
// A task belongs to one scene and never touches the next: it stops only its
// own ticker, and a frame it took but could not hand over before its scene
// ended is dropped, so the next scene neither runs a loop call for it nor
// counts it in framesElapsed.
namespace zarn {

class LogicTask {
public:
    // Starts the task: framesElapsed becomes 0, a new ticker at
    // 10^9 / FrameRate ns becomes LogicTicker, and frames go to `bus`.
    static std::unique_ptr<LogicTask> Start(std::shared_ptr<event::Bus> bus);

    ~LogicTask();
    LogicTask(const LogicTask&) = delete;
    LogicTask& operator=(const LogicTask&) = delete;

    // No frame starts after this returns, and a frame already under way has
    // had all its handlers run, so the scene's handlers cannot reach into
    // what the engine resets next. The task then stops its ticker and ends.
    void Stop();


private:
    LogicTask() = default;
    void Run(std::shared_ptr<timing::DynamicTicker> ticker, std::shared_ptr<event::Bus> bus, std::uint64_t id);

    Chan<bool> stop_;
    // Held from the check of stop_ until a frame's handlers are done.
    std::mutex frameMutex_;
    std::thread thread_;
};

// Makes a logic task's ticker, running at the given period. The engine's
// default is a DynamicTicker; tests install one they tick by hand (a ticker
// never given a period never ticks by itself, and a send on its channel is
// taken like a tick). An empty function brings the default back.
using LogicTickerFactory = std::function<std::shared_ptr<timing::DynamicTicker>(std::chrono::nanoseconds period)>;
void SetLogicTickerFactory(LogicTickerFactory factory);

// 10^9 / FrameRate nanoseconds (integer division); a rate below 1 counts
// as 1.
std::chrono::nanoseconds LogicPeriod();

}  // namespace zarn
