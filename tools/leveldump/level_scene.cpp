#include "level_scene.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "class/registries.h"
#include "packaged/game_bundle.h"
#include "structure/announcements.h"
#include "tile/init_tiles.h"
#include "tools/firearms/icons.h"
#include "zarn/audio/ears.h"
#include "zarn/audio/font.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/physics/vector.h"
#include "zarn/render/batchload.h"
#include "zarn/render/composite_r.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/images.h"

namespace leveldump {

bool PrepareLevelScene() {
    // Standard output stays free for what the program prints.
    zarn::dlog::SetConsoleWriter([](std::string_view line) { std::cerr << line; });
    zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
    zarn::fileutil::SetBindataDir([](const std::string& p) { return packaged::AssetDir(p); });
    const auto loaded = zarn::render::BatchLoad(zarn::render::ImageDir());
    if (!loaded) {
        std::cerr << "loading pictures: " << loaded.error().Message() << "\n";
        return false;
    }
    tile::InitTiles();
    auto game = std::make_shared<zarn::audio::Font>();
    game->Ears = std::make_shared<zarn::audio::Ears>(
        zarn::audio::Ears{zarn::physics::NewCell(0), zarn::physics::NewCell(0), 640, 1000});
    class_::SetSoundFonts(std::make_shared<const class_::SoundFontManager>(class_::SoundFontManager{{"game", game}}));
    tools::firearms::InitFirearms();
    structure::SetTriggerChan(std::make_shared<structure::DoodadMailbox>());
    zarn::render::SetDrawStack({std::make_shared<zarn::render::CompositeR>(0, 0),
                                std::make_shared<zarn::render::CompositeR>(0, 0), zarn::render::NewHeap(false),
                                zarn::render::NewHeap(true)});
    return true;
}

}  // namespace leveldump
