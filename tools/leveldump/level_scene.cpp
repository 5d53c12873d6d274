#include "level_scene.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "class/game_fonts.h"
#include "class/registries.h"
#include "packaged/game_bundle.h"
#include "structure/announcements.h"
#include "structure/level.h"
#include "structure/level_info.h"
#include "tile/init_tiles.h"
#include "tools/firearms/icons.h"
#include "zarn/audio/ears.h"
#include "zarn/audio/font.h"
#include "zarn/dlog/dlog.h"
#include "zarn/physics/vector.h"
#include "zarn/render/batchload.h"
#include "zarn/render/composite_r.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/images.h"
#include "zarn/rng/rng.h"

namespace leveldump {

namespace {

// Draw-stack entries of the level scene.
constexpr std::size_t FloorList = 0;
constexpr std::size_t WorldHeap = 2;

}  // namespace

void PrepareLevelWorld() {
    tile::InitTiles();
    // A font that cannot be made is logged where it failed; the level is
    // then drawn without that text.
    (void)class_::InstallGameFonts();
    auto game = std::make_shared<zarn::audio::Font>();
    game->Ears = std::make_shared<zarn::audio::Ears>(
        zarn::audio::Ears{zarn::physics::NewCell(0), zarn::physics::NewCell(0), 640, 1000});
    class_::SetSoundFonts(std::make_shared<const class_::SoundFontManager>(class_::SoundFontManager{{"game", game}}));
    tools::firearms::InitFirearms();
    structure::SetTriggerChan(std::make_shared<structure::DoodadMailbox>());
}

void SetLevelDrawStack() {
    zarn::render::SetDrawStack({std::make_shared<zarn::render::CompositeR>(0, 0),
                                std::make_shared<zarn::render::CompositeR>(0, 0), zarn::render::NewHeap(false),
                                zarn::render::NewHeap(true)});
}

bool PrepareLevelScene() {
    // Standard output stays free for what the program prints.
    zarn::dlog::SetConsoleWriter([](std::string_view line) { std::cerr << line; });
    // Nothing here is ever heard, so the game's sounds are not loaded: the
    // channels the level's firearms make over them come without a player,
    // and are no sounds missing to log.
    zarn::audio::SetSoundsExpected(false);
    packaged::InstallGameBundle();
    const auto loaded = zarn::render::BatchLoad(zarn::render::ImageDir());
    if (!loaded) {
        std::cerr << "loading pictures: " << loaded.error().Message() << "\n";
        return false;
    }
    PrepareLevelWorld();
    SetLevelDrawStack();
    return true;
}

zarn::Result<structure::GeneratedLevel> GenerateRequested(const LevelOptions& options) {
    // The request's own generator: whatever else draws from the shared
    // source meanwhile (sounds, sparks, another level) cannot move it.
    zarn::rng::Generator random(options.seed);
    if (options.hub) {
        auto hub = structure::GenerateLevelSelectRoom(options.climate, random);
        if (!hub) return std::unexpected(hub.error());
        structure::GeneratedLevel made;
        made.level = std::move(*hub);
        // The hub scene places its player itself and sets no level start:
        // one left by a level made before in this process is not the hub's.
        structure::PlayerStartX = 0;
        structure::PlayerStartY = 0;
        return made;
    }
    const auto offer = structure::GetLevelSelectInfo(options.type, options.difficulty, random);
    if (!offer) return std::unexpected(offer.error());
    auto info = structure::GetLevelInfo(options.type, options.difficulty, offer->size, options.climate, options.keycard,
                                        random);
    if (!info) return std::unexpected(info.error());
    // Planned on the generator as the level scene goes on to draw from it.
    info->made.enemies = structure::PlanEnemies(offer->enemyNumber, offer->enemyFreq, random);
    return std::move(info->made);
}

zarn::render::RGBA DrawWholeLevel(const structure::Level& level) {
    const int w = level.Width() * structure::TileWidth;
    const int h = level.Height() * structure::TileHeight;
    zarn::render::RGBA img(w, h);
    img.Fill(zarn::render::Color{0, 0, 0, 255});
    auto stack = zarn::render::GlobalDrawStack();
    for (const std::size_t entry : {FloorList, WorldHeap}) {
        const auto e = stack->Entry(entry);
        if (!e) continue;
        e->PreDraw();
        e->draw(img, {0, 0}, w, h);
    }
    return img;
}

}  // namespace leveldump
