/*
 * Encodes a canvas to PNG in memory with libpng and hands the bytes to WriteBytes. WritePng lays
 * the pixels out as 8-bit RGB or RGBA rows with a table of row pointers. Encode runs libpng over
 * those rows and routes its output into a vector through Append. A failed encode becomes a
 * std::runtime_error.
 */
#include "assetgen/png_write.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "assetgen/file_write.h"

namespace assetgen {

namespace {

// libpng's write callback: the io pointer is the vector given to png_set_write_fn, and each chunk
// of output is appended to it.
void Append(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// All output already sits in the vector, so a flush has nothing to do.
void NoFlush(png_structp) {}

// libpng reports errors by longjmp; everything that needs unwinding lives
// outside this function, so the jump skips no destructor. The PNG is made
// in memory and written by the generator's one file writer.
bool Encode(std::vector<std::uint8_t>* out, int width, int height, bool rgb, bool fast, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Any libpng error after this point jumps back here, frees both structures and reports false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, Append, NoFlush);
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
    // Row pointers into bytes, spaced width x channels apart; bytes must stay alive and unchanged
    // until Encode returns.
    std::vector<png_bytep> rows(static_cast<std::size_t>(canvas.Height()));
    for (int y = 0; y < canvas.Height(); ++y) {
        rows[static_cast<std::size_t>(y)] = bytes.data() + static_cast<std::size_t>(y) * canvas.Width() * channels;
    }
    std::vector<std::uint8_t> encoded;
    if (!Encode(&encoded, canvas.Width(), canvas.Height(), rgb, fast, rows)) {
        throw std::runtime_error("cannot encode " + file.string());
    }
    WriteBytes(file, encoded);
}

}  // namespace assetgen
