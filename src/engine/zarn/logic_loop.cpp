#include "zarn/logic_loop.h"

#include <pthread.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/state.h"

namespace zarn {
namespace {

struct Shared {
    std::mutex mutex;
    LogicTickerFactory factory;
    // The task whose frames framesElapsed counts; an older one may still be
    // finishing a frame and must not write it.
    std::uint64_t counting = 0;
    std::uint64_t lastID = 0;
};

Shared& TheShared() {
    static auto* shared = new Shared;
    return *shared;
}

std::shared_ptr<timing::DynamicTicker> NewTicker(std::chrono::nanoseconds period) {
    LogicTickerFactory factory;
    {
        std::lock_guard lock(TheShared().mutex);
        factory = TheShared().factory;
    }
    if (factory) return factory(period);
    auto ticker = timing::NewDynamicTicker();
    ticker->SetTick(period);
    return ticker;
}

void CountFrames(std::uint64_t id, std::int64_t frames) {
    auto& shared = TheShared();
    std::lock_guard lock(shared.mutex);
    if (shared.counting == id) framesElapsed.store(frames);
}

}  // namespace

void SetLogicTickerFactory(LogicTickerFactory factory) {
    std::lock_guard lock(TheShared().mutex);
    TheShared().factory = std::move(factory);
}

std::chrono::nanoseconds LogicPeriod() {
    return std::chrono::nanoseconds(1'000'000'000LL / std::max(1, FrameRate.load()));
}

std::unique_ptr<LogicTask> LogicTask::Start(std::shared_ptr<event::Bus> bus) {
    std::unique_ptr<LogicTask> task(new LogicTask);
    std::uint64_t id = 0;
    {
        auto& shared = TheShared();
        std::lock_guard lock(shared.mutex);
        id = ++shared.lastID;
        shared.counting = id;
        framesElapsed.store(0);
    }
    auto ticker = NewTicker(LogicPeriod());
    SetLogicTicker(ticker);
    task->thread_ = std::thread([t = task.get(), ticker, bus = std::move(bus), id]() mutable {
        t->Run(std::move(ticker), std::move(bus), id);
    });
    pthread_setname_np(task->thread_.native_handle(), "zarn-logic");
    return task;
}

LogicTask::~LogicTask() {
    stop_.Close();
    if (thread_.joinable()) thread_.join();
}

void LogicTask::Stop() {
    stop_.Close();
    // Waits out a frame that took its tick before the close.
    std::lock_guard wait(frameMutex_);
}

void LogicTask::Run(std::shared_ptr<timing::DynamicTicker> ticker, std::shared_ptr<event::Bus> bus,
                    std::uint64_t id) {
    int frame = 0;
    for (;;) {
        std::optional<bool> stopped;
        std::optional<timing::DynamicTicker::Clock::time_point> tick;
        // The stop comes first: once closed it wins over a waiting tick.
        const SelectResult woke = Select(RecvCase(stop_, stopped), RecvCase(ticker->C(), tick));
        if (woke.index == 1 && !woke.ok) {
            // Someone stopped the ticker: no more frames, but the task
            // still lasts as long as its scene.
            stop_.Recv();
            return;
        }
        if (woke.index == 0) break;
        {
            std::lock_guard running(frameMutex_);
            if (stop_.Closed()) break;
            bus->TriggerBack("EnterFrame", frame).wait();
        }
        ++frame;
        CountFrames(id, frame);
        bool handOver = true;
        if (Select(RecvCase(stop_, stopped), SendCase(sceneCh, handOver)).index == 0) {
            dlog::Verb("Dropped logic frame", frame - 1, "of an ended scene");
            break;
        }
    }
    // Only this task's own ticker: LogicTicker may already be the next
    // scene's.
    ticker->Stop();
}

}  // namespace zarn
