// Batch loading over an image folder of any shape: any alias file, folder
// names and picture sizes load, or stop with one of the loader's own
// errors. Pictures are always valid PNG files here, since an unreadable
// one ends the process by design.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check.h"
#include "zarn/render/batchload.h"
#include "zarn/render/fake_bundle.h"
#include "zarn/render/images.h"
#include "zarn/render/solid_png.h"

namespace {

const std::string kRoot = "assets/images";

// Letters, digits and "x": no separator and no ".", so a folder is listed
// as a folder and a file's ending is the one chosen for it.
std::string Name(FuzzedDataProvider& in, std::size_t most) {
    static constexpr char kLetters[] = "0123456789xabcdefgrw";
    std::string name;
    const auto length = in.ConsumeIntegralInRange<std::size_t>(0, most);
    for (std::size_t i = 0; i < length; ++i) name += kLetters[in.ConsumeIntegralInRange<std::size_t>(0, 19)];
    return name;
}

std::string FolderName(FuzzedDataProvider& in) {
    static const char* const kKnown[] = {"raw", "16", "8x8", "16x32", "tiles", "props"};
    if (in.ConsumeBool()) return kKnown[in.ConsumeIntegralInRange(0, 5)];
    return Name(in, 12);
}

bool KnownError(const std::string& message) {
    return message == "Alias name not found in alias file." ||
           message == "Alias value not parseable as a frame width and height pair." ||
           message == "File in folder is too small for these folder dimensions";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarn::render;
    FuzzedDataProvider in(data, size);
    ClearImageCaches();
    testing::FakeBundle bundle;
    if (in.ConsumeBool()) bundle.Add(kRoot + "/alias.json", in.ConsumeRandomLengthString(256));
    const int folders = in.ConsumeIntegralInRange(0, 4);
    for (int f = 0; f < folders; ++f) {
        const std::string folder = kRoot + "/" + FolderName(in);
        const int files = in.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < files; ++i) {
            const std::string stem = Name(in, 8);
            if (in.ConsumeBool()) {
                const int w = in.ConsumeIntegralInRange(1, 64);
                const int h = in.ConsumeIntegralInRange(1, 64);
                bundle.Add(folder + "/" + stem + ".png", testing::SolidPNG(w, h, 10, 20, 30));
            } else {
                bundle.Add(folder + "/" + stem + ".txt", in.ConsumeRandomLengthString(16));
            }
        }
    }
    const zarn::Status loaded = BatchLoad(ImageDir());
    if (!loaded) fuzz::Check(KnownError(loaded.error().Message()), "a stop is one of the loader's errors");
    ClearImageCaches();
    return 0;
}
