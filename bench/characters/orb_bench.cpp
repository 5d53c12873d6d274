// An orb's search beam, one frame of it: the ray through the collision tree
// and the beam's picture. Its peer is the beam that a miss would draw to
// the world's origin: a picture as large as the level every frame, where
// the orb's own beam ends at its 300-pixel range. Timed on the calling
// thread alone, in a room whose walls the beam never reaches, so every
// beam misses.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "bench_scene.h"
#include "characters/orb.h"
#include "characters/orb_sweep.h"
#include "packaged/game_bundle.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/line.h"
#include "zarn/rng/rng.h"

namespace {

// Deep inside a large level, where the origin is far away.
constexpr double kOrbX = 2000;
constexpr double kOrbY = 1500;

void Stage() {
    zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::Error));
    benchsupport::EndScene();
    zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
    zarn::fileutil::SetBindataDir([](const std::string& p) { return packaged::AssetDir(p); });
    zarn::render::SetDrawStack({std::make_shared<benchsupport::Discard>(), zarn::render::NewHeap(false),
                                std::make_shared<benchsupport::Discard>(), zarn::render::NewHeap(true)});
}

// One sweep step with a beam, the angle going round.
void BM_OrbSweepBeamFrame(benchmark::State& state) {
    Stage();
    zarn::rng::Generator random(3);
    auto orb = characters::NewOrb(random);
    if (!orb) {
        state.SkipWithError(orb.error().Message().c_str());
        return;
    }
    (*orb)->SetPos(kOrbX, kOrbY);
    (*orb)->State = characters::StateSweep;
    double angle = 0;
    for (auto _ : state) {
        (*orb)->sweepAngle = angle;
        characters::orbSweep(**orb);
        angle = std::fmod(angle + 3, 360);
    }
    benchsupport::EndScene();
}
BENCHMARK(BM_OrbSweepBeamFrame)->Unit(benchmark::kMicrosecond);

// The beam's picture alone: to its range (arg 0), or to the world's origin
// (arg 1) as a miss without an end point of its own would draw it.
void BM_BeamPicture(benchmark::State& state) {
    const bool toOrigin = state.range(0) != 0;
    const auto from = characters::OrbBeamOrigin(kOrbX, kOrbY, 16, 30);
    const double a = 30 * std::numbers::pi / 180;
    const double toX = toOrigin ? 0 : from.X() + characters::OrbBeamRange * std::cos(a);
    const double toY = toOrigin ? 0 : from.Y() + characters::OrbBeamRange * std::sin(a);
    for (auto _ : state) {
        auto beam = zarn::render::NewLine(from.X(), from.Y(), toX, toY, {150, 20, 20, 150});
        benchmark::DoNotOptimize(beam);
    }
}
BENCHMARK(BM_BeamPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
