/*
 * Starts one FreeType library for the process on first use, and checks font bytes by opening a
 * face over them under the shared lock, asking whether it is scalable and closing it again. An
 * error from starting the library is kept and returned by every later parse.
 */
#include "zarn/render/truetype.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "zarn/render/freetype_library.h"

namespace zarn::render {

namespace detail {

FreeTypeLibrary& TheFreeType() {
    // Never freed: faces may be released by tasks until the process ends.
    static FreeTypeLibrary* library = [] {
        auto* lib = new FreeTypeLibrary;
        lib->error = FT_Init_FreeType(&lib->handle);
        return lib;
    }();
    return *library;
}

std::mutex& FreeTypeLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace detail

Result<std::shared_ptr<const TrueTypeFont>> ParseTrueType(std::vector<std::uint8_t> bytes) {
    // The font takes the bytes first, so the face is opened over the memory the returned font
    // keeps.
    auto font = std::make_shared<const TrueTypeFont>(std::move(bytes));
    auto& lib = detail::TheFreeType();
    if (lib.error) return std::unexpected(Error("Cannot start FreeType: " + detail::FreeTypeMessage(lib.error)));
    // Taken only after the library check, and held while the face is made and freed.
    std::lock_guard lock(detail::FreeTypeLock());
    FT_Face face = nullptr;
    FT_Error err = FT_New_Memory_Face(lib.handle, font->Bytes().data(), static_cast<FT_Long>(font->Bytes().size()),
                                      0, &face);
    if (err) return std::unexpected(Error("Not a font file: " + detail::FreeTypeMessage(err)));
    const bool scalable = FT_IS_SCALABLE(face);
    // Scalability is read before the face is freed, and the face is freed on both the success and
    // the failure path.
    FT_Done_Face(face);
    if (!scalable) return std::unexpected(Error("Not a scalable font"));
    return font;
}

}  // namespace zarn::render
