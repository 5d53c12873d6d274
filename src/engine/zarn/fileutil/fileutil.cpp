/*
 * Open, ReadFile and ReadDir each turn backslashes into slashes, make the path relative to Wd and
 * ask the installed bundle hook first, then the disk function of the same name. A path that Rel
 * refuses is logged at WARN and read from the disk. On a bundle miss they differ: Open and ReadDir
 * log it and read the disk, while ReadFile returns the miss as its answer.
 */
#include "zarn/fileutil/fileutil.h"

#include <utility>

#include "printutil/printable.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/bytes_stream.h"
#include "zarn/fileutil/disk.h"
#include "zarn/fileutil/path.h"

namespace zarn::fileutil {

Result<std::unique_ptr<std::istream>> Open(const std::string& path) {
    std::string p = SlashPath(path);
    if (const auto& bindataFn = BindataFn()) {
        auto rel = Rel(Wd(), p);
        if (!rel) {
            dlog::Warn("Error in rel", rel.error());
        } else if (auto bytes = bindataFn(*rel)) {
            dlog::Verb("Found file in binary,", printutil::Printable(*rel));
            // The stream owns the bundle's bytes, so nothing else has to keep them alive while it
            // is read.
            return std::make_unique<BytesStream>(std::move(*bytes));
        } else {
            dlog::Warn("File not found in binary", printutil::Printable(*rel));
        }
    }
    return disk::Open(p);
}

Result<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::size_t maxBytes) {
    std::string p = SlashPath(path);
    if (const auto& bindataFn = BindataFn()) {
        auto rel = Rel(Wd(), p);
        if (rel) {
            auto bytes = bindataFn(*rel);
            // The bound is checked only once the bundle has produced the whole content: with
            // maxBytes 1024, a 2048-byte entry is an error naming the relative path.
            if (bytes && bytes->size() > maxBytes) {
                return std::unexpected(Error("read " + printutil::Printable(*rel) + ": larger than " + std::to_string(maxBytes) + " bytes"));
            }
            // Returned even when the lookup failed, so a bundle miss never reaches the disk.
            return bytes;
        }
        dlog::Warn("Error in rel", rel.error());
    }
    return disk::ReadFile(p, maxBytes);
}

Result<std::vector<DirEntry>> ReadDir(const std::string& path) {
    std::string p = SlashPath(path);
    if (const auto& bindataDir = BindataDir()) {
        dlog::Verb("Bindata not nil, reading directory", printutil::Printable(path));
        auto rel = Rel(Wd(), p);
        if (!rel) {
            dlog::Warn(rel.error());
        } else if (auto names = bindataDir(*rel)) {
            std::vector<DirEntry> entries;
            entries.reserve(names->size());
            for (auto& name : *names) {
                // The bundle gives names only, so "fonts" counts as a directory and "a.png" as a
                // file.
                DirEntry entry{name, name.find('.') == std::string::npos};
                dlog::Verb("Creating dummy file into for", name, entry);
                entries.push_back(std::move(entry));
            }
            return entries;
        } else {
            // A failed bundle listing is logged and the disk is listed instead.
            dlog::Warn(names.error());
        }
    }
    return disk::ReadDir(p);
}

}  // namespace zarn::fileutil
