#include "zarn/transition.h"

#include "zarn/dlog/dlog.h"
#include "zarn/render/color_mods.h"
#include "zarn/window.h"

namespace zarn {
namespace {

// Darkening past this many percent in all leaves every channel at 0; a
// little past 100 so that rounding in the steps cannot leave a glimmer.
constexpr double kBlackPercent = 105;

}  // namespace

Transition TransitionFade(float rate, int frames) {
    return [rate, frames](render::RGBA& buffer, int frame) {
        if (frame > frames) return false;
        const float by = -rate * static_cast<float>(frame);
        // The steps add up (each darkens the last frame's picture by by
        // percent); once they reach past 100 percent the picture is black
        // and stays so, and the frames left have nothing to compute.
        const double before = static_cast<double>(rate) * (frame - 1) * frame / 2;
        // In place: the buffer's record shares its pixels with the window
        // buffer.
        if (by != 0 && before < kBlackPercent) render::BrightenInPlace(buffer, by);
        return true;
    };
}

int sceneTransition(const SceneResult& result) {
    if (!result.Transition) return 0;
    render::RGBA buffer = WinBuffer();
    platform::Driver* screen = ScreenControl();
    if (!screen || buffer.Empty()) {
        dlog::Error("no window to play a transition in");
        return 0;
    }
    auto texture = screen->NewTexture({buffer.Width(), buffer.Height()});
    if (!texture) {
        dlog::Error("transition skipped:", texture.error());
        return 0;
    }
    int published = 0;
    for (int frame = 0;; ++frame) {
        const bool more = result.Transition(buffer, frame);
        drawLoopPublish(**texture);
        ++published;
        if (!more) break;
    }
    return published;
}

}  // namespace zarn
