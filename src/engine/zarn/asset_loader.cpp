#include "zarn/asset_loader.h"

#include <condition_variable>
#include <mutex>
#include <utility>

#include "zarn/audio/cache.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/batchload.h"
#include "zarn/state.h"

namespace zarn {
namespace {

bool LoadAll(const std::string& imageDir, const std::string& audioDir) {
    // The sounds are read while the images load; they are cached only once
    // the images have loaded, as when one followed the other.
    audio::BatchLoading sounds = audio::StartBatchLoad(audioDir);
    dlog::Info("Loading Images");
    if (auto st = render::BatchLoad(imageDir); !st) {
        dlog::Error(st.error());
        return false;
    }
    dlog::Info("Done Loading Images");
    dlog::Info("Loading Audio");
    if (auto st = std::move(sounds).Finish(); !st) {
        dlog::Error(st.error());
        return false;
    }
    dlog::Info("Done Loading Audio");
    return true;
}

struct Loaded {
    std::mutex mutex;
    std::condition_variable done;
    bool loaded = false;
};

// Never destroyed: a harness may wait on it while the process ends.
Loaded& TheLoaded() {
    static auto* loaded = new Loaded;
    return *loaded;
}

}  // namespace

void loadAssets(const std::string& imageDir, const std::string& audioDir) {
    LoadAll(imageDir, audioDir);
    dlog::Info("Done Loading");
    {
        std::lock_guard lock(TheLoaded().mutex);
        TheLoaded().loaded = true;
    }
    TheLoaded().done.notify_all();
    startupLoadCh.Send(true);
    dlog::Info("Startup load signal sent");
}

bool WaitAssetsLoaded(std::chrono::nanoseconds timeout) {
    auto& loaded = TheLoaded();
    std::unique_lock lock(loaded.mutex);
    return loaded.done.wait_for(lock, timeout, [&] { return loaded.loaded; });
}

}  // namespace zarn
