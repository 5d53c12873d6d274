#include "zarn/audio/cache.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "winaudio/winaudio.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/fileutil.h"
#include "zarn/go.h"
#include "zarn/wait_group.h"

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

std::string PathOf(const std::string& directory, const std::string& name) {
    return directory.empty() ? name : (std::filesystem::path(directory) / name).generic_string();
}

// Caches a freshly loaded sound, unless a load that raced this one got
// there first: then everything shares that one.
DataPtr Keep(const std::string& name, DataPtr loaded) {
    std::lock_guard lock(wavMutex);
    auto [it, added] = loadedWavs.try_emplace(name, std::move(loaded));
    return it->second;
}

using Loaded = Result<std::shared_ptr<winaudio::DSbuffer>>;

// Reads and parses the batch's sounds that are not cached yet, each on a
// task of its own: inflating the songs alone takes longer than all the
// rest. Only the results are made here; caching them stays with the caller.
std::vector<std::optional<Loaded>> LoadAllAtOnce(const std::string& directory, const std::vector<std::string>& names) {
    std::vector<std::optional<Loaded>> loaded(names.size());
    auto left = std::make_shared<WaitGroup>(static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        go([&, i, left] {
            // Counted down however the load ends, or the batch would wait
            // for ever.
            const std::unique_ptr<WaitGroup, void (*)(WaitGroup*)> done(left.get(), [](WaitGroup* g) { g->Done(); });
            if (!Cached(names[i])) loaded[i] = winaudio::LoadWav(PathOf(directory, names[i]));
        });
    }
    left->Wait();
    return loaded;
}

}  // namespace

Result<DataPtr> LoadWav(const std::string& directory, const std::string& name) {
    dlog::Verb("Loading", directory, name);
    if (auto data = Cached(name)) return data;
    auto loaded = winaudio::LoadWav(PathOf(directory, name));
    if (!loaded) return std::unexpected(loaded.error());
    return Keep(name, std::move(*loaded));
}

Status BatchLoad(const std::string& directory) {
    auto entries = fileutil::ReadDir(directory);
    if (!entries) {
        dlog::Error(entries.error());
        return std::unexpected(entries.error());
    }
    std::vector<std::string> wavs;
    for (const auto& entry : *entries) {
        if (!entry.isDir && IsWav(entry.name)) wavs.push_back(entry.name);
    }
    std::vector<std::optional<Loaded>> loaded = LoadAllAtOnce(directory, wavs);
    // The sounds are logged and cached in listing order, and the first that
    // failed ends the batch, so the cache holds what loading one file after
    // the other would have left in it.
    std::size_t next = 0;
    for (const auto& entry : *entries) {
        if (entry.isDir) continue;
        dlog::Verb(entry.name);
        if (!IsWav(entry.name)) {
            dlog::Error("Unsupported file ending for batchLoad:", entry.name);
            continue;
        }
        dlog::Verb("loading file", entry.name);
        dlog::Verb("Loading", directory, entry.name);
        std::optional<Loaded>& sound = loaded[next++];
        if (!sound) continue;  // cached before the batch
        if (!*sound) {
            dlog::Error(sound->error());
            return std::unexpected(sound->error());
        }
        Keep(entry.name, std::move(**sound));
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
