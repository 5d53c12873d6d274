/*
 * Builds the darkness overlay around the player as a compound of gradient boxes, one per sight
 * state, each shading from a centre colour to an edge colour by a radial falloff; PlainSight picks
 * the fallback state from the current scene.
 */
#include "characters/player_sight.h"

#include <cstdlib>

#include "zarn/render/empty.h"
#include "zarn/state.h"

namespace characters {

zarn::render::ProgressFunction GetSightProgressFunc(double range) {
    const double r = range / 2;
    // With range 300, r is 150: a pixel 75 across from the centre gives 0.25, one 150 across gives
    // 1, and anything farther is clamped to 1.
    return [r](int x, int y, int w, int h) {
        const double dx = std::abs(x - w / 2);
        const double dy = std::abs(y - h / 2);
        const double p = (dx / r) * (dx / r) + (dy / r) * (dy / r);
        return p > 1 ? 1.0 : p;
    };
}

int SightWidth(int screenWidth) { return screenWidth + 4; }
int SightHeight(int screenHeight) { return screenHeight + 4; }

zarn::Result<std::shared_ptr<zarn::render::Compound>> NewSight(int screenWidth, int screenHeight) {
    const int w = SightWidth(screenWidth);
    const int h = SightHeight(screenHeight);
    // Both sizes are the screen's plus 4, so only a screen width or height of 0 or less is refused
    // here.
    if (w <= 4 || h <= 4) return std::unexpected(zarn::Error("No sight overlay for a screen of no size"));
    auto box = [w, h](zarn::render::Color centre, zarn::render::Color edge, double range) {
        return zarn::render::NewGradientBox(w, h, centre, edge, GetSightProgressFunc(range));
    };
    zarn::render::Compound::States states{
        {"empty", zarn::render::EmptyRenderable()},
        {"flash", box({200, 200, 200, 200}, {255, 255, 255, 255}, 300)},
        {"basic", box({0, 0, 0, 0}, {0, 0, 0, 255}, 300)},
        {"extended", box({0, 100, 0, 100}, {0, 30, 0, 255}, 500)},
        {"ir", box({150, 0, 0, 150}, {30, 0, 0, 255}, 300)},
    };
    return zarn::render::NewCompound(0, 0, std::move(states), "basic");
}

std::string PlainSight() { return zarn::CurrentScene() == "gameLevel" ? "basic" : "empty"; }

}  // namespace characters
