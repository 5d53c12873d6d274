#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "zarn/fileutil/bytes.h"
#include "zarn/zarnerr/zarnerr.h"

namespace packaged {

// One file of a generated index: where its gzip data lies in the blob and how
// long it is once inflated.
struct Entry {
    std::string_view key;  // "assets/images/16x32/goon_sheet.png"
    std::uint64_t offset;  // first byte in the blob
    std::uint64_t stored;  // bytes in the blob
    std::uint64_t size;    // bytes once inflated
};

// A file as the bundle holds it: its key, its stored bytes (the part of the
// blob that is really present) and its recorded inflated length.
struct File {
    std::string key;
    std::span<const std::uint8_t> data;
    std::uint64_t size;
};

// Files embedded in the program, found by path. Built once from an index and
// its blob, then only read, so any task may use it at any time. Each lookup
// inflates anew and hands the caller its own copy.
class Bundle {
public:
    // The blob must outlive the bundle; the keys are copied. An entry that
    // reaches past the blob keeps only the bytes present (and fails to
    // inflate). A key seen before, or one that would put a file where a folder
    // is or a folder under a file, is left out.
    Bundle(std::span<const Entry> entries, std::span<const std::uint8_t> blob);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    // The inflated bytes of the file at name ("\" and "/" both separate).
    zarn::Result<std::vector<std::uint8_t>> Asset(std::string_view name) const;
    // The same in a buffer that was not zeroed before inflating (for the
    // sounds, the largest files).
    zarn::Result<zarn::Bytes> AssetBytes(std::string_view name) const;
    // The names directly inside the folder at name; "" is the root. Sorted.
    zarn::Result<std::vector<std::string>> AssetDir(std::string_view name) const;
    // Every file, sorted by key.
    const std::vector<File>& Files() const { return files_; }

private:
    struct Node;

    std::vector<File> files_;
    std::unordered_map<std::string, const File*> table_;
    std::unique_ptr<Node> root_;
};

}  // namespace packaged
