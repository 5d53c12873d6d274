#include "zarn/render/png_encode.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

#include "zarn/fileutil/disk.h"
#include "zarn/render/png_failure.h"

namespace zarn::render {
namespace {

using detail::OnPngError;
using detail::OnPngWarning;
using detail::PngError;
using detail::PngFailure;

// No exception may cross libpng's C frames, so a failed allocation becomes
// a libpng error, raised after the handler is left.
void Append(png_structp png, png_bytep data, std::size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->insert(out->end(), data, data + n);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) png_error(png, "out of memory");
}

void NoFlush(png_structp) {}

// The straight value s that NRGBA multiplies back to the premultiplied p at
// alpha a, the one nearest p * 255 / a. NRGBA computes
// floor(s * a * 257 / 65280), so the s that give p run from
// ceil(p * 65280 / (a * 257)) up to the next such bound; rounding the
// quotient alone falls outside that range for about one value in six, and
// the picture would load back altered. A channel above its alpha is no
// premultiplied colour; it is stored at full strength, which loads back as
// the alpha.
std::uint8_t Straight(std::uint8_t p, std::uint8_t a) {
    if (p >= a) return 255;
    const std::uint32_t step = a * 257u;
    const std::uint32_t lowest = (p * 65280u + step - 1) / step;
    const std::uint32_t highest = std::min(255u, ((p + 1u) * 65280u + step - 1) / step - 1);
    const std::uint32_t nearest = (p * 255u + a / 2u) / a;
    return static_cast<std::uint8_t>(std::clamp(nearest, lowest, highest));
}

std::vector<std::uint8_t> StraightSamples(const RGBA& img) {
    const auto w = static_cast<std::size_t>(img.Width());
    std::vector<std::uint8_t> samples(w * static_cast<std::size_t>(img.Height()) * 4);
    std::uint8_t* to = samples.data();
    for (int y = img.Bounds().min.y; y < img.Bounds().max.y; ++y) {
        const std::uint8_t* from = img.Row(y);
        for (std::size_t x = 0; x < w; ++x, from += 4, to += 4) {
            const std::uint8_t a = from[3];
            // A clear pixel stays all zero, as the samples start.
            if (a == 255) {
                std::memcpy(to, from, 4);
            } else if (a != 0) {
                for (int c = 0; c < 3; ++c) to[c] = Straight(from[c], a);
                to[3] = a;
            }
        }
    }
    return samples;
}

// Only plain values live between setjmp and a possible jump, so no
// destructor is ever skipped.
bool Encode(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

class WriteStruct {
public:
    explicit WriteStruct(PngFailure* failure) {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, OnPngError, OnPngWarning);
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~WriteStruct() {
        if (png_) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
    }
    WriteStruct(const WriteStruct&) = delete;
    WriteStruct& operator=(const WriteStruct&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

}  // namespace

Result<std::vector<std::uint8_t>> EncodePNG(const RGBA& img) {
    if (img.Empty()) return std::unexpected(PngError("cannot encode an empty image"));
    std::vector<std::uint8_t> samples = StraightSamples(img);
    const auto width = static_cast<png_uint_32>(img.Width());
    const auto height = static_cast<png_uint_32>(img.Height());
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = samples.data() + static_cast<std::size_t>(y) * width * 4;

    PngFailure failure{};
    WriteStruct write(&failure);
    if (!write.png() || !write.info()) return std::unexpected(PngError("out of memory"));
    std::vector<std::uint8_t> out;
    png_set_write_fn(write.png(), &out, Append, NoFlush);
    if (!Encode(write.png(), write.info(), width, height, rows.data())) {
        return std::unexpected(PngError(failure));
    }
    return out;
}

Status WritePNG(const std::string& path, const RGBA& img) {
    auto png = EncodePNG(img);
    if (!png) return std::unexpected(Error("cannot write " + path + ": " + png.error().Message()));
    // Replaced in one step, so a write that fails part-way (a full disk)
    // leaves the picture that was there whole.
    return fileutil::disk::ReplaceFile(path, *png);
}

}  // namespace zarn::render
