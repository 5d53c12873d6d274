/*
 * Checks that the TrueType parser explains why input is not a font, and that FreeType error codes
 * map to readable names, including codes that carry a module number in their high byte and codes
 * with no known name.
 */
#include "zarn/render/truetype.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zarn/render/freetype_library.h"

namespace zarn::render {
namespace {

TEST(RenderTrueType, BytesThatAreNoFontSayWhyByName) {
    // 1024 bytes of 'x' match no font format, so the parser's reason comes from FreeType's error
    // name.
    auto font = ParseTrueType(std::vector<std::uint8_t>(1024, 'x'));
    ASSERT_FALSE(font);
    EXPECT_EQ(font.error().Message(), "Not a font file: unknown file format");
}

TEST(RenderTrueType, FreeTypeErrorsHaveTheirNames) {
    struct Case {
        int code;
        const char* name;
    };
    // Codes without a name fall back to "FreeType error" and the decimal code, as 0xFE gives 254.
    const Case cases[] = {
        {FT_Err_Invalid_Argument, "invalid argument"},
        {FT_Err_Out_Of_Memory, "out of memory"},
        {FT_Err_Invalid_Pixel_Size, "invalid pixel size"},
        // The module that failed rides in the high byte; the name is the same.
        {0x1100 | FT_Err_Unknown_File_Format, "unknown file format"},
        {0xFE, "FreeType error 254"},
    };
    for (const Case& c : cases) EXPECT_EQ(detail::FreeTypeMessage(c.code), c.name) << c.code;
}

}  // namespace
}  // namespace zarn::render
