// A logic frame as the engine runs it: a tick taken by the scene's logic
// task, "EnterFrame" dispatched on the scene's bus and waited for, the frame
// handed over on sceneCh to the scene loop (played here by the benchmark,
// whose scene loop function does nothing). Two scenes: 1,000 entities bound
// to "EnterFrame", and a 2,048-particle colour spray that is also drawn
// from the world heap into a 640 x 480 buffer every frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "zarn/event/event.h"
#include "zarn/logic_loop.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/particle/particle.h"
#include "zarn/shape/stock.h"
#include "zarn/state.h"

namespace {

using namespace zarn;

class Thing : public event::Entity {
public:
    event::CID Init() override { return id = Register(); }
    event::CID id;
    std::int64_t seen = 0;
};

void StartWorkerOnce() {
    static std::once_flag started;
    std::call_once(started, [] { std::thread(event::ResolvePending).detach(); });
}

// A scene's logic task whose ticker the benchmark ticks by hand.
class ManualLogic {
public:
    ManualLogic() {
        SetLogicTickerFactory([this](std::chrono::nanoseconds) { return ticker_ = timing::NewDynamicTicker(); });
        task_ = LogicTask::Start(event::ThisBus());
    }
    ~ManualLogic() {
        task_->Stop();
        task_.reset();
        SetLogicTickerFactory({});
    }
    // One whole frame, up to the scene loop taking its hand-over.
    void Frame() {
        ticker_->C().Send(std::chrono::steady_clock::now());
        sceneCh.Recv();
    }

private:
    std::shared_ptr<timing::DynamicTicker> ticker_;
    std::unique_ptr<LogicTask> task_;
};

void BM_LogicFrameThousandEntities(benchmark::State& state) {
    StartWorkerOnce();
    event::ResetBus();
    event::ResetEntities();
    std::vector<std::shared_ptr<Thing>> things;
    for (int i = 0; i < 1000; ++i) {
        auto thing = std::make_shared<Thing>();
        thing->Init();
        thing->id.Bind(
            [weak = std::weak_ptr<Thing>(thing)](event::CID, const std::any& payload) {
                auto self = weak.lock();
                const int* frame = event::Payload<int>(payload);
                if (self && frame) self->seen += *frame;
                return 0;
            },
            "EnterFrame");
        things.push_back(thing);
    }
    event::AwaitApplied();
    {
        ManualLogic logic;
        for (auto _ : state) logic.Frame();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    event::ResetBus();
    event::ResetEntities();
}
BENCHMARK(BM_LogicFrameThousandEntities)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ParticleSceneFrame(benchmark::State& state) {
    using namespace render::particle;
    StartWorkerOnce();
    event::ResetBus();
    event::ResetEntities();
    render::SetDrawStack({render::NewHeap(false), render::NewHeap(true), render::NewHeap(false)});
    auto source =
        NewColorGenerator({Seed(3), Pos(320, 240), NewPerFrame(floatrange::NewConstant(BlockSize)),
                           LifeSpan(floatrange::NewConstant(1e9)), Speed(floatrange::NewLinear(0, 0.5)),
                           Angle(floatrange::NewLinear(0, 360)), Spread(300, 220), Size(intrange::NewLinear(2, 6)),
                           Shape(shape::Circle()),
                           Color(render::Color{200, 120, 40, 255}, render::Color{40, 40, 40, 0}, {}, {})})
            ->Generate(2);
    event::AwaitApplied();
    render::RGBA buffer(640, 480);
    {
        ManualLogic logic;
        logic.Frame();  // the first frame fills every slot
        for (auto _ : state) {
            logic.Frame();
            render::PreDraw();
            render::GlobalDrawStack()->Draw(buffer, {0, 0}, 640, 480);
        }
    }
    state.counters["particles"] = source->NextPID();
    source->Stop();
    event::ResetBus();
    event::ResetEntities();
    render::ResetDrawStack();
}
BENCHMARK(BM_ParticleSceneFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
