#pragma once

#include <png.h>

#include <string>

#include "zarn/zarnerr/zarnerr.h"

// What libpng says when it fails, for the PNG decoder and encoder. libpng
// reports an error by longjmp, so its message is kept in a plain record
// that outlives the jump. Its warnings are kept too: libpng often explains
// a refusal in warnings and then fails with a generic message.
namespace zarn::render::detail {

struct PngFailure {
    char message[256];
    char warnings[256];
};

// The error and warning handlers for png_create_*_struct, with a
// PngFailure as the error pointer.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message);
void OnPngWarning(png_structp png, png_const_charp message);

// "png: <what>".
Error PngError(const std::string& what);
// The kept message, with the warnings in brackets after it.
Error PngError(const PngFailure& failure);

}  // namespace zarn::render::detail
