/*
 * Builds a fixed picture of colour bars, a grey ramp and a checkerboard, and shows it in one
 * window inside the driver's main callback. The window and texture are made first; if either
 * fails, the reason is printed and false is returned. Otherwise the picture is uploaded, scaled to
 * the window and published once, then again after every event, until a lifecycle event reaches the
 * Dead stage.
 */
#include "test_pattern.h"

#include <cstdio>
#include <variant>

#include "zarn/render/rgba.h"

namespace demo {
namespace {

using zarn::render::Color;
using zarn::render::RGBA;

constexpr Color kBars[] = {
    {255, 255, 255, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}, {0, 255, 0, 255},
    {255, 0, 255, 255},   {255, 0, 0, 255},   {0, 0, 255, 255},   {0, 0, 0, 255},
};

// Top two thirds: eight bars; then a grey ramp; then a checkerboard of 8 x 8
// squares.
RGBA Pattern(int w, int h) {
    RGBA img(w, h);
    const int barsEnd = h * 2 / 3;
    const int rampEnd = h * 5 / 6;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color c;
            if (y < barsEnd) {
                // x * 8 / w stays within 0 to 7 for x below w; with w = 640 each bar is 80 px
                // wide.
                c = kBars[x * 8 / w];
            } else if (y < rampEnd) {
                // With w = 640, x = 0 gives 0 and x = 639 gives 255.
                const auto v = static_cast<std::uint8_t>(x * 255 / (w - 1));
                c = Color{v, v, v, 255};
            } else {
                // Squares alternate every 8 px in both directions.
                const bool light = ((x / 8) + (y / 8)) % 2 == 0;
                c = light ? Color{230, 230, 230, 255} : Color{20, 20, 20, 255};
            }
            img.Set(x, y, c);
        }
    }
    return img;
}

}  // namespace

bool ShowTestPattern(platform::Driver& driver, int width, int height) {
    bool shown = false;
    driver.Main([width, height, &shown](platform::Driver& screen) {
        auto window = screen.NewWindow({width, height, "zarn test pattern"});
        auto texture = screen.NewTexture({width, height});
        if (!window || !texture) {
            std::fprintf(stderr, "test pattern: %s\n",
                         (!window ? window.error() : texture.error()).Message().c_str());
            return;
        }
        // Set only once both the window and the texture exist, so the result reports whether
        // anything was shown.
        shown = true;
        const RGBA pattern = Pattern(width, height);
        const zarn::render::Rect all{{0, 0}, {width, height}};
        auto show = [&] {
            (*texture)->Upload({0, 0}, pattern, all);
            (*window)->Scale(all, **texture, all);
            (*window)->Publish();
        };
        show();
        std::printf("demo: test pattern shown\n");
        std::fflush(stdout);
        // Each event redraws the whole pattern; only a move to the Dead stage ends the loop.
        for (;;) {
            const platform::Event e = (*window)->NextEvent();
            if (const auto* life = std::get_if<platform::LifecycleEvent>(&e)) {
                if (life->To == platform::Stage::Dead) return;
            }
            show();
        }
    });
    return shown;
}

}  // namespace demo
