/*
 * Resolves a sound path to a stream or to bytes. Each public call first normalises the path with
 * SlashPath and asks FromHook for the bundle's copy, and goes to the disk only when that gives
 * nothing. The hook is a file-level variable that SetBindataFn sets and every later lookup reads.
 */
#include "winaudio/open.h"

#include <optional>
#include <utility>

#include "printutil/printable.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/bytes_stream.h"
#include "zarn/fileutil/disk.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/fileutil/path.h"

namespace winaudio {
namespace {

// Stays empty until SetBindataFn installs a hook, so FromHook checks it before each use.
BindataHook bindataFn;

// The hook's bytes for the path; nothing when there is no hook, the path
// lies outside the working directory, or the hook has no such file.
std::optional<zarn::Bytes> FromHook(const std::string& slashed) {
    if (!bindataFn) return std::nullopt;
    auto rel = zarn::fileutil::Rel(zarn::fileutil::Wd(), slashed);
    // A path that cannot be made relative skips the hook quietly: the warning below is reserved
    // for a real miss in the bundle.
    if (!rel) return std::nullopt;
    if (auto bytes = bindataFn(*rel)) return std::move(*bytes);
    zarn::dlog::Warn("File not found", printutil::Printable(*rel));
    return std::nullopt;
}

}  // namespace

void SetBindataFn(BindataHook hook) { bindataFn = std::move(hook); }

const BindataHook& BindataFn() { return bindataFn; }

zarn::Result<std::unique_ptr<std::istream>> Open(const std::string& path) {
    std::string p = zarn::fileutil::SlashPath(path);
    if (auto bytes = FromHook(p)) {
        // The vector is built from the bytes' iterators, so the stream owns its own copy of the
        // bundle's data.
        return std::make_unique<zarn::fileutil::BytesStream>(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    }
    return zarn::fileutil::disk::Open(p);
}

zarn::Result<zarn::Bytes> ReadAll(const std::string& path) {
    std::string p = zarn::fileutil::SlashPath(path);
    if (auto bytes = FromHook(p)) return std::move(*bytes);
    auto disk = zarn::fileutil::disk::ReadFile(p);
    if (!disk) return std::unexpected(disk.error());
    return zarn::Bytes(disk->begin(), disk->end());
}

}  // namespace winaudio
