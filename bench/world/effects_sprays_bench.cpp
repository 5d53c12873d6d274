// The four chemical sprays (fire, extinguisher, oil, sorvik) at once, as
// colliding particles over a level's worth of clean floor cells inside a
// walled room: one logic frame of every source (age, move, hit tests, hit
// rules, emission). Budget: well under 2 ms a frame with about 2,000
// particles (two sprayers), so sprays leave the frame time to the rest of
// the game. The frame's time is the real time: most of the work is on the
// bus's tasks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "class/labels.h"
#include "bench_scene.h"
#include "effects/sprays.h"
#include "structure/overlay.h"
#include "tile/basic_tile.h"
#include "tile/ids.h"
#include "ui/draw.h"
#include "zarn/collision/tree.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/event/pending.h"
#include "zarn/render/addable.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/particle/base_particle.h"
#include "zarn/render/particle/options.h"
#include "zarn/render/particle/source.h"
#include "zarn/render/sprite.h"
#include "zarn/state.h"

namespace {

namespace particle = zarn::render::particle;

using benchsupport::Discard;
using benchsupport::Frame;
using benchsupport::Room;

// The room's floor as a level lays it: the overlay's cells. The view is
// away from the room, so the overlay's fade pass (overlay_bench has its
// budget: a fully stained view is the worst case there) finds nothing to
// fade; what is measured here is every stain delivered and painted.
std::shared_ptr<structure::Overlay> FloorOverlay() {
    constexpr int kColumns = 640 / 16;
    constexpr int kRows = 480 / 16;
    const auto picture = zarn::render::NewSprite(0, 0, zarn::render::RGBA(16, 16));
    structure::TileLayer layer(kColumns, std::vector<tile::TilePtr>(kRows));
    for (auto& column : layer) {
        for (auto& cell : column) cell = std::make_shared<tile::BasicTile>(picture, tile::Floor);
    }
    auto overlay = structure::NewOverlay(kColumns, kRows);
    overlay->AssignActive(layer);
    zarn::ViewPos.store({10 * 640, 10 * 480});
    return overlay;
}

void BM_FourSprays(benchmark::State& state) {
    zarn::event::ResetBus();
    zarn::event::ResetEntities();
    zarn::collision::Clear();
    zarn::render::SetDrawStack({zarn::render::NewHeap(false), zarn::render::NewHeap(false), std::make_shared<Discard>(),
                                zarn::render::NewHeap(true)});
    const bool overlaid = state.range(2) != 0;
    Room(!overlaid);
    const auto overlay = overlaid ? FloorOverlay() : nullptr;
    const zarn::event::CID nobody;
    constexpr int kLength = 3'600'000;
    std::vector<std::shared_ptr<particle::Source>> sources;
    for (int sprayer = 0; sprayer < state.range(0); ++sprayer) {
        const double x = 200 + 240 * sprayer;
        const double y = 240;
        for (const auto& g : {effects::FireSpray(x, y, 0, 15, kLength, 5, nobody),
                              effects::ExtinguisherSpray(x, y, 90, 15, kLength, 5, nobody),
                              effects::OilSpray(x, y, 180, 15, kLength, 5, nobody),
                              effects::SorvikSpray(x, y, 270, 15, kLength, 5, nobody)}) {
            particle::Seed(7 + sources.size())(*g);
            // Without the stains, what is left is the particles' own cost,
            // beside the raising (and painting) of every stain.
            if (state.range(1) == 0) g->GetBaseGenerator().Edit([](particle::BaseParams& p) { p.EndFunc = nullptr; });
            sources.push_back(g->Generate(ui::WorldEntry));
        }
    }
    int frame = 0;
    // Until births and deaths balance.
    for (; frame < 60; ++frame) Frame(frame);
    for (auto _ : state) Frame(frame++);

    int live = 0;
    for (const auto& s : sources) {
        for (int slot = 0; slot < s->NextPID(); ++slot) {
            if (auto p = s->Slot(slot); p && p->GetBaseParticle().Life.load() > 0) ++live;
        }
    }
    state.counters["particles"] = live;
    // The stains did land.
    if (overlay) state.counters["stained_cells"] = static_cast<double>(overlay->DirtyCells().size());
    for (const auto& s : sources) s->Stop();
    zarn::EndSceneEpoch();
}
BENCHMARK(BM_FourSprays)
    ->ArgNames({"sprayers", "stains", "overlay"})
    ->Args({1, 1, 0})
    ->Args({2, 1, 0})
    ->Args({2, 0, 0})
    ->Args({2, 1, 1})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
