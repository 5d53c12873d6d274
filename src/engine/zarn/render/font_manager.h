#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "zarn/render/font.h"
#include "zarn/zarnerr/zarnerr.h"

// The game's named fonts ("menu", "game", "green", ...), all in one place.
namespace zarn::render {

class FontManager {
public:
    // Generates the font and stores it under name. A generation error stores
    // nothing and is returned. A name already taken is overwritten, and
    // ExistingFontError tells the caller so.
    Status NewFont(const std::string& name, FontGenerator generator);
    // The font under name; nothing when there is none.
    std::shared_ptr<Font> Get(const std::string& name) const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<Font>> fonts_;
};

// A registry holding "def", a font made from the defaults alone. When that
// font cannot be made the error is logged and the registry starts empty.
std::shared_ptr<FontManager> NewFontManager();

}  // namespace zarn::render
