// Configuration: any text decodes into the record or gives an error that
// names its source, and whatever decoded merges into values the engine can
// run on (positive frame rates, screen sides and pixels within their
// bounds).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "zarn/config.h"
#include "zarn/config_decode.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zarn::zarnConfig decoded;
    auto st = zarn::DecodeConf(text, decoded, "fuzz.config");
    if (!st) fuzz::Check(st.error().Message().starts_with("config: fuzz.config"), "an error names its source");

    zarn::tmpConf = decoded;
    zarn::conf = zarn::DefaultConf();
    zarn::loadDefaultConf();
    const zarn::zarnConfig& c = zarn::conf;
    fuzz::Check(c.Screen.Width >= 1 && c.Screen.Width <= zarn::kMaxScreenSide, "screen width in bounds");
    fuzz::Check(c.Screen.Height >= 1 && c.Screen.Height <= zarn::kMaxScreenSide, "screen height in bounds");
    fuzz::Check(std::int64_t{c.Screen.Width} * c.Screen.Height <= zarn::kMaxScreenPixels, "screen pixels in bounds");
    fuzz::Check(c.FrameRate >= zarn::kMinFrameRate && c.FrameRate <= zarn::kMaxFrameRate, "frame rate in bounds");
    fuzz::Check(c.DrawFrameRate >= zarn::kMinFrameRate && c.DrawFrameRate <= zarn::kMaxFrameRate,
                "draw rate in bounds");
    return 0;
}
