#include "winaudio/open.h"

#include <span>
#include <spanstream>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/disk.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/fileutil/path.h"

namespace winaudio {
namespace {

BindataHook bindataFn;

// The bytes are a base so that they are built before the stream over them.
struct BytesOwner {
    std::vector<std::uint8_t> bytes;
};

class BytesStream : private BytesOwner, public std::ispanstream {
public:
    explicit BytesStream(std::vector<std::uint8_t> data)
        : BytesOwner{std::move(data)},
          std::ispanstream(std::span<char>(reinterpret_cast<char*>(bytes.data()), bytes.size())) {}
};

}  // namespace

void SetBindataFn(BindataHook hook) { bindataFn = std::move(hook); }

const BindataHook& BindataFn() { return bindataFn; }

zarn::Result<std::unique_ptr<std::istream>> Open(const std::string& path) {
    std::string p = zarn::fileutil::SlashPath(path);
    if (bindataFn) {
        if (auto rel = zarn::fileutil::Rel(zarn::fileutil::Wd(), p)) {
            if (auto bytes = bindataFn(*rel)) return std::make_unique<BytesStream>(std::move(*bytes));
            zarn::dlog::Warn("File not found", *rel);
        }
    }
    return zarn::fileutil::disk::Open(p);
}

}  // namespace winaudio
