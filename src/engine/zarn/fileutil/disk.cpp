#include "zarn/fileutil/disk.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zarn::fileutil::disk {
namespace fs = std::filesystem;

namespace {

Error DiskError(const char* op, const std::string& path, const std::string& reason) {
    return Error(std::string(op) + " " + path + ": " + reason);
}

// A directory opens as a file on Linux and only fails on the first read,
// which would hand callers a stream that yields nothing.
Result<std::unique_ptr<std::ifstream>> OpenFile(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::unexpected(DiskError("open", path, "is a directory"));
    errno = 0;
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!in->is_open()) {
        int err = errno;
        std::string reason = err != 0 ? std::generic_category().message(err) : "cannot be opened";
        return std::unexpected(DiskError("open", path, reason));
    }
    return in;
}

}  // namespace

Result<std::unique_ptr<std::istream>> Open(const std::string& path) {
    auto in = OpenFile(path);
    if (!in) return std::unexpected(in.error());
    return std::unique_ptr<std::istream>(std::move(*in));
}

Result<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
    auto in = OpenFile(path);
    if (!in) return std::unexpected(in.error());
    std::vector<std::uint8_t> bytes;
    char chunk[64 * 1024];
    while (**in) {
        (*in)->read(chunk, sizeof chunk);
        bytes.insert(bytes.end(), chunk, chunk + (*in)->gcount());
    }
    if ((*in)->bad()) return std::unexpected(DiskError("read", path, "input/output error"));
    return bytes;
}

Result<std::vector<DirEntry>> ReadDir(const std::string& path) {
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) return std::unexpected(DiskError("open", path, ec.message()));
    std::vector<DirEntry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeEc;
        entries.push_back({it->path().filename().string(), it->is_directory(typeEc)});
    }
    if (ec) return std::unexpected(DiskError("readdir", path, ec.message()));
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace zarn::fileutil::disk
