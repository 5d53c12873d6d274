// BlitDraw throughput in pixels per second, beside SDL2's own
// SDL_BlitSurface compositing the same pixels onto the same buffer size.
// SDL blends straight alpha and BlitDraw premultiplied alpha; both blend
// whatever the image, as a sprite's image is never known to be opaque, so
// for an opaque image both take their short way per pixel and for a
// translucent one both do one "over" per pixel. The goal is at least twice
// SDL's throughput at every size and alpha.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>

#include "zarn/render/blit.h"
#include "zarn/render/over.h"

namespace {

using namespace zarn::render;

constexpr int kBufferW = 640;
constexpr int kBufferH = 480;

RGBA Image(int side, std::uint8_t alpha) {
    RGBA img(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const auto v = static_cast<std::uint8_t>((x * 7 + y * 3) % 256);
            img.Set(x, y, NRGBA(v, static_cast<std::uint8_t>(255 - v), 90, alpha));
        }
    }
    return img;
}

// Blits the image onto a filled buffer at places that walk over it.
template <typename Blit>
void RunBlits(benchmark::State& state, Blit blit) {
    const int side = static_cast<int>(state.range(0));
    const RGBA img = Image(side, static_cast<std::uint8_t>(state.range(1)));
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

void BM_SDLBlitSurface(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const RGBA img = Image(side, static_cast<std::uint8_t>(state.range(1)));
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kBufferW, kBufferH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!src || !dst) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (int y = 0; y < side; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(src->pixels) + y * src->pitch, img.Row(y), static_cast<std::size_t>(side) * 4);
    }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_FillRect(dst, nullptr, SDL_MapRGBA(dst->format, 10, 20, 30, 255));
    int step = 0;
    for (auto _ : state) {
        SDL_Rect at{(step * 37) % (kBufferW - side), (step * 23) % (kBufferH - side), side, side};
        SDL_BlitSurface(src, nullptr, dst, &at);
        ++step;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

// Image side, alpha (255 opaque, 128 translucent).
#define BLIT_SIZES ->Args({16, 255})->Args({16, 128})->Args({64, 255})->Args({64, 128})->Args({256, 255})->Args({256, 128})
BENCHMARK(BM_BlitDraw) BLIT_SIZES;
BENCHMARK(BM_BlitDrawSse2) BLIT_SIZES;
BENCHMARK(BM_SDLBlitSurface) BLIT_SIZES;

}  // namespace
