#include "zarn/scene.h"

#include <iostream>
#include <map>
#include <mutex>

#include "zarn/dlog/dlog.h"
#include "zarn/state.h"

namespace zarn {
namespace {

// The start-up scene: it loops until the asset loader reports, then hands
// over to the scene given to Init.
Scene LoadingScene() {
    return Scene{
        [](const std::string&, const std::any&) { dlog::Info("Loading Scene Init"); },
        [] {
            if (!startupLoadCh.TryRecv()) return true;
            dlog::Info("Load Complete");
            return false;
        },
        [] { return NextScene{globalFirstScene, std::nullopt}; },
    };
}

struct Registry {
    std::mutex mutex;
    std::map<std::string, Scene> scenes{{"loading", LoadingScene()}};
};

// Never destroyed: the scene loop may still look scenes up at process end.
Registry& TheRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

}  // namespace

Status AddScene(const std::string& name, SceneStart start, SceneUpdate loop, SceneEnd end) {
    std::cout << "[zarn]-------- Adding " << name << '\n' << std::flush;
    if (!start) start = [](const std::string&, const std::any&) {};
    if (!loop) loop = [] { return true; };
    if (!end) end = [] { return NextScene{}; };
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const bool added =
        registry.scenes.try_emplace(name, Scene{std::move(start), std::move(loop), std::move(end)}).second;
    if (!added) return std::unexpected(Error("The scene " + name + " is already defined."));
    return {};
}

std::optional<Scene> GetScene(const std::string& name) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.scenes.find(name);
    if (it == registry.scenes.end()) return std::nullopt;
    return it->second;
}

}  // namespace zarn
