/*
 * Indexes a blob of gzip-stored files by key and inflates them on demand. The constructor cuts
 * each entry's slice from the blob and sorts the files by key. From them it builds a lookup table
 * for Asset and AssetBytes and a folder tree for AssetDir.
 */
#include "packaged/bundle.h"

#include <algorithm>
#include <functional>
#include <map>

#include "packaged/bindata_read.h"

namespace packaged {

// A folder has children and no file; a file has a file and no children.
struct Bundle::Node {
    // Points into files_, which is not touched after the tree is built.
    const File* file = nullptr;
    // std::less<> lets find take a string_view piece without making a string.
    std::map<std::string, std::unique_ptr<Node>, std::less<>> children;
};

namespace {

std::string Slashed(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Splits at every "/", keeping empty pieces: "a//b/" is "a", "", "b", "".
std::vector<std::string_view> Pieces(std::string_view path) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const auto slash = path.find('/');
        pieces.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) return pieces;
        path.remove_prefix(slash + 1);
    }
}

zarn::Error NotFound(std::string_view name) {
    return zarn::Error("Asset " + std::string(name) + " not found");
}

}  // namespace

Bundle::Bundle(std::span<const Entry> entries, std::span<const std::uint8_t> blob)
    : root_(std::make_unique<Node>()) {
    files_.reserve(entries.size());
    for (const Entry& entry : entries) {
        // Bounds beyond the blob are cut to fit, giving a short or empty slice rather than a read
        // past its end.
        const std::size_t offset = std::min<std::uint64_t>(entry.offset, blob.size());
        const std::size_t stored = std::min<std::uint64_t>(entry.stored, blob.size() - offset);
        files_.push_back(File{std::string(entry.key), blob.subspan(offset, stored), entry.size});
    }
    // Stable, so of files sharing a key the first listed wins the duplicate check below.
    std::stable_sort(files_.begin(), files_.end(),
                     [](const File& a, const File& b) { return a.key < b.key; });

    table_.reserve(files_.size());
    for (const File& file : files_) {
        if (table_.contains(file.key)) continue;
        Node* node = root_.get();
        const auto pieces = Pieces(file.key);
        bool fits = true;
        // A piece that is already a file ends the walk: with 'a' and 'a/b', only 'a' is kept.
        for (std::size_t i = 0; fits && i + 1 < pieces.size(); ++i) {
            auto& child = node->children[std::string(pieces[i])];
            if (!child) child = std::make_unique<Node>();
            node = child.get();
            fits = node->file == nullptr;
        }
        // Such a key, or one whose last piece already exists, also stays out of table_, so Asset
        // reports it not found.
        if (!fits || node->children.contains(pieces.back())) continue;
        auto leaf = std::make_unique<Node>();
        leaf->file = &file;
        node->children.emplace(std::string(pieces.back()), std::move(leaf));
        table_.emplace(file.key, &file);
    }
}

Bundle::~Bundle() = default;

namespace {

template <class Buffer, class Reader>
zarn::Result<Buffer> ReadAsset(const std::unordered_map<std::string, const File*>& table, std::string_view name,
                               Reader read) {
    // Only the caller's name is slashed; stored keys are matched as they are.
    const auto found = table.find(Slashed(name));
    if (found == table.end()) return std::unexpected(NotFound(name));
    const File& file = *found->second;
    auto bytes = read(file.data, file.key, file.size);
    if (!bytes) {
        return std::unexpected(zarn::Error("Asset " + std::string(name) +
                                           " can't read by error: " + bytes.error().Message()));
    }
    return bytes;
}

}  // namespace

zarn::Result<std::vector<std::uint8_t>> Bundle::Asset(std::string_view name) const {
    return ReadAsset<std::vector<std::uint8_t>>(table_, name, bindataRead);
}

zarn::Result<zarn::Bytes> Bundle::AssetBytes(std::string_view name) const {
    return ReadAsset<zarn::Bytes>(table_, name, bindataReadBytes);
}

zarn::Result<std::vector<std::string>> Bundle::AssetDir(std::string_view name) const {
    const Node* node = root_.get();
    // Each piece must match a child exactly, so 'a/' looks for an empty-named child under 'a'.
    if (!name.empty()) {
        const std::string path = Slashed(name);
        for (const std::string_view piece : Pieces(path)) {
            const auto child = node->children.find(piece);
            if (child == node->children.end()) return std::unexpected(NotFound(name));
            node = child->second.get();
        }
    }
    // A name ending at a file is not a folder and is reported not found.
    if (node->file) return std::unexpected(NotFound(name));
    std::vector<std::string> names;
    names.reserve(node->children.size());
    // The map keeps children sorted, so names come out in order.
    for (const auto& [child, _] : node->children) names.push_back(child);
    return names;
}

}  // namespace packaged
