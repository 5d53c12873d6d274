#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bundlegen/options.h"

namespace bundlegen {

// One member of the bundle, before it is read.
struct Source {
    std::string key;             // "assets/images/16x32/goon_sheet.png"
    std::filesystem::path file;  // where its bytes come from
    bool verbatim = false;       // stored as is rather than gzipped
};

struct Collection {
    std::vector<Source> sources;                  // sorted by key
    std::vector<std::filesystem::path> folders;   // every folder walked, root first
};

// Lists every file below root (keyed by its path relative to root, with "/")
// and the stored members, sorted by key. Throws std::runtime_error on an
// unreadable folder, a special file, a key seen twice, or a key that would
// put a file where a folder is.
Collection Collect(const std::filesystem::path& root, const std::vector<StoredMember>& stored);

}  // namespace bundlegen
