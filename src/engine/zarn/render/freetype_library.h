#pragma once

// FreeType's own types, for the units that talk to it directly. Everything
// else sees only truetype.h and glyph_face.h.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "zarn/render/truetype.h"

namespace zarn::render::detail {

struct FreeTypeLibrary {
    FT_Library handle = nullptr;
    FT_Error error = 0;
};

// FreeType's name for an error code ("unknown file format"), or the code in
// decimal when FreeType lists none.
std::string FreeTypeMessage(int error);

}  // namespace zarn::render::detail
