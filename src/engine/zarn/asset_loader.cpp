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

bool LoadAll(const std::string& imageDir, audio::BatchLoading& sounds) {
    dlog::Info("Loading Images");
    if (auto st = render::BatchLoad(imageDir); !st) {
        dlog::Error(st.error());
        return false;
    }
    dlog::Info("Done Loading Images");
    dlog::Info("Loading Audio");
    if (auto st = sounds.FinishFirst(); !st) {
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
    // The sounds are read while the images load; they are cached only once
    // the images have loaded, as when one followed the other. The late ones
    // are read once the first scene may start.
    audio::BatchLoading sounds = audio::StartBatchLoad(audioDir);
    const bool loaded = LoadAll(imageDir, sounds);
    dlog::Info("Done Loading");
    {
        std::lock_guard lock(TheLoaded().mutex);
        TheLoaded().loaded = true;
    }
    TheLoaded().done.notify_all();
    startupLoadCh.Send(true);
    dlog::Info("Startup load signal sent");
    if (!loaded) return;
    dlog::Info("Loading Late Audio");
    if (auto st = std::move(sounds).LoadLate(); !st) dlog::Error(st.error());
    dlog::Info("Done Loading Late Audio");
}

bool WaitAssetsLoaded(std::chrono::nanoseconds timeout) {
    auto& loaded = TheLoaded();
    std::unique_lock lock(loaded.mutex);
    return loaded.done.wait_for(lock, timeout, [&] { return loaded.loaded; });
}

}  // namespace zarn
