// The liquid overlay of a 100 x 100 floor while a 640 x 480 view of it is
// stained: one stain, a fade pass over the view, and drawing the stained
// cells. The pass and the drawing run every frame (the pass on half of
// them). Budget: with every cell of the view stained, the worst case, the
// two together stay within a third of one 60 Hz frame (5.5 ms); a level with
// no stain costs next to nothing to draw.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "class/labels.h"
#include "structure/overlay.h"
#include "tile/basic_tile.h"
#include "tile/ids.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/sprite.h"
#include "zarn/rng/rng.h"

namespace {

constexpr int kCells = 100;
constexpr int kViewW = 640;
constexpr int kViewH = 480;

std::shared_ptr<structure::Overlay> FloorOverlay() {
    zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
    zarn::collision::Clear();
    const auto picture = zarn::render::NewSprite(0, 0, zarn::render::RGBA(16, 16));
    structure::TileLayer layer(kCells, std::vector<tile::TilePtr>(kCells));
    for (auto& column : layer) {
        for (auto& cell : column) cell = std::make_shared<tile::BasicTile>(picture, tile::Floor);
    }
    auto overlay = std::make_shared<structure::Overlay>(kCells, kCells);
    overlay->AssignActive(layer);
    return overlay;
}

// Every pixel of the view at one alpha. Below the spreading alpha (195)
// each pass does the same work; at 255, as a spray leaves its stains, nearly
// every pixel also spreads to a neighbour on every pass.
void StainView(structure::Overlay& overlay, std::uint8_t alpha = 190) {
    for (int x = 0; x < kViewW; ++x) {
        for (int y = 0; y < kViewH; ++y) overlay.updatePixel(x, y, 0, 0, 255, alpha);
    }
}

void BM_Stain(benchmark::State& state) {
    const auto overlay = FloorOverlay();
    zarn::rng::Generator place(1);
    for (auto _ : state) {
        const int x = static_cast<int>(place.Intn(kViewW));
        const int y = static_cast<int>(place.Intn(kViewH));
        overlay->Stain({x, y, 6, class_::LabelWater});
    }
}
BENCHMARK(BM_Stain);

// Arg: the stains' alpha. They are restained before any pixel fades out,
// and fresh ones (255, as a spray leaves them) before any falls below the
// spreading alpha, so that every pass does the same work.
void BM_FadePassFullView(benchmark::State& state) {
    const auto alpha = static_cast<std::uint8_t>(state.range(0));
    const int restain = alpha >= 195 ? 50 : 150;
    const auto overlay = FloorOverlay();
    int passes = 0;
    for (auto _ : state) {
        if (passes++ % restain == 0) {
            state.PauseTiming();
            StainView(*overlay, alpha);
            state.ResumeTiming();
        }
        overlay->FadeRegion(0, 0, kViewW, kViewH);
    }
}
BENCHMARK(BM_FadePassFullView)->Arg(190)->Arg(255)->Unit(benchmark::kMicrosecond);

void BM_DrawFullView(benchmark::State& state) {
    const auto overlay = FloorOverlay();
    StainView(*overlay);
    zarn::render::RGBA buffer(kViewW, kViewH);
    for (auto _ : state) overlay->DrawOffset(buffer, 0, 0);
}
BENCHMARK(BM_DrawFullView)->Unit(benchmark::kMicrosecond);

void BM_DrawCleanLevel(benchmark::State& state) {
    const auto overlay = FloorOverlay();
    zarn::render::RGBA buffer(kViewW, kViewH);
    for (auto _ : state) overlay->DrawOffset(buffer, 0, 0);
}
BENCHMARK(BM_DrawCleanLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
