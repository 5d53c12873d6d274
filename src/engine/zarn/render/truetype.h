#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "zarn/zarnerr/zarnerr.h"

// A TrueType font file's bytes, checked once by FreeType when it is parsed.
// Glyph faces of any size are made from it; it outlives them all.
namespace zarn::render {

class TrueTypeFont {
public:
    explicit TrueTypeFont(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    const std::vector<std::uint8_t> bytes_;
};

// The bytes as a scalable font, or why they are not one.
Result<std::shared_ptr<const TrueTypeFont>> ParseTrueType(std::vector<std::uint8_t> bytes);

namespace detail {

// The process's FreeType library, made on first use. Making and freeing
// faces must hold FreeTypeLock; a face's own glyph work needs only the
// face's owner to serialise it.
struct FreeTypeLibrary;
FreeTypeLibrary& TheFreeType();
std::mutex& FreeTypeLock();

}  // namespace detail

}  // namespace zarn::render
