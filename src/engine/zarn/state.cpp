/*
 * Defines the engine's shared numbers, channels and guarded values. The scene name, logic ticker,
 * loading renderable and engine bus sit behind one mutex, and each getter returns a copy taken
 * under that lock, so a reader never sees a half-written value.
 */
#include "zarn/state.h"

#include <mutex>
#include <utility>

namespace zarn {

std::atomic<int> ScreenWidth{0};
std::atomic<int> ScreenHeight{0};
std::atomic<int> FrameRate{0};
std::atomic<int> DrawFrameRate{0};

std::string globalFirstScene;

std::atomic<std::int64_t> framesElapsed{0};
std::atomic<std::int64_t> currentSeed{0};
std::atomic<bool> debugResetInProgress{false};
static_assert(std::atomic<IntPoint>::is_always_lock_free, "the viewport is read on every draw");
std::atomic<IntPoint> ViewPos{IntPoint{}};

Chan<bool>& transitionCh = *new Chan<bool>;
Chan<bool>& sceneCh = *new Chan<bool>;
Chan<bool>& skipSceneCh = *new Chan<bool>;
Chan<bool>& drawCh = *new Chan<bool>;
Chan<bool>& startupLoadCh = *new Chan<bool>;
Chan<bool>& quitCh = *new Chan<bool>;
Chan<bool>& debugResetCh = *new Chan<bool>;

namespace {

std::mutex stateMutex;
// Starts as "loading", so CurrentScene reports that name before the scene loop sets any.
std::string currentScene = "loading";
std::shared_ptr<timing::DynamicTicker> logicTicker;
std::shared_ptr<render::Renderable> loadingR;
std::shared_ptr<event::Bus> engineBus;

}  // namespace

std::string CurrentScene() {
    std::lock_guard lock(stateMutex);
    return currentScene;
}

void SetCurrentScene(std::string name) {
    std::lock_guard lock(stateMutex);
    currentScene = std::move(name);
}

// The caller gets its own shared pointer, so the ticker it holds stays alive even after
// SetLogicTicker replaces it.
std::shared_ptr<timing::DynamicTicker> LogicTicker() {
    std::lock_guard lock(stateMutex);
    return logicTicker;
}

void SetLogicTicker(std::shared_ptr<timing::DynamicTicker> ticker) {
    std::lock_guard lock(stateMutex);
    logicTicker = std::move(ticker);
}

std::shared_ptr<render::Renderable> LoadingR() {
    std::lock_guard lock(stateMutex);
    return loadingR;
}

void SetLoadingR(std::shared_ptr<render::Renderable> r) {
    std::lock_guard lock(stateMutex);
    loadingR = std::move(r);
}

std::shared_ptr<event::Bus> eb() {
    {
        std::lock_guard lock(stateMutex);
        // Only a set bus is returned under the lock; otherwise ThisBus is asked outside it.
        // Passing null to SetEB brings that fallback back.
        if (engineBus) return engineBus;
    }
    return event::ThisBus();
}

void SetEB(std::shared_ptr<event::Bus> bus) {
    std::lock_guard lock(stateMutex);
    engineBus = std::move(bus);
}

}  // namespace zarn
