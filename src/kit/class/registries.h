#pragma once

#include <map>
#include <memory>
#include <source_location>
#include <string>

#include "zarn/audio/font.h"
#include "zarn/render/font.h"
#include "zarn/render/font_manager.h"

// The game's registries of named text fonts and sound fonts. Both are absent
// until the setup scene, the game's first, stores them; every reader runs
// after that. A read before then is a fault in the caller: it is logged at
// ERROR on the caller's line and gives nothing, so the game carries on
// without the text or sound instead of stopping.
//
//   class_::SetFonts(zarn::render::NewFontManager());
//   class_::Fonts()->NewFont("menu", {.Size = 20});
//   auto menu = class_::Font("menu");
namespace class_ {

// Sound fonts are shared, not copied: a listener given to the "game" font
// reaches every channel made from it earlier.
using SoundFontManager = std::map<std::string, std::shared_ptr<zarn::audio::Font>>;

// Stores the text-font registry (nothing makes it absent again).
void SetFonts(std::shared_ptr<zarn::render::FontManager> fonts);
// The text-font registry.
std::shared_ptr<zarn::render::FontManager> Fonts(std::source_location where = std::source_location::current());
// The text font under name; nothing, logged, when there is none.
std::shared_ptr<zarn::render::Font> Font(const std::string& name,
                                         std::source_location where = std::source_location::current());

// Stores the sound-font registry. Its names are fixed once stored: the fonts
// change in place through the pointers it holds.
void SetSoundFonts(std::shared_ptr<const SoundFontManager> fonts);
// The sound-font registry.
std::shared_ptr<const SoundFontManager> SoundFonts(std::source_location where = std::source_location::current());
// The sound font under name; nothing, logged, when there is none.
std::shared_ptr<zarn::audio::Font> SoundFont(const std::string& name,
                                             std::source_location where = std::source_location::current());

}  // namespace class_
