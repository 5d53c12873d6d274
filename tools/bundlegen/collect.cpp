/*
 * Gathers a bundle's members: Collect walks the asset folder recursively, following folder links,
 * keys each regular file by its path relative to the root with forward slashes, adds the stored
 * members from the command line and sorts everything by key. CheckKey rejects empty pieces, "." or
 * "..", and backslashes; CheckUnique needs the sorted order and rejects duplicate keys and a key
 * that is also a folder above another. The walked folders come back as well, root first and the
 * rest sorted.
 */
#include "bundlegen/collect.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace bundlegen {

namespace fs = std::filesystem;

namespace {

// Keys are looked up split at "/", so a piece may be neither empty nor hold a
// backslash (which lookups turn into "/").
void CheckKey(const std::string& key) {
    // E.g. "a//b" fails on its empty middle piece, "a/./b" on ".", and "a/" on its empty last
    // piece.
    bool bad = key.empty() || key.find('\\') != std::string::npos;
    for (std::size_t start = 0; !bad;) {
        // With no slash left, slash - start is huge and substr takes the rest of the key.
        const auto slash = key.find('/', start);
        const auto piece = key.substr(start, slash - start);
        bad = piece.empty() || piece == "." || piece == "..";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (bad) throw std::runtime_error("bad key \"" + key + "\"");
}

// Equal keys sit side by side once sorted, so one pass over neighbours finds duplicates.
void CheckUnique(const std::vector<Source>& sorted) {
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const std::string& before = sorted[i - 1].key;
        const std::string& key = sorted[i].key;
        if (before == key) throw std::runtime_error("key \"" + key + "\" given twice");
    }
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Every key inside the folder key + "/" starts with that prefix and sorts at or after it,
        // so checking only the first key not below the prefix finds any, e.g. "images" against
        // "images/a.png".
        const std::string prefix = sorted[i].key + "/";
        const auto next = std::lower_bound(sorted.begin(), sorted.end(), prefix,
                                           [](const Source& s, const std::string& p) { return s.key < p; });
        if (next != sorted.end() && next->key.starts_with(prefix)) {
            throw std::runtime_error("key \"" + sorted[i].key + "\" is both a file and a folder");
        }
    }
}

}  // namespace

Collection Collect(const fs::path& root, const std::vector<StoredMember>& stored) {
    Collection collection;
    std::error_code error;
    // The error-code form keeps a missing or unreadable root from throwing a filesystem error;
    // either reads as not a folder.
    if (!fs::is_directory(root, error)) {
        throw std::runtime_error("cannot read asset root " + root.string() + ": not a folder");
    }
    // The root stays first: the later sort starts after it.
    collection.folders.push_back(root);
    fs::path last = root;  // a failed step is most likely a folder just entered
    fs::recursive_directory_iterator walk(root, fs::directory_options::follow_directory_symlink, error);
    // With an error code the walk stops at the first failure instead of throwing, and the failure
    // is reported after the loop with the last path seen.
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        const fs::path path = walk->path();
        last = path;
        // status follows links, so a link to a file is bundled under the link's own path.
        const fs::file_status status = fs::status(path, error);
        if (error) break;
        if (fs::is_directory(status)) {
            collection.folders.push_back(path);
        } else if (fs::is_regular_file(status)) {
            // E.g. root/images/a.png becomes "images/a.png" on every platform.
            const std::string key = path.lexically_relative(root).generic_string();
            CheckKey(key);
            collection.sources.push_back({key, path, false});
        } else {
            throw std::runtime_error("cannot bundle " + path.string() + ": not a regular file");
        }
    }
    if (error) {
        throw std::runtime_error("cannot read " + last.string() + ": " + error.message());
    }
    for (const StoredMember& member : stored) {
        CheckKey(member.key);
        // Stored keys get the same checks as walked ones; their files are not looked at here.
        collection.sources.push_back({member.key, member.file, true});
    }
    std::sort(collection.sources.begin(), collection.sources.end(),
              [](const Source& a, const Source& b) { return a.key < b.key; });
    // Sorting the folders after the root keeps the list independent of the walk's order.
    std::sort(collection.folders.begin() + 1, collection.folders.end());
    CheckUnique(collection.sources);
    return collection;
}

}  // namespace bundlegen
