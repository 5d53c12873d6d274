/*
 * Registers two scenes, "yard" and "lab", that each place a backdrop, sprites, animations, a
 * particle spray and HUD text when they start. Each scene has one SceneState, made once in
 * AddScenes and shared by its start, update and end callbacks; start zeroes the frame count,
 * update counts frames and decides when the scene ends, and end drops the spray and hands the
 * count to the next scene. The scenes name each other as next, so they alternate with a fade, and
 * the lab's start reads the yard's frame count from its input.
 */
#include "scenes.h"

#include <any>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "zarn/dlog/dlog.h"
#include "zarn/render/animation.h"
#include "zarn/render/boxes.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/font.h"
#include "zarn/render/images.h"
#include "zarn/render/particle/particle.h"
#include "zarn/render/resample_mods.h"
#include "zarn/render/text.h"
#include "zarn/scene.h"
#include "zarn/shape/stock.h"
#include "zarn/state.h"
#include "zarn/transition.h"

namespace demo {
namespace {

using namespace zarn;
using render::Color;

// Draw-stack entries, as main installs them.
constexpr int kWorld = 0;
// Text goes to this entry, so it is drawn apart from the world heap's layers.
constexpr int kHud = 1;

// Layers within the world heap.
constexpr int kBackdrop = 0;
// Props sit above the backdrop, and the spray's layer is above both.
constexpr int kProps = 2;
constexpr int kSpray = 5;

// The update callback returns false once the count reaches 240, which ends the scene unless hold
// is set.
constexpr int kSceneFrames = 4 * 60;  // four seconds at the default logic rate
// Counts start at 1 on the first update, so the message is printed once, at the sixtieth update.
constexpr int kFilledFrame = 60;

// What one run of a scene keeps alive; a new one each time it starts.
struct SceneState {
    // Incremented by the update, zeroed by the start and read by the end callback.
    std::atomic<int> frames{0};
    // Holding the source here keeps the spray alive while the scene runs; the end callback
    // releases it.
    std::shared_ptr<render::particle::Source> spray;
};

// Read at each call, so placement uses the screen size at the time a scene starts.
int Width() { return ScreenWidth.load(); }
int Height() { return ScreenHeight.load(); }

// Position and layer are set before Draw hands the renderable to the given draw-stack entry.
void Place(const std::shared_ptr<render::Renderable>& r, double x, double y, int layer, int entry = kWorld) {
    r->SetPos(x, y);
    r->SetLayer(layer);
    render::Draw(r, entry);
}

// A sprite of the bundle, scaled up so the small pixel art reads on screen.
void PlaceSprite(const std::string& name, double scale, double x, double y) {
    auto sprite = render::LoadSprite(name);
    sprite->Modify({render::Scale(scale, scale)});
    Place(sprite, x, y, kProps);
}

void PlaceAnimation(const std::string& sheet, int w, int h, int frames, double scale, double x, double y) {
    // Cells are (column, row) pairs along the sheet's first row: four frames give {0,0, 1,0, 2,0,
    // 3,0}.
    std::vector<int> cells;
    for (int i = 0; i < frames; ++i) cells.insert(cells.end(), {i, 0});
    auto anim = render::LoadSheetAnimation(sheet, w, h, 0, 8, cells);
    if (!anim) return;  // logged where it failed
    (*anim)->Modify({render::Scale(scale, scale)});
    Place(*anim, x, y, kProps);
}

void PlaceText(const std::string& text, double size, Color color, double x, double y) {
    auto font = render::FontGenerator{.Color = color, .Size = size}.Generate();
    // If the font cannot be made, the text is skipped.
    if (!font) return;
    Place((*font)->NewStrText(text, x, y), x, y, 0, kHud);
}

void PlaceBackdrop(Color top, Color bottom) {
    // The gradient covers the whole screen as sized when the scene starts.
    auto backdrop = render::NewGradientBox(Width(), Height(), top, bottom, render::HorizontalProgress);
    Place(backdrop, 0, 0, kBackdrop);
}

std::shared_ptr<render::particle::Source> Spray(double x, double y, double angle, Color start, Color end) {
    using namespace render::particle;
    // Each frame emits 6 to 10 particles within 20 degrees of the given angle (90 gives 70 to
    // 110); every particle is drawn on the spray layer.
    return NewColorGenerator({Pos(x, y), NewPerFrame(floatrange::NewLinear(6, 10)),
                              LifeSpan(floatrange::NewLinear(50, 90)), Angle(floatrange::NewLinear(angle - 20, angle + 20)),
                              Speed(floatrange::NewLinear(2, 4)), Spread(6, 2), Gravity(0, 0.04),
                              Size(intrange::NewLinear(3, 7)), Shape(shape::Circle()),
                              Layer([](const physics::Vector&) { return kSpray; }),
                              render::particle::Color(start, Color{30, 30, 30, 0}, end, Color{})})
        ->Generate(kWorld);
}

SceneUpdate CountFrames(std::shared_ptr<SceneState> state, bool hold, const char* name) {
    return [state, hold, name] {
        // Pre-increment, so the first update sees 1 and updates 1 to 239 keep the scene running.
        const int frame = ++state->frames;
        if (frame == kFilledFrame) {
            std::printf("demo: %s is running\n", name);
            std::fflush(stdout);
        }
        return hold || frame < kSceneFrames;
    };
}

SceneEnd FadeTo(std::shared_ptr<SceneState> state, std::string next) {
    return [state, next] {
        // The count is read before the spray is released and becomes the next scene's input.
        const int frames = state->frames.load();
        state->spray.reset();
        return NextScene{next, SceneResult{frames, TransitionFade(0.025f, 200)}};
    };
}

}  // namespace

void AddScenes(bool hold) {
    auto yard = std::make_shared<SceneState>();
    auto yardStart = [yard](const std::string& prev, const std::any&) {
        yard->frames = 0;
        PlaceBackdrop(Color{40, 48, 72, 255}, Color{24, 24, 30, 255});
        for (int i = 0; i < 6; ++i) PlaceSprite("16x16\\crate.png", 3, 60 + 52 * i, 360);
        PlaceSprite("64x32\\truck.png", 3, 380, 250);
        PlaceAnimation("16x32\\goon_sheet.png", 16, 32, 4, 3, 120, 210);
        PlaceAnimation("16x32\\goon_sheet.png", 16, 32, 4, 3, 200, 210);
        yard->spray = Spray(300, 330, 90, Color{255, 170, 40, 255}, Color{200, 40, 20, 0});
        PlaceText("zarn engine demo", 28, Color{255, 255, 255, 255}, 40, 80);
        // The very first run has no previous scene, so "nothing" is shown.
        PlaceText("scene one: the yard (after " + (prev.empty() ? std::string("nothing") : prev) + ")", 16,
                  Color{255, 220, 120, 255}, 40, 110);
    };
    // A false return means a scene of that name already exists; the error is only logged.
    if (!AddScene("yard", yardStart, CountFrames(yard, hold, "yard"), FadeTo(yard, "lab"))) {
        dlog::Error("the demo's scenes were registered twice");
    }

    auto lab = std::make_shared<SceneState>();
    auto labStart = [lab](const std::string& prev, const std::any& input) {
        lab->frames = 0;
        // The pointer form of any_cast yields null when the input holds no int, and the text then
        // shows 0.
        const int* yardFrames = std::any_cast<int>(&input);
        PlaceBackdrop(Color{20, 60, 56, 255}, Color{16, 20, 28, 255});
        PlaceSprite("128x32\\level_terminal.png", 2, 340, 120);
        PlaceAnimation("16x32\\droid_1_sheet.png", 16, 32, 3, 3, 120, 250);
        PlaceAnimation("16x32\\droid_2_sheet.png", 16, 32, 3, 3, 220, 250);
        for (int i = 0; i < 4; ++i) PlaceSprite("16x16\\crate2.png", 3, 380 + 52 * i, 380);
        lab->spray = Spray(500, 300, 30, Color{80, 200, 255, 255}, Color{160, 60, 255, 0});
        PlaceText("zarn engine demo", 28, Color{255, 255, 255, 255}, 40, 80);
        PlaceText("scene two: the lab, " + std::to_string(yardFrames ? *yardFrames : 0) + " frames after " + prev,
                  16, Color{140, 230, 255, 255}, 40, 110);
    };
    if (!AddScene("lab", labStart, CountFrames(lab, false, "lab"), FadeTo(lab, "yard"))) {
        dlog::Error("the demo's scenes were registered twice");
    }
}

}  // namespace demo
