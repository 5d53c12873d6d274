#include "zarn/audio/cache.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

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

// A few tasks read the sounds, each taking the next unread one: inflating
// the songs alone takes longer than all the rest together, but a task per
// sound would crowd out the image loading that runs meanwhile.
int Readers(std::size_t sounds) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return static_cast<int>(std::min<std::size_t>(sounds, static_cast<std::size_t>(std::clamp(cores / 2, 1, 4))));
}

}  // namespace

Result<DataPtr> LoadWav(const std::string& directory, const std::string& name) {
    dlog::Verb("Loading", directory, name);
    if (auto data = Cached(name)) return data;
    auto loaded = winaudio::LoadWav(PathOf(directory, name));
    if (!loaded) return std::unexpected(loaded.error());
    return Keep(name, std::move(*loaded));
}

// The listing and, per ".wav" entry in listing order, the loaded sound
// (empty for a name cached before the batch). The tasks hold it too, so it
// outlives a batch that is dropped unfinished.
struct BatchLoading::State {
    std::string directory;
    Result<std::vector<fileutil::DirEntry>> entries;
    std::vector<std::string> wavs;
    std::vector<std::optional<Result<std::shared_ptr<winaudio::DSbuffer>>>> loaded;
    std::atomic<std::size_t> next{0};  // the next sound a reader takes
    WaitGroup left;                     // readers still reading

    State(std::string dir, Result<std::vector<fileutil::DirEntry>> listing, std::vector<std::string> names,
          int readers)
        : directory(std::move(dir)),
          entries(std::move(listing)),
          wavs(std::move(names)),
          loaded(wavs.size()),
          left(readers) {}
};

BatchLoading::BatchLoading(std::shared_ptr<State> state) : state_(std::move(state)) {}

BatchLoading::~BatchLoading() {
    // Nothing may still be loading once the caller has moved on (the
    // process could be ending).
    if (state_) state_->left.Wait();
}

BatchLoading StartBatchLoad(const std::string& directory) {
    auto entries = fileutil::ReadDir(directory);
    std::vector<std::string> wavs;
    if (entries) {
        for (const auto& entry : *entries) {
            if (!entry.isDir && IsWav(entry.name)) wavs.push_back(entry.name);
        }
    }
    const int readers = Readers(wavs.size());
    auto state = std::make_shared<BatchLoading::State>(directory, std::move(entries), std::move(wavs), readers);
    for (int r = 0; r < readers; ++r) {
        go([state] {
            // Counted down however the loads end, or Finish would wait for
            // ever.
            const std::unique_ptr<WaitGroup, void (*)(WaitGroup*)> done(&state->left, [](WaitGroup* g) { g->Done(); });
            for (std::size_t i = state->next++; i < state->wavs.size(); i = state->next++) {
                const std::string& name = state->wavs[i];
                if (!Cached(name)) state->loaded[i] = winaudio::LoadWav(PathOf(state->directory, name));
            }
        });
    }
    return BatchLoading(std::move(state));
}

// The sounds are logged and cached in listing order, and the first that
// failed ends the batch, so the cache holds what loading one file after the
// other would have left in it.
Status BatchLoading::Finish() && {
    const std::shared_ptr<State> state = std::move(state_);
    state->left.Wait();
    if (!state->entries) {
        dlog::Error(state->entries.error());
        return std::unexpected(state->entries.error());
    }
    std::size_t next = 0;
    for (const auto& entry : *state->entries) {
        if (entry.isDir) continue;
        dlog::Verb(entry.name);
        if (!IsWav(entry.name)) {
            dlog::Error("Unsupported file ending for batchLoad:", entry.name);
            continue;
        }
        dlog::Verb("loading file", entry.name);
        dlog::Verb("Loading", state->directory, entry.name);
        auto& sound = state->loaded[next++];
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

Status BatchLoad(const std::string& directory) { return StartBatchLoad(directory).Finish(); }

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

std::string CachedName(const Data& data) {
    std::lock_guard lock(wavMutex);
    for (const auto& [name, cached] : loadedWavs) {
        if (cached.get() == &data) return name;
    }
    return {};
}

void InitWinAudio() {
    if (auto st = winaudio::InitWinAudio(); !st) {
        dlog::Error(st.error());
        dlog::Flush();
        std::_Exit(1);
    }
}

}  // namespace zarn::audio
