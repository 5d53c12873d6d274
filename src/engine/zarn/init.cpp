/*
 * Starts the engine on the calling thread. Configuration and log settings come first, then the
 * engine globals and subsystems. The scene loop then gets a thread of its own, and the asset
 * loader and console get detached threads. Last comes the driver, which keeps the calling thread
 * until the window closes. After that, the scene thread is joined if its loop has ended and let go
 * otherwise.
 */
#include "zarn/init.h"

#include <pthread.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "zarn/asset_loader.h"
#include "zarn/audio/cache.h"
#include "zarn/collision/tree.h"
#include "zarn/config.h"
#include "zarn/console.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/lifecycle.h"
#include "zarn/mouse/index.h"
#include "zarn/render/font_defaults.h"
#include "zarn/scene_loop.h"
#include "zarn/seed.h"
#include "zarn/state.h"

namespace zarn {
namespace {

std::string Join(const std::string& wd, const std::string& a, const std::string& b) {
    // An empty wd leaves a relative path: wd "", a "assets" and b "images" give "assets/images".
    return (std::filesystem::path(wd) / a / b).string();
}

// The scene loop ends only when a scene name is unknown; otherwise it is
// still waiting when the window closes and the process ends around it.
struct SceneLoopThread {
    std::thread thread;
    // Shared with the thread's lambda, so the flag outlives this object when the thread is
    // detached and keeps running.
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);

    void Start(std::string firstScene) {
        thread = std::thread([firstScene = std::move(firstScene), done = done] {
            sceneLoop(firstScene);
            done->store(true);
        });
        pthread_setname_np(thread.native_handle(), "zarn-scenes");
    }
    void Release() {
        // Joining a loop that is still waiting for a scene would never return, so only a finished
        // one is joined.
        if (done->load()) {
            thread.join();
        } else {
            thread.detach();
        }
    }
};

void DetachedTask(const char* name, std::function<void()> body) {
    std::thread t(std::move(body));
    pthread_setname_np(t.native_handle(), name);
    t.detach();
}

}  // namespace

void Init(platform::Driver& driver, const std::string& firstScene) {
    dlog::CreateLogFile();
    loadDefaultConf();
    dlog::SetStringDebugLevel(conf.Debug.Level);
    dlog::SetDebugFilter(conf.Debug.Filter);
    dlog::Info("Zarn Init Start");

    ScreenWidth = conf.Screen.Width;
    ScreenHeight = conf.Screen.Height;
    FrameRate = conf.FrameRate;
    DrawFrameRate = conf.DrawFrameRate;

    const std::string wd = fileutil::Wd();  // empty when it could not be read
    render::SetFontDefaults(wd, conf.Assets.AssetPath, conf.Assets.FontPath, conf.Font.Hinting, conf.Font.Color,
                            conf.Font.File, conf.Font.Size, conf.Font.DPI);

    collision::Clear();
    mouse::Init();
    audio::InitWinAudio();
    SeedRNG(0);

    const std::string imageDir = Join(wd, conf.Assets.AssetPath, conf.Assets.ImagePath);
    const std::string audioDir = Join(wd, conf.Assets.AssetPath, conf.Assets.AudioPath);

    dlog::Info("Init Scene Loop");
    SceneLoopThread scenes;
    scenes.Start(firstScene);

    dlog::Info("Init asset load");
    // The lambda holds its own copies of the folder paths, since the detached thread may outlive
    // this call.
    DetachedTask("zarn-assets", [imageDir, audioDir] { loadAssets(imageDir, audioDir); });

    dlog::Info("Init Console");
    DetachedTask("zarn-console", [] { debugConsole(debugResetCh, skipSceneCh); });

    dlog::Info("Init Main Driver");
    driver.Main(lifecycleLoop);
    scenes.Release();
}

}  // namespace zarn
