// One 640 x 480 frame drawn from the world heap: commit, layer snapshot,
// sort, cull and blit of N 16 x 16 sprites spread over a little more than
// the screen, so most are painted and some are culled. The budget for 5,000
// sprites is 1 ms, and the time should grow about linearly with the count.
// The peer is a flat array of the same sprites (position, layer and image
// side by side) sorted, culled and blitted the same way: what the heap costs
// above it is the price of renderables that other tasks move and re-layer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "zarn/render/blit.h"
#include "zarn/render/cull.h"
#include "zarn/render/heap.h"
#include "zarn/render/sprite.h"

namespace {

using namespace zarn::render;

// A 16 x 16 disc: opaque inside, transparent corners, so both the copy and
// the skip paths of "over" run.
RGBA Disc() {
    RGBA img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int dx = 2 * x - 15;
            const int dy = 2 * y - 15;
            if (dx * dx + dy * dy <= 225) img.Set(x, y, Color{200, 60, 40, 255});
        }
    }
    return img;
}

// The same scattering for both sides: one seed, the same draws in turn.
template <class F>
void Scatter(int count, F&& place) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> xs(-64, 704 + 64);
    std::uniform_real_distribution<double> ys(-64, 544 + 64);
    for (int i = 0; i < count; ++i) {
        const double x = xs(rng);
        place(x, ys(rng));
    }
}

void BM_WorldHeapFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const RGBA disc = Disc();
    RenderableHeap heap(false);
    Scatter(count, [&](double x, double y) {
        auto s = NewSprite(x, y, disc);
        heap.Add(s, static_cast<int>(s->GetY()) + 48);
    });
    RGBA buffer(640, 480);
    const Point view{32, 32};
    // The first frame puts the sprites just added in layer order, once; the
    // frames timed are the ones after it, whatever their number.
    heap.PreDraw();
    heap.draw(buffer, view, 640, 480);
    for (auto _ : state) {
        heap.PreDraw();
        heap.draw(buffer, view, 640, 480);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorldHeapFrame)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// The peer: one plain record per sprite, sorted by layer when out of order
// (stable, as the heap keeps equal layers in order), culled by the same test and blitted at
// the same pixel.
struct FlatSprite {
    int layer;
    double x;
    double y;
    const RGBA* img;
};

void BM_FlatArrayFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const RGBA disc = Disc();
    std::vector<FlatSprite> sprites;
    Scatter(count, [&](double x, double y) { sprites.push_back(FlatSprite{ToPixel(y) + 48, x, y, &disc}); });
    RGBA buffer(640, 480);
    const Point view{32, 32};
    const auto byLayer = [](const FlatSprite& a, const FlatSprite& b) { return a.layer < b.layer; };
    // Ordered once before the frames timed, as the heap's first frame is.
    std::stable_sort(sprites.begin(), sprites.end(), byLayer);
    for (auto _ : state) {
        if (!std::is_sorted(sprites.begin(), sprites.end(), byLayer)) {
            std::stable_sort(sprites.begin(), sprites.end(), byLayer);
        }
        for (const FlatSprite& s : sprites) {
            const PixelBox box{ToPixel(s.x), ToPixel(s.y), Dims{s.img->Bounds().max.x, s.img->Bounds().max.y}};
            if (InView(box, view, 640, 480)) {
                BlitDraw(buffer, *s.img, ToPixel(s.x - view.x), ToPixel(s.y - view.y));
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlatArrayFrame)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
