#include "assetgen/png_write.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors by longjmp; everything that needs unwinding lives
// outside this function, so the jump skips no destructor.
bool Encode(std::FILE* out, int width, int height, bool rgb, bool fast, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    if (fast) png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void WritePng(const std::filesystem::path& file, const Canvas& canvas, bool rgb, bool fast) {
    const int channels = rgb ? 3 : 4;
    std::vector<png_byte> bytes;
    bytes.reserve(static_cast<std::size_t>(canvas.Width()) * canvas.Height() * channels);
    for (const Rgba& p : canvas.Pixels()) {
        bytes.insert(bytes.end(), {p.r, p.g, p.b});
        if (!rgb) bytes.push_back(p.a);
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(canvas.Height()));
    for (int y = 0; y < canvas.Height(); ++y) {
        rows[static_cast<std::size_t>(y)] = bytes.data() + static_cast<std::size_t>(y) * canvas.Width() * channels;
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out || !Encode(out.get(), canvas.Width(), canvas.Height(), rgb, fast, rows)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace assetgen
