#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "zarn/render/rgba.h"

// Writes small PNG files in memory for the loader's tests, in any colour
// type and depth libpng writes.
namespace zarn::render::testing {

struct PngFormat {
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    std::vector<png_color> palette;
    std::vector<png_byte> trns;  // palette alphas
};

namespace png_writer_detail {

inline void Append(png_structp png, png_bytep data, std::size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

inline void NoFlush(png_structp) {}

// Only plain values live between setjmp and a possible jump.
inline bool Write(png_structp png, png_infop info, int w, int h, const PngFormat* f, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, w, h, f->bitDepth, f->colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!f->palette.empty()) png_set_PLTE(png, info, f->palette.data(), static_cast<int>(f->palette.size()));
    if (!f->trns.empty()) png_set_tRNS(png, info, f->trns.data(), static_cast<int>(f->trns.size()), nullptr);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace png_writer_detail

// samples: h rows of packed samples as the format stores them (16-bit ones
// big-endian, sub-byte ones packed from the high bit). Empty on failure.
inline std::vector<std::uint8_t> EncodePNG(int w, int h, const PngFormat& f, std::vector<std::uint8_t> samples) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, png_writer_detail::Append, png_writer_detail::NoFlush);
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    const std::size_t stride = h > 0 ? samples.size() / static_cast<std::size_t>(h) : 0;
    for (int y = 0; y < h; ++y) rows[y] = samples.data() + y * stride;
    const bool ok = png_writer_detail::Write(png, info, w, h, &f, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return out;
}

// A w x h PNG of one straight (not premultiplied) RGBA colour.
inline std::vector<std::uint8_t> SolidPNG(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                          std::uint8_t a = 255) {
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < w * h; ++i) samples.insert(samples.end(), {r, g, b, a});
    return EncodePNG(w, h, PngFormat{}, std::move(samples));
}

// Writes img to a PNG file for people to look at (pictures in the build
// folder). PNG keeps straight alpha, so the premultiplied pixels are divided
// back out. False when the file cannot be written, the close included: a
// full disk may only show when the last buffer goes out.
inline bool SavePNG(const std::string& path, const RGBA& img) {
    const int w = img.Width();
    const int h = img.Height();
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::uint8_t* to = samples.data();
    for (int y = img.Bounds().min.y; y < img.Bounds().max.y; ++y) {
        const std::uint8_t* from = img.Row(y);
        for (int x = 0; x < w; ++x, from += 4, to += 4) {
            const std::uint8_t a = from[3];
            for (int c = 0; c < 3; ++c) to[c] = a == 0 ? 0 : static_cast<std::uint8_t>((from[c] * 255 + a / 2) / a);
            to[3] = a;
        }
    }
    const std::vector<std::uint8_t> png = EncodePNG(img.Width(), img.Height(), PngFormat{}, std::move(samples));
    if (png.empty()) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    return !out.fail();
}

}  // namespace zarn::render::testing
