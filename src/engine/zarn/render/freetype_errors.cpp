#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "zarn/render/freetype_library.h"

namespace zarn::render::detail {
namespace {

struct ErrorName {
    int code;
    const char* text;
};

// FreeType's own error list, expanded into a table: the library's
// FT_Error_String answers only in builds made with error strings, which
// distributions' builds are not.
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST constexpr ErrorName kErrorNames[] = {
#define FT_ERROR_END_LIST };
#include FT_ERRORS_H

}  // namespace

std::string FreeTypeMessage(int error) {
    // The high byte names the module that failed; the name is the low one's.
    const int base = FT_ERROR_BASE(error);
    for (const ErrorName& name : kErrorNames) {
        if (name.code == base) return name.text;
    }
    return "FreeType error " + std::to_string(error);
}

}  // namespace zarn::render::detail
