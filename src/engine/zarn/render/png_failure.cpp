/*
 * Fills a PngFailure from libpng's callbacks and turns it into an engine Error: the error handler
 * copies the message and jumps back to the caller's setjmp, and the warning handler appends to a
 * bounded list.
 */
#include "zarn/render/png_failure.h"

#include <cstdio>
#include <cstring>

namespace zarn::render::detail {

void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    const std::size_t used = std::strlen(failure->warnings);
    // Warnings are dropped only once nothing but the terminator fits; a warning that fits only in
    // part is cut short by snprintf.
    if (used + 1 >= sizeof failure->warnings) return;
    std::snprintf(failure->warnings + used, sizeof failure->warnings - used, "%s%s", used ? "; " : "", message);
}

Error PngError(const std::string& what) { return Error("png: " + what); }

Error PngError(const PngFailure& failure) {
    std::string what = failure.message;
    if (failure.warnings[0] != '\0') what += std::string(" (") + failure.warnings + ")";
    return PngError(what);
}

}  // namespace zarn::render::detail
