#include "view_scene.h"

#include <any>
#include <atomic>
#include <iostream>
#include <memory>
#include <mutex>
#include <utility>

#include "level_scene.h"
#include "zarn/dlog/fatal.h"
#include "zarn/console.h"
#include "zarn/scene.h"
#include "zarn/state.h"
#include "zarn/viewport.h"

namespace levelview {

namespace {

// What one run of the scene keeps: the level, so its pictures and boxes
// stay alive while it is shown.
struct ViewState {
    std::mutex mutex;
    structure::GeneratedLevel made;
    std::atomic<bool> shownOnce{false};
};

// The view's top-left corner for a view centred on (x, y) pixels.
void CentreOn(double x, double y) {
    zarn::SetScreen(static_cast<int>(x) - zarn::ScreenWidth.load() / 2,
                    static_cast<int>(y) - zarn::ScreenHeight.load() / 2);
}

// The console's own command, so the mover is the engine's and a second
// unlock replaces the first instead of doubling the speed.
void KeepArrowKeysOn() {
    if (!zarn::viewportLocked.load()) return;
    static const auto replies = std::make_shared<zarn::ConsoleOutput>(std::cerr);
    zarn::consoleLine("viewport unlock " + std::to_string(ScrollSpeed), zarn::skipSceneCh, replies);
}

}  // namespace

zarn::Status AddViewScene(const std::string& name, const leveldump::LevelOptions& options, Shown shown) {
    auto state = std::make_shared<ViewState>();
    auto start = [state, options](const std::string&, const std::any&) {
        leveldump::PrepareLevelWorld();
        auto generated = leveldump::GenerateRequested(options);
        // The flags were checked against the generator's bounds already.
        if (!generated) zarn::dlog::Fatal("levelview: " + generated.error().Message());
        structure::GeneratedLevel made = std::move(*generated);
        if (options.hub) {
            CentreOn(made.level->Width() * structure::TileWidth / 2.0,
                     made.level->Height() * structure::TileHeight / 2.0);
        } else {
            CentreOn(structure::PlayerStartX.load(), structure::PlayerStartY.load());
        }
        KeepArrowKeysOn();
        std::lock_guard lock(state->mutex);
        state->made = std::move(made);
        state->shownOnce = false;
    };
    auto loop = [state, shown = std::move(shown)] {
        KeepArrowKeysOn();
        if (!state->shownOnce.exchange(true) && shown) {
            std::lock_guard lock(state->mutex);
            shown(state->made);
        }
        return true;
    };
    auto end = [state] {
        std::lock_guard lock(state->mutex);
        state->made = {};
        return zarn::NextScene{};
    };
    return zarn::AddScene(name, start, loop, end);
}

}  // namespace levelview
