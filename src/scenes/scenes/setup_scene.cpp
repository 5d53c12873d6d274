#include "scenes/setup_scene.h"

#include <memory>

#include "characters/level_terminal.h"
#include "class/game_fonts.h"
#include "class/registries.h"
#include "zarn/audio/font.h"
#include "zarn/dlog/dlog.h"

namespace scenes {

namespace {

// "def" and "game" play as recorded (the hub and the levels give "game" the
// player's ears); "music" loops whatever it plays.
void InstallSoundFonts() {
    auto music = std::make_shared<zarn::audio::Font>();
    music->ForceLoop = zarn::audio::LoopType::Loop;
    class_::SetSoundFonts(std::make_shared<const class_::SoundFontManager>(class_::SoundFontManager{
        {"def", std::make_shared<zarn::audio::Font>()},
        {"game", std::make_shared<zarn::audio::Font>()},
        {"music", std::move(music)},
    }));
}

void Start(const std::string&, const std::any&) {
    // A font that cannot be made leaves its texts blank; the game goes on.
    if (auto made = class_::InstallGameFonts(); !made) {
        zarn::dlog::Error("setup: a text font could not be made:", made.error().Message());
    }
    InstallSoundFonts();
    characters::InitLevelTerms();
}

}  // namespace

zarn::Scene SetupScene() {
    return {
        .Start = Start,
        .Loop = [] { return false; },
        .End = [] { return zarn::NextScene{"menu", std::nullopt}; },
    };
}

}  // namespace scenes
