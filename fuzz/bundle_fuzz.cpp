// The bundle's lookups over an index of any keys and any blob ranges: a
// file it keeps is found by its key and listed in its folder, a range it
// cannot inflate is an error, and any name asked for gets an answer.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "packaged/bundle.h"
#include "support/gzip_member.h"

namespace {

const std::string_view kTexts[] = {"first file", "", "the third file, a little longer than the others"};

// The gzip members of kTexts one after another, and where each lies.
struct Blob {
    std::vector<std::uint8_t> bytes;
    std::vector<packaged::Entry> members;
};

const Blob& TheBlob() {
    static const Blob blob = [] {
        Blob b;
        for (std::string_view text : kTexts) {
            const auto member = zarn::testsupport::GzipMember(text);
            b.members.push_back({"", b.bytes.size(), member.size(), text.size()});
            b.bytes.insert(b.bytes.end(), member.begin(), member.end());
        }
        return b;
    }();
    return blob;
}

std::string Parent(const std::string& key) {
    const auto slash = key.rfind('/');
    return slash == std::string::npos ? "" : key.substr(0, slash);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const Blob& blob = TheBlob();
    std::vector<std::string> keys(in.ConsumeIntegralInRange(0, 12));
    std::vector<packaged::Entry> entries;
    std::vector<int> texts;  // the text an entry holds, or -1 for an arbitrary range
    for (std::string& key : keys) {
        key = in.ConsumeRandomLengthString(48);
        if (in.ConsumeBool()) {
            const auto i = in.ConsumeIntegralInRange<std::size_t>(0, blob.members.size() - 1);
            packaged::Entry member = blob.members[i];
            member.key = key;
            entries.push_back(member);
            texts.push_back(static_cast<int>(i));
        } else {
            entries.push_back({key, in.ConsumeIntegral<std::uint64_t>(), in.ConsumeIntegral<std::uint64_t>(),
                               in.ConsumeIntegral<std::uint64_t>()});
            texts.push_back(-1);
        }
    }
    const packaged::Bundle bundle(entries, blob.bytes);

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& key = keys[i];
        auto bytes = bundle.Asset(key);
        if (!bytes) {
            fuzz::Check(bytes.error().Message().starts_with("Asset " + key), "an error names the asset");
            continue;
        }
        // A backslash is found under its slashed spelling; an empty piece
        // (a leading or doubled "/") names a folder that no listing path can
        // reach, which keys made from relative paths never have.
        if (key.find('\\') != std::string::npos || key.starts_with('/') || key.find("//") != std::string::npos) {
            continue;
        }
        auto names = bundle.AssetDir(Parent(key));
        fuzz::Check(names.has_value(), "a found file's folder lists");
        const std::string base = key.substr(key.rfind('/') + 1);
        fuzz::Check(std::find(names->begin(), names->end(), base) != names->end(), "a found file is listed");
        // The first entry under a key wins; only that one's text is known.
        const auto first = std::find(keys.begin(), keys.end(), key) - keys.begin();
        if (texts[first] >= 0) {
            const std::string_view text = kTexts[texts[first]];
            fuzz::Check(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()) == text,
                        "a member inflates to its text");
        }
    }
    while (in.remaining_bytes() > 0) {
        const std::string name = in.ConsumeRandomLengthString(48);
        if (auto bytes = bundle.Asset(name); !bytes) {
            fuzz::Check(bytes.error().Message().starts_with("Asset "), "a lookup error names the asset");
        }
        if (auto names = bundle.AssetDir(name); !names) {
            fuzz::Check(names.error().Message() == "Asset " + name + " not found", "a listing error names the folder");
        }
    }
    return 0;
}
