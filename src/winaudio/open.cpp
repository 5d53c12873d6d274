/*
 * Opens a file as an input stream, trying a registered bindata hook first and falling back to the
 * disk.
 */
#include "winaudio/open.h"

#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/bytes_stream.h"
#include "zarn/fileutil/disk.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/fileutil/path.h"

namespace winaudio {
namespace {

BindataHook bindataFn;

}  // namespace

void SetBindataFn(BindataHook hook) { bindataFn = std::move(hook); }

const BindataHook& BindataFn() { return bindataFn; }

zarn::Result<std::unique_ptr<std::istream>> Open(const std::string& path) {
    std::string p = zarn::fileutil::SlashPath(path);
    if (bindataFn) {
        // Only paths expressible relative to the working directory are looked up; a hook miss logs
        // a warning and then reads the disk.
        if (auto rel = zarn::fileutil::Rel(zarn::fileutil::Wd(), p)) {
            if (auto bytes = bindataFn(*rel)) return std::make_unique<zarn::fileutil::BytesStream>(std::move(*bytes));
            zarn::dlog::Warn("File not found", *rel);
        }
    }
    return zarn::fileutil::disk::Open(p);
}

}  // namespace winaudio
