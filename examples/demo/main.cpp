// The engine demo. Starts the engine on the real window system with two
// scenes that fade into each other, over the game's generated assets:
//
//   zarn_demo                  the demo, until its window is closed
//   zarn_demo --hold           the first scene stays (for screenshots)
//   zarn_demo --test-pattern   only the window, showing a test pattern
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "packaged/game_bundle.h"
#include "platform/sdl_driver.h"
#include "printutil/printable.h"
#include "scenes.h"
#include "test_pattern.h"
#include "zarn/config.h"
#include "zarn/console.h"
#include "zarn/dlog/dlog.h"
#include "zarn/init.h"
#include "zarn/logic_loop.h"
#include "zarn/render/animation.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/rate_counters.h"
#include "zarn/render/resample_mods.h"
#include "zarn/state.h"

namespace {

using namespace zarn;

// The spinning loading picture, in the middle of the screen.
void SetLoadingAnimation() {
    std::vector<int> cells;
    for (int i = 0; i < 8; ++i) cells.insert(cells.end(), {i, 0});
    auto anim = render::LoadSheetAnimation("32x32\\loading.png", 32, 32, 0, 12, cells);
    if (!anim) return;
    (*anim)->Modify({render::Scale(2, 2)});
    // Init merges the configuration later; a size read from the file wins.
    const int w = tmpConf.Screen.Width > 0 ? tmpConf.Screen.Width : conf.Screen.Width;
    const int h = tmpConf.Screen.Height > 0 ? tmpConf.Screen.Height : conf.Screen.Height;
    (*anim)->SetPos(w / 2.0 - 32, h / 2.0 - 32);
    SetLoadingR(*anim);
}

void RegisterCommands() {
    // "c halfSpeed": the logic runs at half its rate until the next scene.
    RegisterConsoleCommand("halfSpeed", [](const std::vector<std::string>&) {
        timing::SetTick(LogicTicker(), LogicPeriod() * 2);
    });
}

}  // namespace

int main(int argc, char** argv) {
    bool hold = false;
    bool testPattern = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--hold") {
            hold = true;
        } else if (arg == "--test-pattern") {
            testPattern = true;
        } else {
            std::fprintf(stderr, "usage: %s [--hold | --test-pattern]\n", printutil::Printable(argv[0]).c_str());
            return 2;
        }
    }

    platform::SdlDriver driver;
    if (testPattern) std::_Exit(demo::ShowTestPattern(driver, 640, 480) ? 0 : 1);

    // The demo runs without a zarn.config. LoadConf has shown why the file
    // was not used; whatever part of it decoded is dropped with it.
    if (!LoadConf("zarn.config")) {
        dlog::Error("demo: running on the default configuration");
        tmpConf = zarnConfig{};
    }
    if (tmpConf.Title.empty()) tmpConf.Title = "zarn demo";
    packaged::InstallGameBundle();
    SetLoadingAnimation();
    render::SetDrawStack({render::NewHeap(false), render::NewHeap(true), render::NewDrawFPS(), render::NewLogicFPS()});
    demo::AddScenes(hold);
    RegisterCommands();

    Init(driver, "yard");
    dlog::Flush();
    std::_Exit(0);
}
