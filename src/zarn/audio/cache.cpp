#include "zarn/audio/cache.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "winaudio/winaudio.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/fileutil.h"

namespace zarn::audio {
namespace {

// Filled by the asset loader before the first scene and only read after;
// the lock makes an early read during loading safe.
std::mutex wavMutex;
std::map<std::string, DataPtr> loadedWavs;

DataPtr Cached(const std::string& name) {
    std::lock_guard lock(wavMutex);
    auto it = loadedWavs.find(name);
    return it == loadedWavs.end() ? nullptr : it->second;
}

bool IsWav(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ending = name.substr(name.size() - 4);
    std::ranges::transform(ending, ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".wav";
}

}  // namespace

Result<DataPtr> LoadWav(const std::string& directory, const std::string& name) {
    dlog::Verb("Loading", directory, name);
    if (auto data = Cached(name)) return data;
    std::string path = directory.empty() ? name : (std::filesystem::path(directory) / name).generic_string();
    auto loaded = winaudio::LoadWav(path);
    if (!loaded) return std::unexpected(loaded.error());
    std::lock_guard lock(wavMutex);
    // A load that raced this one keeps its sound: everything shares one.
    auto [it, added] = loadedWavs.try_emplace(name, std::move(*loaded));
    return it->second;
}

Status BatchLoad(const std::string& directory) {
    auto entries = fileutil::ReadDir(directory);
    if (!entries) {
        dlog::Error(entries.error());
        return std::unexpected(entries.error());
    }
    for (const auto& entry : *entries) {
        if (entry.isDir) continue;
        dlog::Verb(entry.name);
        if (!IsWav(entry.name)) {
            dlog::Error("Unsupported file ending for batchLoad:", entry.name);
            continue;
        }
        dlog::Verb("loading file", entry.name);
        if (auto loaded = LoadWav(directory, entry.name); !loaded) {
            dlog::Error(loaded.error());
            return std::unexpected(loaded.error());
        }
    }
    dlog::Verb("Loading complete");
    return {};
}

Result<std::vector<DataPtr>> GetSounds(const std::vector<std::string>& names) {
    std::vector<DataPtr> sounds;
    sounds.reserve(names.size());
    std::lock_guard lock(wavMutex);
    for (const auto& name : names) {
        auto it = loadedWavs.find(name);
        if (it == loadedWavs.end()) return std::unexpected(zarnerr::NotLoadedError());
        sounds.push_back(it->second);
    }
    return sounds;
}

void StoreWav(const std::string& name, DataPtr data) {
    std::lock_guard lock(wavMutex);
    loadedWavs[name] = std::move(data);
}

void InitWinAudio() {
    if (auto st = winaudio::InitWinAudio(); !st) {
        dlog::Error(st.error());
        dlog::Flush();
        std::_Exit(1);
    }
}

}  // namespace zarn::audio
