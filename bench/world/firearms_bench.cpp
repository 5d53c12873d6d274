// Gun fire: one shot (the 640 px ray, the shot line, the burst at the hit,
// "onHit" and "push" on the target, recoil, "Noise") beside its peer, the
// ray alone; and a logic frame in which 20 guards each fire once and every
// burst they started moves on. Budget: the 20 shots and their bursts take
// a small part of a 16 ms frame.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "class/labels.h"
#include "bench_scene.h"
#include "class/registries.h"
#include "packaged/game_bundle.h"
#include "tools/firearms/make.h"
#include "ui/draw.h"
#include "zarn/audio/font.h"
#include "zarn/collision/ray.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/event/pending.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/render/addable.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/rng/rng.h"

namespace {

using tools::firearms::Firearm;

using benchsupport::Discard;
using benchsupport::Frame;
using benchsupport::Room;

// A 640 x 480 room of clean floor cells inside walls, with a guard's body
// 300 px right of the muzzle row.
void Scene() {
    zarn::event::ResetBus();
    zarn::event::ResetEntities();
    zarn::collision::Clear();
    zarn::render::SetDrawStack({zarn::render::NewHeap(false), zarn::render::NewHeap(false), std::make_shared<Discard>(),
                                zarn::render::NewHeap(true)});
    zarn::rng::Seed(3);
    zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
    // A silent "game" font: the weapons' channels have no sounds to play,
    // and the log is quiet about it.
    zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
    class_::SetSoundFonts(std::make_shared<const class_::SoundFontManager>(
        class_::SoundFontManager{{"game", std::make_shared<zarn::audio::Font>()}}));
    Room();
    zarn::collision::Add(zarn::collision::NewLabeledSpace(400, 200, 16, 32, class_::LabelGoon));
}

Firearm SteadyRifle() {
    zarn::rng::Generator makers(3);
    Firearm f = tools::firearms::NewRifle(makers);
    f.Spread = 0;
    return f;
}

void BM_RayOnly(benchmark::State& state) {
    Scene();
    const std::array<zarn::event::CID, 1> own{zarn::event::CID{}};
    const std::array<class_::Label, 6> passed{class_::LabelPickup, class_::LabelSorvik, class_::LabelWater,
                                              class_::LabelFire,   class_::LabelOil,    class_::LabelFloor};
    for (auto _ : state) {
        benchmark::DoNotOptimize(zarn::collision::RayCastSingleIgnore(100, 216, 0, 640, own, passed));
    }
    zarn::EndSceneEpoch();
}
BENCHMARK(BM_RayOnly)->Unit(benchmark::kMicrosecond);

void BM_OneShot(benchmark::State& state) {
    Scene();
    Firearm rifle = SteadyRifle();
    zarn::rng::Generator aim(5);
    int frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rifle.Fire(100, 216, 0, zarn::event::CID{}, aim));
        state.PauseTiming();
        // Lets the bursts already started run their course between shots.
        if (++frame % 8 == 0) Frame(frame);
        state.ResumeTiming();
    }
    zarn::EndSceneEpoch();
}
BENCHMARK(BM_OneShot)->Unit(benchmark::kMicrosecond);

void BM_TwentyGunsFrame(benchmark::State& state) {
    Scene();
    std::vector<Firearm> guns;
    zarn::rng::Generator makers(3);
    for (int i = 0; i < 20; ++i) guns.push_back(tools::firearms::NewRifle(makers));
    zarn::rng::Generator aim(5);
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            const double y = 20 + 22.0 * i;
            guns[static_cast<std::size_t>(i)].Fire(20, y, (i % 2) ? 0 : 10, zarn::event::CID{}, aim);
        }
        Frame(frame++);
    }
    zarn::EndSceneEpoch();
}
BENCHMARK(BM_TwentyGunsFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
