#include "zarn/audio/cache.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "printutil/printable.h"
#include "winaudio/winaudio.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/fileutil.h"
#include "zarn/go.h"
#include "zarn/wait_group.h"

namespace zarn::audio {
namespace {

// Filled by the asset loader before the first scene and only read after;
// the lock makes an early read during loading safe. A late sound's name is
// pending from its batch's listing until its load ends (well or not);
// lookups of a pending name wait on settled.
struct Cache {
    std::mutex mutex;
    std::condition_variable settled;
    std::map<std::string, DataPtr> wavs;
    std::set<std::string> lateNames;
    std::map<std::string, int> pending;
};

// Never destroyed: a late load may still settle while the process ends.
Cache& TheCache() {
    static auto* cache = new Cache;
    return *cache;
}

DataPtr Cached(const std::string& name) {
    std::lock_guard lock(TheCache().mutex);
    auto it = TheCache().wavs.find(name);
    return it == TheCache().wavs.end() ? nullptr : it->second;
}

// Called with the cache's lock held.
void AwaitLate(std::unique_lock<std::mutex>& lock, const std::vector<std::string>& names) {
    Cache& cache = TheCache();
    cache.settled.wait(lock, [&] { return std::ranges::none_of(names, [&](const auto& n) { return cache.pending.contains(n); }); });
}

DataPtr CachedOrAwaited(const std::string& name) {
    std::unique_lock lock(TheCache().mutex);
    AwaitLate(lock, {name});
    auto it = TheCache().wavs.find(name);
    return it == TheCache().wavs.end() ? nullptr : it->second;
}

// Ends the wait for a late sound; loaded, when there is one, is cached
// unless a sound is already there.
void Settle(const std::string& name, DataPtr loaded) {
    Cache& cache = TheCache();
    {
        std::lock_guard lock(cache.mutex);
        if (loaded) cache.wavs.try_emplace(name, std::move(loaded));
        if (auto it = cache.pending.find(name); it != cache.pending.end() && --it->second == 0) cache.pending.erase(it);
    }
    cache.settled.notify_all();
}

// The late loads under way, which the process waits for as it ends: they
// read the file hooks and the bundle, which are gone after that. Sounds not
// begun by then are left out.
struct LateLoads {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    bool ending = false;

    void Close() {
        std::unique_lock lock(mutex);
        ending = true;
        idle.wait(lock, [&] { return running == 0; });
    }
    // false once the process is ending.
    bool Begin() {
        std::lock_guard lock(mutex);
        if (ending) return false;
        ++running;
        return true;
    }
    void End() {
        {
            std::lock_guard lock(mutex);
            --running;
        }
        idle.notify_all();
    }
};

// Never destroyed, so that a reader may still ask it after the close.
LateLoads& TheLateLoads() {
    static auto* loads = new LateLoads;
    return *loads;
}

// Closes the late loads as the process ends. First made once a batch has
// listed its directory (so after the hooks and the bundle), it is destroyed
// before them.
struct CloseAtExit {
    ~CloseAtExit() { TheLateLoads().Close(); }
};

void CloseLateLoadsAtExit() { static CloseAtExit close; }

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
    std::lock_guard lock(TheCache().mutex);
    auto [it, added] = TheCache().wavs.try_emplace(name, std::move(loaded));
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
    dlog::Verb("Loading", printutil::Printable(directory), printutil::Printable(name));
    if (auto data = CachedOrAwaited(name)) return data;
    auto loaded = winaudio::LoadWav(PathOf(directory, name));
    if (!loaded) return std::unexpected(loaded.error());
    return Keep(name, std::move(*loaded));
}

// The listing and, per ".wav" entry in listing order other than the late
// ones, the loaded sound (empty for a name cached before the batch); the
// late names in listing order. The tasks hold it too, so it outlives a
// batch that is dropped unfinished.
struct BatchLoading::State {
    std::string directory;
    Result<std::vector<fileutil::DirEntry>> entries;
    std::vector<std::string> wavs;
    std::vector<std::optional<Result<std::shared_ptr<winaudio::DSbuffer>>>> loaded;
    std::atomic<std::size_t> next{0};  // the next sound a reader takes
    WaitGroup left;                     // readers still reading
    std::vector<std::string> late;      // pending until LoadLate or release
    bool lateSettled = false;           // read or released; the owner's only
    bool firstLoaded = false;           // FinishFirst succeeded

    State(std::string dir, Result<std::vector<fileutil::DirEntry>> listing, std::vector<std::string> names,
          std::vector<std::string> lateNames, int readers)
        : directory(std::move(dir)),
          entries(std::move(listing)),
          wavs(std::move(names)),
          loaded(wavs.size()),
          left(readers),
          late(std::move(lateNames)) {}

    bool IsLate(const std::string& name) const { return std::ranges::find(late, name) != late.end(); }

    // The late sounds will not be read: their waiters find them not loaded.
    void ReleaseLate() {
        if (lateSettled) return;
        lateSettled = true;
        for (const auto& name : late) Settle(name, nullptr);
    }
};

BatchLoading::BatchLoading(std::shared_ptr<State> state) : state_(std::move(state)) {}

BatchLoading::~BatchLoading() {
    // Nothing may still be loading once the caller has moved on (the
    // process could be ending).
    if (!state_) return;
    state_->left.Wait();
    state_->ReleaseLate();
}

BatchLoading StartBatchLoad(const std::string& directory) {
    auto entries = fileutil::ReadDir(directory);
    std::vector<std::string> wavs, late;
    if (entries) {
        std::lock_guard lock(TheCache().mutex);
        for (const auto& entry : *entries) {
            if (entry.isDir || !IsWav(entry.name)) continue;
            // A late sound cached before the batch is not read again, as any
            // other, and needs no wait.
            if (!TheCache().lateNames.contains(entry.name)) {
                wavs.push_back(entry.name);
            } else if (!TheCache().wavs.contains(entry.name) && std::ranges::find(late, entry.name) == late.end()) {
                late.push_back(entry.name);
                ++TheCache().pending[entry.name];
            }
        }
    }
    CloseLateLoadsAtExit();
    const int readers = Readers(wavs.size());
    auto state = std::make_shared<BatchLoading::State>(directory, std::move(entries), std::move(wavs),
                                                       std::move(late), readers);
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
Status BatchLoading::FinishFirst() {
    const std::shared_ptr<State>& state = state_;
    state->left.Wait();
    const auto fail = [&](const Error& error) -> Status {
        dlog::Error(error);
        state->ReleaseLate();
        return std::unexpected(error);
    };
    if (!state->entries) return fail(Error(printutil::Printable(state->entries.error().Message())));
    std::size_t next = 0;
    for (const auto& entry : *state->entries) {
        if (entry.isDir) continue;
        if (!IsWav(entry.name)) {
            dlog::Verb(printutil::Printable(entry.name));
            dlog::Error("Unsupported file ending for batchLoad:", printutil::Printable(entry.name));
            continue;
        }
        if (state->IsLate(entry.name)) continue;
        dlog::Verb(printutil::Printable(entry.name));
        dlog::Verb("loading file", printutil::Printable(entry.name));
        dlog::Verb("Loading", printutil::Printable(state->directory), printutil::Printable(entry.name));
        if (next >= state->wavs.size() || state->wavs[next] != entry.name) continue;  // a late sound cached before
        auto& sound = state->loaded[next++];
        if (!sound) continue;  // cached before the batch
        if (!*sound) return fail(sound->error());
        Keep(entry.name, std::move(**sound));
    }
    state->firstLoaded = true;
    dlog::Verb("Loading complete");
    return {};
}

Status BatchLoading::LoadLate() && {
    const std::shared_ptr<State> state = std::move(state_);
    state->left.Wait();
    if (!state->firstLoaded || state->late.empty()) {
        state->ReleaseLate();
        return {};
    }
    state->lateSettled = true;  // from here every late name is settled by its reader
    struct Late {
        std::atomic<std::size_t> next{0};
        std::mutex mutex;
        std::optional<Error> firstError;
        std::size_t firstErrorAt = 0;
    };
    auto late = std::make_shared<Late>();
    const int readers = Readers(state->late.size());
    auto left = std::make_shared<WaitGroup>(readers);
    for (int r = 0; r < readers; ++r) {
        go([state, late, left] {
            const std::unique_ptr<WaitGroup, void (*)(WaitGroup*)> done(left.get(), [](WaitGroup* g) { g->Done(); });
            for (std::size_t i = late->next++; i < state->late.size(); i = late->next++) {
                const std::string& name = state->late[i];
                if (!TheLateLoads().Begin()) {
                    Settle(name, nullptr);
                    continue;
                }
                dlog::Verb("Loading", printutil::Printable(state->directory), printutil::Printable(name));
                auto sound = winaudio::LoadWav(PathOf(state->directory, name));
                if (!sound) {
                    dlog::Error(sound.error());
                    std::lock_guard lock(late->mutex);
                    if (!late->firstError || i < late->firstErrorAt) {
                        late->firstError = sound.error();
                        late->firstErrorAt = i;
                    }
                }
                Settle(name, sound ? std::move(*sound) : nullptr);
                TheLateLoads().End();
            }
        });
    }
    left->Wait();
    if (late->firstError) return std::unexpected(*late->firstError);
    return {};
}

Status BatchLoading::Finish() && {
    if (auto st = FinishFirst(); !st) {
        state_.reset();
        return st;
    }
    return std::move(*this).LoadLate();
}

Status BatchLoad(const std::string& directory) { return StartBatchLoad(directory).Finish(); }

Result<std::vector<DataPtr>> GetSounds(const std::vector<std::string>& names) {
    std::vector<DataPtr> sounds;
    sounds.reserve(names.size());
    std::unique_lock lock(TheCache().mutex);
    AwaitLate(lock, names);
    for (const auto& name : names) {
        auto it = TheCache().wavs.find(name);
        if (it == TheCache().wavs.end()) return std::unexpected(zarnerr::NotLoadedError());
        sounds.push_back(it->second);
    }
    return sounds;
}

void SetLateSounds(std::vector<std::string> names) {
    std::lock_guard lock(TheCache().mutex);
    TheCache().lateNames = {std::make_move_iterator(names.begin()), std::make_move_iterator(names.end())};
}

void StoreWav(const std::string& name, DataPtr data) {
    std::lock_guard lock(TheCache().mutex);
    TheCache().wavs[name] = std::move(data);
}

std::string CachedName(const Data& data) {
    std::lock_guard lock(TheCache().mutex);
    for (const auto& [name, cached] : TheCache().wavs) {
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
