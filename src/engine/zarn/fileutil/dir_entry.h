#pragma once

#include <ostream>
#include <string>

// One name in a directory listing, from the bundle or the disk.
namespace zarn::fileutil {

struct DirEntry {
    std::string name;
    bool isDir = false;

    bool operator==(const DirEntry&) const = default;
};

// Log lines show an entry as "{name isDir}", e.g. "{16x32 true}".
inline std::ostream& operator<<(std::ostream& os, const DirEntry& entry) {
    return os << '{' << entry.name << ' ' << (entry.isDir ? "true" : "false") << '}';
}

}  // namespace zarn::fileutil
