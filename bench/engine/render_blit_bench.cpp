// BlitDraw throughput in pixels per second, beside SDL2's own
// SDL_BlitSurface compositing the same pixels onto the same buffer size.
// SDL blends straight alpha and BlitDraw premultiplied alpha; both blend
// whatever the image, as a sprite's image is never known to be opaque, so
// for an opaque image both take their short way per pixel and for a
// translucent one both do one "over" per pixel. The same image is drawn
// again and again, as a sprite is, so from the second draw on BlitDraw
// follows the image's plan (RGBA::Plan). The goal is at least twice
// SDL's throughput at every size and alpha, and three times on sprite-like
// images (clear corners, a soft rim, an opaque body), as the game draws them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "zarn/render/blit.h"
#include "zarn/render/over.h"

namespace {

using namespace zarn::render;

constexpr int kBufferW = 640;
constexpr int kBufferH = 480;

// The second argument of every benchmark: an alpha for the whole image, or
// one of these shapes.
constexpr int kDisc = -1;       // a disc filling the square, rim 1.5 pixels soft
constexpr int kRoundBox = -2;   // a box with rounded corners, rim 1 pixel soft

// How opaque the shape is at the pixel's centre, 0 to 1: its distance inside
// the outline over the rim's width. Corners stay clear.
double Coverage(int shape, int side, int x, int y) {
    const double c = side / 2.0;
    const double px = x + 0.5 - c;
    const double py = y + 0.5 - c;
    double inside = 0;
    double rim = 1;
    if (shape == kDisc) {
        inside = c - std::hypot(px, py);
        rim = 1.5;
    } else {
        // Distance inside a box inset by the corner radius, less the radius.
        const double r = side / 4.0;
        const double qx = std::max(std::abs(px) - (c - r), 0.0);
        const double qy = std::max(std::abs(py) - (c - r), 0.0);
        inside = r - std::hypot(qx, qy);
        inside = std::min(inside, std::min(c - std::abs(px), c - std::abs(py)));
    }
    return std::clamp(inside / rim, 0.0, 1.0);
}

RGBA Image(int side, int alpha) {
    RGBA img(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto v = static_cast<std::uint8_t>((x * 7 + y * 3) % 256);
            const int a = alpha >= 0 ? alpha : static_cast<int>(std::lround(255 * Coverage(alpha, side, x, y)));
            img.Set(x, y, NRGBA(v, static_cast<std::uint8_t>(255 - v), 90, static_cast<std::uint8_t>(a)));
        }
    }
    return img;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::ranges::nth_element(values, middle);
    return *middle;
}

// Blits the image onto a filled buffer at places that walk over it.
template <typename Blit>
void RunBlits(benchmark::State& state, Blit blit) {
    const int side = static_cast<int>(state.range(0));
    const RGBA img = Image(side, static_cast<int>(state.range(1)));
    RGBA buffer(kBufferW, kBufferH);
    buffer.Fill(Color{10, 20, 30, 255});
    int step = 0;
    for (auto _ : state) {
        blit(buffer, img, (step * 37) % (kBufferW - side), (step * 23) % (kBufferH - side));
        ++step;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

void BM_BlitDraw(benchmark::State& state) { RunBlits(state, BlitDraw); }

// The baseline kernel that processors without AVX2 use, on the same pixels
// (the image lies wholly inside the buffer, so the block is the image).
void BM_BlitDrawSse2(benchmark::State& state) {
    RunBlits(state, [](RGBA& buffer, const RGBA& img, int x, int y) {
        OverSse2({buffer.Row(y) + static_cast<std::ptrdiff_t>(x) * 4, buffer.Stride(), img.Row(0), img.Stride(),
                  img.Width(), img.Height()});
    });
}

// The SDL side of a comparison: the image copied into a blending surface,
// and a buffer-sized surface filled as ours is. Either is empty when SDL
// could not make it; both are freed with the pair.
struct SDLPair {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> src{nullptr, SDL_FreeSurface};
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> dst{nullptr, SDL_FreeSurface};
};

SDLPair SDLPairOf(const RGBA& img) {
    const int side = img.Width();
    SDLPair pair;
    pair.src.reset(SDL_CreateRGBSurfaceWithFormat(0, side, img.Height(), 32, SDL_PIXELFORMAT_RGBA32));
    pair.dst.reset(SDL_CreateRGBSurfaceWithFormat(0, kBufferW, kBufferH, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pair.src || !pair.dst) return pair;
    SDL_Surface* src = pair.src.get();
    for (int y = 0; y < img.Height(); ++y) {
        std::memcpy(static_cast<std::uint8_t*>(src->pixels) + y * src->pitch, img.Row(y), static_cast<std::size_t>(side) * 4);
    }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_FillRect(pair.dst.get(), nullptr, SDL_MapRGBA(pair.dst->format, 10, 20, 30, 255));
    return pair;
}

void BM_SDLBlitSurface(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const RGBA img = Image(side, static_cast<int>(state.range(1)));
    const SDLPair pair = SDLPairOf(img);
    if (!pair.src || !pair.dst) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Surface* src = pair.src.get();
    SDL_Surface* dst = pair.dst.get();
    int step = 0;
    for (auto _ : state) {
        SDL_Rect at{(step * 37) % (kBufferW - side), (step * 23) % (kBufferH - side), side, side};
        SDL_BlitSurface(src, nullptr, dst, &at);
        ++step;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

// BlitDraw and SDL_BlitSurface taking turns, 16 blits each, on the same
// image and the same places: on a busy machine both see the same load, so
// the ratio (counter sdl_over_ours, SDL's time over ours) holds where the
// separate benchmarks' times drift apart. The counters are the medians of
// the turns: a turn in which another task took the core counts once, not
// by how long it was kept waiting.
void BM_TurnsWithSDL(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const RGBA img = Image(side, static_cast<int>(state.range(1)));
    RGBA buffer(kBufferW, kBufferH);
    buffer.Fill(Color{10, 20, 30, 255});
    const SDLPair pair = SDLPairOf(img);
    if (!pair.src || !pair.dst) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Surface* src = pair.src.get();
    SDL_Surface* dst = pair.dst.get();
    using Clock = std::chrono::steady_clock;
    constexpr int kTurn = 16;
    std::vector<double> ours, sdl;
    int step = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kTurn; ++i) {
            const int k = step + i;
            BlitDraw(buffer, img, (k * 37) % (kBufferW - side), (k * 23) % (kBufferH - side));
        }
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        for (int i = 0; i < kTurn; ++i) {
            const int k = step + i;
            SDL_Rect at{(k * 37) % (kBufferW - side), (k * 23) % (kBufferH - side), side, side};
            SDL_BlitSurface(src, nullptr, dst, &at);
        }
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        ours.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / kTurn);
        sdl.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count() / kTurn);
        step += kTurn;
    }
    const double oursNs = Median(ours);
    const double sdlNs = Median(sdl);
    state.counters["ours_ns"] = oursNs;
    state.counters["sdl_ns"] = sdlNs;
    state.counters["sdl_over_ours"] = oursNs > 0 ? sdlNs / oursNs : 0;
}

// Image side, alpha (255 opaque, 128 translucent) or a sprite-like shape.
#define BLIT_SIZES                                                                                                  \
    ->Args({16, 255})->Args({16, 128})->Args({64, 255})->Args({64, 128})->Args({256, 255})->Args({256, 128})    \
        ->Args({16, kDisc})->Args({32, kDisc})->Args({16, kRoundBox})->Args({32, kRoundBox})
BENCHMARK(BM_BlitDraw) BLIT_SIZES;
BENCHMARK(BM_BlitDrawSse2) BLIT_SIZES;
BENCHMARK(BM_SDLBlitSurface) BLIT_SIZES;
BENCHMARK(BM_TurnsWithSDL) BLIT_SIZES;

}  // namespace
