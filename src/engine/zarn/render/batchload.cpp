/*
 * Walks the image folder at start-up and loads every PNG of each subfolder into the image cache.
 * Each subfolder name is turned into a frame size, either directly or through alias.json, which is
 * read once per walk and handed to FrameSize. An image bigger than one frame is also cut into a
 * sheet. A folder name with no size, or an image smaller than its folder's frame, stops the walk
 * with an error. Listing failures, non-PNG files and failed cuts are logged and skipped.
 */
#include "zarn/render/batchload.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "printutil/printable.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/disk.h"
#include "zarn/fileutil/fileutil.h"
#include "zarn/render/images.h"

namespace zarn::render {
namespace {

// The padding of sheets found by batch loading.
constexpr int defaultPad = 0;

// A whole run of decimal digits that fits an int.
std::optional<int> Number(std::string_view text) {
    // The digit loop rejects signs, spaces and empty text, all of which from_chars would otherwise
    // treat differently. An overflow, as with "4294967296", sets ec and gives nothing.
    if (text.empty()) return std::nullopt;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "WxH" or "N"; a number too large for an int is no frame size.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    // The text is split at the first 'x': "16x32" gives (16, 32), while "16x" and "1x2x3" fail
    // because one side is not all digits.
    if (auto at = text.find('x'); at != std::string::npos) {
        auto w = Number(std::string_view(text).substr(0, at));
        auto h = Number(std::string_view(text).substr(at + 1));
        if (!w || !h) return std::nullopt;
        dlog::Verb("Extracted dimensions: ", text.substr(0, at), text.substr(at + 1));
        return std::pair{*w, *h};
    }
    // A single number is a square frame: "16" gives (16, 16).
    if (auto n = Number(text)) return std::pair{*n, *n};
    return std::nullopt;
}

using Aliases = std::map<std::string, std::string>;

// The folder's "alias.json": an object of strings. What decodes is kept.
Aliases ReadAliases(const std::string& folder) {
    Aliases aliases;
    auto bytes = fileutil::ReadFile(folder + "/alias.json", fileutil::disk::kMaxTextFileBytes);
    // A missing or unreadable alias file quietly means no aliases.
    if (!bytes) return aliases;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(bytes->begin(), bytes->end());
    } catch (const nlohmann::json::exception& e) {
        dlog::Error("Alias file unparseable: ", e.what());
        return aliases;
    }
    if (!doc.is_object()) {
        dlog::Error("Alias file unparseable: ", "not an object of folder names");
        return aliases;
    }
    // Each entry is judged on its own, so one non-string value drops only that alias.
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string()) {
            aliases[key] = value.get<std::string>();
        } else {
            dlog::Error("Alias file unparseable: ", "the alias of " + key + " is not a string");
        }
    }
    dlog::Verb("Aliases", aliases);
    return aliases;
}

Result<std::pair<int, int>> FrameSize(const std::string& name, const Aliases& aliases) {
    // A name that is itself a size wins over any alias given for it.
    if (auto size = FrameSizeOfName(name)) return *size;
    auto alias = aliases.find(name);
    if (alias == aliases.end()) return std::unexpected(Error("Alias name not found in alias file."));
    if (auto size = ParseSize(alias->second)) return *size;
    return std::unexpected(Error("Alias value not parseable as a frame width and height pair."));
}

Status LoadFolder(const std::string& folder, const std::string& dirName, int fw, int fh) {
    auto files = fileutil::ReadDir(folder + "/" + dirName);
    if (!files) {
        dlog::Error("Unable to list", printutil::Printable(dirName), printutil::Printable(files.error().Message()));
        // A folder that cannot be listed is logged and counted as loaded, so the walk goes on.
        return {};
    }
    for (const auto& file : *files) {
        if (file.isDir) continue;
        if (!file.name.ends_with(".png")) {
            dlog::Error("Unsupported file ending for batchLoad:", printutil::Printable(file.name));
            continue;
        }
        dlog::Verb("loading file ", printutil::Printable(file.name));
        // The game's own spelling of the name, whatever the platform.
        const std::string name = dirName + "\\" + file.name;
        const RGBA img = loadPNG(folder, name);
        const int w = img.Bounds().max.x;
        const int h = img.Bounds().max.y;
        dlog::Verb("buffer: ", w, h, " frame: ", fw, fh);
        // A zero width or height, as from "raw" or "0x5", keeps the image whole and skips the size
        // checks.
        if (fw == 0 || fh == 0) continue;
        // Falling short in either dimension stops the whole walk, not just this folder.
        if (w < fw || h < fh) {
            dlog::Error("File ", printutil::Printable(file.name), " in folder", printutil::Printable(dirName),
                        " is too small for these folder dimensions");
            return std::unexpected(Error("File in folder is too small for these folder dimensions"));
        }
        // An image exactly one frame in size stays only as loaded by loadPNG; a larger one is also
        // cut, and a failed cut is only logged.
        if (w != fw || h != fh) {
            dlog::Verb("Loading as sprite sheet");
            if (auto sheet = LoadSheet(folder, name, fw, fh, defaultPad); !sheet) dlog::Error(sheet.error());
        }
    }
    return {};
}

}  // namespace

std::optional<std::pair<int, int>> FrameSizeOfName(const std::string& name) {
    // "raw" is checked before ParseSize, which would reject it.
    if (name == "raw") return std::pair{0, 0};
    return ParseSize(name);
}

Status BatchLoad(const std::string& folder) {
    std::vector<fileutil::DirEntry> entries;
    if (auto listing = fileutil::ReadDir(folder)) {
        entries = std::move(*listing);
    } else {
        // A failed listing leaves entries empty, so BatchLoad logs it and still returns success.
        dlog::Error("Unable to list", printutil::Printable(folder), printutil::Printable(listing.error().Message()));
    }
    const Aliases aliases = ReadAliases(folder);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        dlog::Verb("folder ", i, printutil::Printable(entry.name));
        if (!entry.isDir) {
            dlog::Verb("Not Folder");
            continue;
        }
        auto size = FrameSize(entry.name, aliases);
        // The first folder with no size aborts, and later folders stay unloaded.
        if (!size) return std::unexpected(size.error());
        if (auto loaded = LoadFolder(folder, entry.name, size->first, size->second); !loaded) return loaded;
    }
    return {};
}

}  // namespace zarn::render
