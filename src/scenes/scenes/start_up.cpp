#include "scenes/start_up.h"

#include <vector>

#include "packaged/game_bundle.h"
#include "scenes/alert.h"
#include "scenes/debug_commands.h"
#include "scenes/level_scenes.h"
#include "zarn/audio/cache.h"
#include "zarn/render/animation.h"
#include "zarn/render/composite_r.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/rate_counters.h"
#include "zarn/state.h"

namespace scenes {

namespace {

// The spinner in the bottom-right corner of the screen while a scene
// starts: the eight cells of the sheet's first row.
zarn::Status SetLoadingAnimation() {
    std::vector<int> cells;
    for (int column = 0; column < 8; ++column) cells.insert(cells.end(), {column, 0});
    auto spinner = zarn::render::LoadSheetAnimation("32x32\\loading.png", 32, 32, 0, 32.0, cells);
    if (!spinner) return std::unexpected(spinner.error());
    (*spinner)->SetPos(590, 400);
    zarn::SetLoadingR(*spinner);
    return {};
}

}  // namespace

void SetGameDrawStack() {
    zarn::render::SetDrawStack({
        std::make_shared<zarn::render::CompositeR>(0, 0),
        std::make_shared<zarn::render::CompositeR>(0, 0),
        zarn::render::NewHeap(false),
        zarn::render::NewHeap(true),
        zarn::render::NewDrawFPS(),
        zarn::render::NewLogicFPS(),
    });
}

zarn::Status PrepareGame() {
    packaged::InstallGameBundle();
    // Only a level plays the songs, and they are most of the sound bytes:
    // they are read while the menu starts.
    zarn::audio::SetLateSounds({LevelSong, AlertSong});
    if (auto loaded = SetLoadingAnimation(); !loaded) return loaded;
    SetGameDrawStack();
    RegisterGameCommands();
    AddLevelScenes();
    return {};
}

}  // namespace scenes
