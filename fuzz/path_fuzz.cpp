// Path spelling: slashing leaves no backslash and no doubled "/" and is
// idempotent; a relative path, when there is one, leads from the base back
// to the target, and every path is "." from itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "check.h"
#include "zarn/fileutil/path.h"

namespace {

std::string Normal(const std::string& path) {
    std::string out = std::filesystem::path(path.empty() ? "." : path).lexically_normal().generic_string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarn::fileutil;
    FuzzedDataProvider in(data, size);
    const std::string base = in.ConsumeRandomLengthString(128);
    const std::string target = in.ConsumeRemainingBytesAsString();

    const std::string slashed = SlashPath(target);
    fuzz::Check(slashed.find('\\') == std::string::npos, "no backslash is left");
    fuzz::Check(slashed.find("//") == std::string::npos, "no doubled slash is left");
    fuzz::Check(SlashPath(slashed) == slashed, "slashing twice changes nothing");

    auto self = Rel(target, target);
    if (self) fuzz::Check(*self == ".", "a path is . from itself");
    auto rel = Rel(base, target);
    if (rel) {
        const std::string joined = Normal((std::filesystem::path(base.empty() ? "." : base) / *rel).generic_string());
        fuzz::Check(joined == Normal(target), "the relative path leads back to the target");
    }
    return 0;
}
