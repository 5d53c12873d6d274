// PNG decoding: any bytes give a picture within the limits, with every
// colour at most its alpha, or an error that says it is the decoder's.
#include <cstddef>
#include <cstdint>
#include <span>

#include "check.h"
#include "zarn/render/png_decode.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarn::render;
    auto img = DecodePNG(std::span(data, size));
    if (!img) {
        fuzz::Check(img.error().Message().starts_with("png: "), "a decoding error names the decoder");
        return 0;
    }
    fuzz::Check(img->Bounds().min == Point{0, 0}, "bounds start at (0, 0)");
    fuzz::Check(img->Width() > 0 && img->Height() > 0, "a decoded picture has pixels");
    fuzz::Check(static_cast<std::uint32_t>(img->Width()) <= kMaxPNGSide &&
                    static_cast<std::uint32_t>(img->Height()) <= kMaxPNGSide,
                "sides within the limit");
    for (int y = 0; y < img->Height(); ++y) {
        for (int x = 0; x < img->Width(); ++x) {
            const Color c = img->At(x, y);
            fuzz::Check(c.r <= c.a && c.g <= c.a && c.b <= c.a, "colours are premultiplied");
        }
    }
    return 0;
}
