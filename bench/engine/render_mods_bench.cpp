// Rotate and Scale of a 64 x 64 image, the particle and HUD sizes.
#include <benchmark/benchmark.h>

#include "zarn/render/resample_mods.h"

namespace {

using namespace zarn::render;

// Red grows by 4 per column and green by 4 per row (63 × 4 = 252 still fits a byte), while alpha
// alternates 255 and 160 in a checkerboard, so the resampler sees opaque and translucent
// neighbours everywhere.
RGBA Picture() {
    RGBA img(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            img.Set(x, y, NRGBA(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 100,
                                static_cast<std::uint8_t>((x + y) % 2 ? 255 : 160)));
        }
    }
    return img;
}

void BM_Rotate64(benchmark::State& state) {
    const RGBA img = Picture();
    // The Modification is built once outside the loop, so only applying it to the image is timed.
    const Modification turn = Rotate(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(turn(img));
}
BENCHMARK(BM_Rotate64)->Arg(90)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_Scale64(benchmark::State& state) {
    const RGBA img = Picture();
    // Arg 50 gives a ratio of 0.5 and 200 gives 2.0, halving or doubling both axes.
    const double ratio = static_cast<double>(state.range(0)) / 100;
    const Modification scale = Scale(ratio, ratio);
    for (auto _ : state) benchmark::DoNotOptimize(scale(img));
}
BENCHMARK(BM_Scale64)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
