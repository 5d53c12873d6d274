#include "scenes/pause.h"

#include <memory>
#include <mutex>

#include "class/world_hold.h"
#include "class/registries.h"
#include "ui/draw.h"
#include "zarn/event/bus.h"
#include "zarn/render/text.h"
#include "zarn/state.h"

namespace scenes {

namespace {

// Drawn over the level's floor, under whatever stands high in the world.
constexpr int PausedLayer = 5;

// Two presses handled at once still flip the pause twice, in turn, and the
// text shown always matches the flag.
std::mutex mutex;
bool paused = false;
std::shared_ptr<zarn::render::Text> pauseText;

void ShowPaused() {
    const auto font = class_::Font("game");
    if (!font) return;
    const zarn::IntPoint view = zarn::ViewPos.load();
    pauseText = font->NewStrText("Paused", view.X + zarn::ScreenWidth.load() / 2,
                                 view.Y + zarn::ScreenHeight.load() / 2);
    pauseText->Center();
    ui::Draw(pauseText, PausedLayer);
}

}  // namespace

bool Paused() {
    std::lock_guard lock(mutex);
    return paused;
}

int pause(zarn::event::CID, const std::any&) {
    std::lock_guard lock(mutex);
    paused = !paused;
    class_::HoldWorld(paused);
    zarn::event::Trigger("Pause", paused);
    if (paused) {
        ShowPaused();
    } else if (pauseText) {
        pauseText->UnDraw();
        pauseText.reset();
    }
    return zarn::event::KeepBinding;
}

void BindPause() { zarn::event::GlobalBind(pause, "KeyDownP"); }

void ReleaseWorld() { class_::HoldWorld(false); }

}  // namespace scenes
