/*
 * Decodes PNG bytes into an RGBA image with libpng. After the signature test, CheckChunks walks
 * the chunk list and refuses oversized or truncated chunks before libpng reads anything; libpng
 * then reads from memory through ReadBytes. ReadHeader sets transforms so every colour type and
 * depth comes out as four 8-bit channels per pixel, and ReadRows fills a buffer sized from the
 * header. Both catch libpng's error jump, after which the PngFailure filled by the error callback
 * supplies the message; ReadStruct frees libpng's structs on every return path.
 */
#include "zarn/render/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "zarn/render/png_failure.h"

namespace zarn::render {
namespace {

using detail::OnPngError;
using detail::OnPngWarning;
using detail::PngError;
using detail::PngFailure;

// Read cursor over the input; pos never passes size.
struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void ReadBytes(png_structp png, png_bytep out, std::size_t n) {
    auto* src = static_cast<Source*>(png_get_io_ptr(png));
    // Compared as size - pos so the sum cannot overflow; png_error jumps back to the active
    // setjmp.
    if (n > src->size - src->pos) png_error(png, "PNG data ends early");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// Four letters name a chunk; anything else is shown as its bytes.
std::string ChunkName(const std::uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        // Only ASCII letters count; one other byte shows all four as hex.
        const bool letter = (type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z');
        if (!letter) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", type[0], type[1], type[2], type[3]);
            return hex;
        }
        name += static_cast<char>(type[i]);
    }
    return name;
}

std::uint32_t LoadBe32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// libpng takes an over-long ancillary chunk for a benign error, which ends
// as a warning, and then allocates what the chunk declares: a few bytes of
// file would cost gigabytes. So every chunk is measured against the limit
// and the bytes present before libpng sees any of them. Image data is
// streamed rather than held whole, so only the file bounds it.
std::optional<std::string> CheckChunks(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kLengthAndType = 8;
    constexpr std::size_t kCrc = 4;
    // Chunks start after the 8-byte signature.
    std::size_t pos = 8;
    // Fewer than 8 bytes left ends the walk without complaint.
    while (bytes.size() - pos >= kLengthAndType) {
        // Held in 64 bits so adding kCrc cannot wrap.
        const std::uint64_t length = LoadBe32(bytes.data() + pos);
        const std::string name = ChunkName(bytes.data() + pos + 4);
        if (name != "IDAT" && length > kMaxPNGChunkBytes) {
            return "chunk " + name + " declares " + std::to_string(length) + " bytes, above the limit of " +
                   std::to_string(kMaxPNGChunkBytes);
        }
        const std::size_t left = bytes.size() - pos - kLengthAndType;
        // The chunk's data and its 4-byte CRC must fit in what remains.
        if (length + kCrc > left) {
            return "chunk " + name + " declares " + std::to_string(length) + " bytes, past the end of the data";
        }
        pos += kLengthAndType + static_cast<std::size_t>(length) + kCrc;
        // Bytes after IEND are not checked.
        if (name == "IEND") break;
    }
    return std::nullopt;
}

// The two steps that libpng may jump out of. Between setjmp and a jump they
// hold only plain values, so no destructor is ever skipped.
bool ReadHeader(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
    // setjmp returns nonzero when png_error fires anywhere below.
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTrns) png_set_tRNS_to_alpha(png);
    // With the transforms above and below, every input ends as 8-bit RGBA, with alpha 0xff added
    // where none exists.
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTrns) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Lets png_read_image de-interlace across its passes.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    // The 64-bit product cannot overflow before the limit check.
    if (static_cast<std::uint64_t>(*width) * *height > kMaxPNGPixels) png_error(png, "PNG has too many pixels");
    // Guards the buffer layout: DecodePNG sizes each row as width * 4 bytes.
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(*width) * 4) png_error(png, "PNG rows are not RGBA");
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

class ReadStruct {
public:
    explicit ReadStruct(PngFailure* failure) {
        // failure is passed as the error pointer that OnPngError and OnPngWarning receive.
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, failure, OnPngError, OnPngWarning);
        if (png_) info_ = png_create_info_struct(png_);
    }
    ~ReadStruct() {
        if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    }
    ReadStruct(const ReadStruct&) = delete;
    ReadStruct& operator=(const ReadStruct&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

}  // namespace

Result<RGBA> DecodePNG(std::span<const std::uint8_t> bytes) {
    // The 8-byte signature must be present and match.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::unexpected(PngError("not a PNG file"));
    if (auto fault = CheckChunks(bytes)) return std::unexpected(PngError(*fault));
    PngFailure failure{};
    ReadStruct read(&failure);
    if (!read.png() || !read.info()) return std::unexpected(PngError("out of memory"));
    png_set_user_limits(read.png(), kMaxPNGSide, kMaxPNGSide);
    // A second cap on chunk allocations, beside CheckChunks.
    png_set_chunk_malloc_max(read.png(), kMaxPNGChunkBytes);
    Source source{bytes.data(), bytes.size(), 0};
    png_set_read_fn(read.png(), &source, ReadBytes);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!ReadHeader(read.png(), read.info(), &width, &height)) return std::unexpected(PngError(failure));

    // width * height is bounded by kMaxPNGPixels, so this size is bounded too.
    std::vector<std::uint8_t> straight(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = straight.data() + static_cast<std::size_t>(y) * width * 4;
    // Rows are read in place; the same pointers are then copied out pixel by pixel.
    if (!ReadRows(read.png(), rows.data())) return std::unexpected(PngError(failure));

    RGBA img(static_cast<int>(width), static_cast<int>(height));
    for (png_uint_32 y = 0; y < height; ++y) {
        const std::uint8_t* p = rows[y];
        for (png_uint_32 x = 0; x < width; ++x, p += 4) {
            img.Set(static_cast<int>(x), static_cast<int>(y), NRGBA(p[0], p[1], p[2], p[3]));
        }
    }
    return img;
}

}  // namespace zarn::render
