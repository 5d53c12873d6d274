#pragma once

#include <cstdint>
#include <vector>

#include "zarn/render/png_encode.h"
#include "zarn/render/rgba.h"

namespace zarn::render::testing {

// A w x h PNG file of one opaque colour, for tests that need picture files
// of given sizes. Throws when the encoder fails, which fails the test.
inline std::vector<std::uint8_t> SolidPNG(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RGBA img(w, h);
    img.Fill(Color{r, g, b, 255});
    return EncodePNG(img).value();
}

}  // namespace zarn::render::testing
