// The level viewer: generates the level that the level dump's flags ask
// for, in a real window, and scrolls it with the arrow keys.
//
//   levelview --seed 3 --climate 1 --type 2 --difficulty 1
//   levelview --hub --climate 1
//
// Prints "levelview: level is shown" once the level is drawn.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "level_options.h"
#include "level_scene.h"
#include "packaged/game_bundle.h"
#include "platform/sdl_driver.h"
#include "view_scene.h"
#include "zarn/config.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/standard_output.h"
#include "zarn/init.h"

int main(int argc, char** argv) {
    const auto options = leveldump::ParseLevelOptions("levelview", argc, argv, leveldump::PngFlag::Refused, std::cerr);
    if (!options) {
        std::cerr << leveldump::LevelUsage("levelview", leveldump::PngFlag::Refused);
        return 2;
    }
    if (options->help) {
        std::cout << leveldump::LevelUsage("levelview", leveldump::PngFlag::Refused);
        return zarn::fileutil::FinishStandardOutput("levelview", 0);
    }

    platform::SdlDriver driver;
    // The viewer runs without a zarn.config as well; whatever part of one
    // decoded is dropped with it.
    if (!zarn::LoadConf("zarn.config")) {
        zarn::dlog::Error("levelview: running on the default configuration");
        zarn::tmpConf = zarn::zarnConfig{};
    }
    if (zarn::tmpConf.Title.empty()) zarn::tmpConf.Title = "levelview";
    packaged::InstallGameBundle();
    leveldump::SetLevelDrawStack();
    const auto added = levelview::AddViewScene("levelview", *options, [](const structure::GeneratedLevel& made) {
        std::printf("levelview: level is shown (%d x %d cells)\n", made.level->Width(), made.level->Height());
        std::fflush(stdout);
    });
    if (!added) {
        std::cerr << "levelview: " << added.error().Message() << "\n";
        return 1;
    }

    zarn::Init(driver, "levelview");
    zarn::dlog::Flush();
    std::_Exit(zarn::fileutil::FinishStandardOutput("levelview", 0));
}
