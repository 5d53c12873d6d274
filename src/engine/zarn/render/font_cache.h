#pragma once

#include <memory>
#include <string>

#include "zarn/render/truetype.h"
#include "zarn/zarnerr/zarnerr.h"

// Parsed font files, read once through file access (the bundle first) and
// kept for the whole process under their file name alone.
namespace zarn::render {

// The font cached under file, else directory + "/" + file read and parsed
// and cached. A file that cannot be read or parsed is logged at ERROR and
// returned as the error; nothing is cached then.
Result<std::shared_ptr<const TrueTypeFont>> LoadFont(const std::string& directory, const std::string& file);

// For tests: forgets every cached font.
void ClearFontCache();

}  // namespace zarn::render
