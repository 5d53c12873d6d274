// The cost of the bus's concurrency: one "EnterFrame" dispatch to many
// callers, and a frame's worth of fire-and-forget triggers, each next to a
// plain loop calling the same handlers directly on one thread. The budget
// for a frame's "EnterFrame" to 1,000 callers of 1 to 3 handlers is 1.5 ms.
// The frame benchmarks count the processor time of the whole process: the
// dispatch runs on other tasks than the one that waits for it.
#include <benchmark/benchmark.h>

#include <any>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "zarn/event/event.h"

namespace {

using namespace zarn::event;

class Thing : public Entity {
public:
    CID Init() override { return id = Register(); }
    CID id;
};

void StartWorkerOnce() {
    static std::once_flag started;
    std::call_once(started, [] { std::thread(ResolvePending).detach(); });
}

// A per-frame handler's typical work: read the frame, touch its own state.
Bindable FrameHandler(std::shared_ptr<std::int64_t> state) {
    return [state](CID, const std::any& payload) {
        if (const int* frame = Payload<int>(payload)) *state += *frame;
        benchmark::DoNotOptimize(*state);
        return 0;
    };
}

struct Scene {
    std::vector<std::shared_ptr<Thing>> things;
    std::vector<std::pair<CID, Bindable>> handlers;
};

// callers entities with 1, 2 or 3 "EnterFrame" handlers each, in turn.
Scene MakeScene(int callers) {
    StartWorkerOnce();
    ResetBus();
    ResetEntities();
    Scene scene;
    for (int i = 0; i < callers; ++i) {
        auto thing = std::make_shared<Thing>();
        thing->Init();
        for (int h = 0; h <= i % 3; ++h) {
            Bindable fn = FrameHandler(std::make_shared<std::int64_t>(0));
            scene.handlers.emplace_back(thing->id, fn);
            thing->id.Bind(fn, "EnterFrame");
        }
        scene.things.push_back(thing);
    }
    AwaitApplied();
    return scene;
}

// The scene sizes of both frame benchmarks, timed the same way.
void FrameSizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
}

void BM_EnterFrameDispatch(benchmark::State& state) {
    Scene scene = MakeScene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) ThisBus()->TriggerBack("EnterFrame", frame++).wait();
    state.counters["handlers"] = static_cast<double>(scene.handlers.size());
    ResetBus();
    ResetEntities();
}
BENCHMARK(BM_EnterFrameDispatch)->Apply(FrameSizes);

void BM_EnterFrameDirect(benchmark::State& state) {
    Scene scene = MakeScene(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        std::any payload = frame++;
        for (auto& [cid, fn] : scene.handlers) {
            if (cid.E() != nullptr) fn(cid, payload);
        }
    }
    state.counters["handlers"] = static_cast<double>(scene.handlers.size());
    ResetBus();
    ResetEntities();
}
BENCHMARK(BM_EnterFrameDirect)->Apply(FrameSizes);

constexpr int kTriggersPerFrame = 1000;

// 1,000 fire-and-forget triggers, each dispatched on its own task to one
// global handler; a frame ends when all have run.
void BM_ThousandTriggers(benchmark::State& state) {
    StartWorkerOnce();
    ResetBus();
    ResetEntities();
    std::atomic<std::int64_t> handled{0};
    GlobalBind(
        [&](CID, const std::any& payload) {
            benchmark::DoNotOptimize(Payload<int>(payload));
            if ((handled.fetch_add(1) + 1) % kTriggersPerFrame == 0) handled.notify_all();
            return 0;
        },
        "Noise");
    AwaitApplied();
    std::int64_t target = 0;
    for (auto _ : state) {
        target += kTriggersPerFrame;
        for (int i = 0; i < kTriggersPerFrame; ++i) Trigger("Noise", i);
        for (auto seen = handled.load(); seen < target; seen = handled.load()) handled.wait(seen);
    }
    ResetBus();
}
BENCHMARK(BM_ThousandTriggers)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ThousandDirectCalls(benchmark::State& state) {
    std::int64_t sink = 0;
    Bindable fn = [&sink](CID, const std::any& payload) {
        if (const int* value = Payload<int>(payload)) sink += *value;
        return 0;
    };
    for (auto _ : state) {
        for (int i = 0; i < kTriggersPerFrame; ++i) fn(CID{}, std::any(i));
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_ThousandDirectCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
