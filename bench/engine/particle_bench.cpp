// One logic frame and one draw tick of a full particle source: 2,048 colour
// particles aged and moved by the source's "EnterFrame" handler, then
// sorted, culled and painted from the world heap into a 640 x 480 buffer.
// The source's life is long enough that every slot stays in use, so each
// iteration costs the same.
#include <benchmark/benchmark.h>

#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/event/pending.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/particle/particle.h"
#include "zarn/shape/stock.h"

namespace {

using namespace zarn::render;
using namespace zarn::render::particle;

void Frame(int frame) {
    zarn::event::ApplyPending();
    zarn::event::ThisBus()->TriggerBack("EnterFrame", frame).wait();
}

void BM_ColourParticleFrame(benchmark::State& state) {
    zarn::event::ResetBus();
    zarn::event::ResetEntities();
    SetDrawStack({NewHeap(false), NewHeap(true), NewHeap(false)});
    auto source = NewColorGenerator({Seed(3), Pos(320, 240), NewPerFrame(floatrange::NewConstant(BlockSize)),
                                     LifeSpan(floatrange::NewConstant(1e9)), Speed(floatrange::NewLinear(0, 0.5)),
                                     Angle(floatrange::NewLinear(0, 360)), Spread(300, 220),
                                     Size(intrange::NewLinear(2, 6)), Shape(zarn::shape::Circle()),
                                     zarn::render::particle::Color(zarn::render::Color{200, 120, 40, 255}, zarn::render::Color{40, 40, 40, 0}, {}, {})})
                      ->Generate(2);
    int frame = 0;
    Frame(frame++);
    RGBA buffer(640, 480);
    for (auto _ : state) {
        Frame(frame++);
        PreDraw();
        GlobalDrawStack()->Draw(buffer, Point{0, 0}, 640, 480);
    }
    state.SetItemsProcessed(state.iterations() * source->NextPID());
    source->Stop();
}
BENCHMARK(BM_ColourParticleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
