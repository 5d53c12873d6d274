#include "zarn/asset_loader.h"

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

}  // namespace

void loadAssets(const std::string& imageDir, const std::string& audioDir) {
    LoadAll(imageDir, audioDir);
    dlog::Info("Done Loading");
    startupLoadCh.Send(true);
    dlog::Info("Startup load signal sent");
}

}  // namespace zarn
