// Guards in a generated level (type 1, eight rooms, difficulty 2), its
// walls, doors and doodads in the collision tree, twelve guards standing on
// patrol routes of the level's own nodes with nobody in sight, so every
// look casts both cones to their full length or the first wall. Timed on
// the calling thread alone: one guard's look, and one logic frame of all
// twelve (the brain's step with its look and the status step). Goals:
// under 30 microseconds a look, under 0.5 ms for the twelve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "bench_scene.h"
#include "characters/effected_frame.h"
#include "characters/enemy_frame.h"
#include "characters/goon.h"
#include "characters/goon_aim.h"
#include "class/labels.h"
#include "level_scene.h"
#include "structure/level.h"
#include "structure/level_info.h"
#include "structure/patrol.h"
#include "zarn/collision/ray.h"
#include "zarn/dlog/dlog.h"
#include "zarn/rng/rng.h"

namespace {

constexpr int kGuards = 12;

struct Level {
    bool Make() {
        static const bool ready = leveldump::PrepareLevelScene();
        if (!ready) return false;
        zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
        benchsupport::EndScene();
        zarn::rng::Generator random(40);
        auto info = structure::GetLevelInfo(1, 2, 8, 0, 0, random);
        if (!info) return false;
        const auto weights = std::make_shared<const structure::Grid>(info->made.pathWeights);
        for (int i = 0; i < kGuards; ++i) {
            auto made = characters::NewGoon(random);
            if (!made) return false;
            auto g = *made;
            const std::vector<structure::Point> route = structure::GetPatrolNodesRandom(3, random);
            if (route.empty()) return false;
            g->SetRoute(route, weights);
            g->SetPos(route[0].X * structure::TileWidthf64, route[0].Y * structure::TileHeightf64 - 16);
            g->State = characters::StatePatrol;
            guards.push_back(std::move(g));
        }
        return true;
    }
    ~Level() { benchsupport::EndScene(); }

    std::vector<std::shared_ptr<characters::Goon>> guards;
};

// One look of one guard, the twelve taking turns.
void BM_GoonLook(benchmark::State& state) {
    Level level;
    if (!level.Make()) {
        state.SkipWithError("no level");
        return;
    }
    std::size_t turn = 0;
    for (auto _ : state) level.guards[turn++ % kGuards]->Look();
    int unseen = 0;
    for (const auto& g : level.guards) unseen += g->State.load() == characters::StatePatrol ? 1 : 0;
    state.counters["guards still patrolling"] = unseen;
    // How far the guards see on average, in pixels (110 when nothing is in
    // the way), so the level's walls are known to be in the way but not on
    // top of the guards.
    double seen = 0;
    for (const auto& g : level.guards) {
        const auto sight = characters::GoonSightFrom(g->Dir(), g->X(), g->Y(), g->SightAngle());
        for (const auto& [x, y, a] : {std::tuple{sight.firstX, sight.firstY, sight.angle},
                                      std::tuple{sight.secondX, sight.secondY, sight.angle + 45}}) {
            const auto hits = zarn::collision::ConeCastSingleLabels(
                x, y, a, characters::GoonRaySpacing * characters::GoonSightRays, characters::GoonSightRays,
                characters::GoonSightLength, class_::LabelSolid);
            seen += characters::GoonSightLength * static_cast<double>(characters::GoonSightRays - hits.size());
            for (const auto& hit : hits) seen += std::hypot(hit.X() - x, hit.Y() - y);
        }
    }
    state.counters["mean sight px"] = seen / (kGuards * 2 * characters::GoonSightRays);
}
BENCHMARK(BM_GoonLook)->Unit(benchmark::kMicrosecond);

// One logic frame of twelve patrolling guards.
void BM_TwelveGoonsFrame(benchmark::State& state) {
    Level level;
    if (!level.Make()) {
        state.SkipWithError("no level");
        return;
    }
    int frame = 0;
    const auto step = [&] {
        for (const auto& g : level.guards) {
            characters::enterAI(g->CID, frame);
            characters::effectedEnterFrame(g->CID, frame);
        }
        ++frame;
    };
    // Past the first paths, onto the routes.
    for (int i = 0; i < 100; ++i) step();
    for (auto _ : state) step();
}
BENCHMARK(BM_TwelveGoonsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
